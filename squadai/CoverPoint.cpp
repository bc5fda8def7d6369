/*
 * Keeps the shared list of enabled cover points and the single claim on each, which a repeated
 * claim() by its holder leaves in place.
 */
#include "squadai/CoverPoint.h"

#include <algorithm>

namespace squadai {

bool CoverPoint::claim(engine::Component& agent) {
    if (occupant_ && occupant_.get() != &agent) {
        return false;
    }
    occupant_ = &agent;
    return true;
}

void CoverPoint::onEnable() { all_.push_back(this); }

void CoverPoint::onDisable() { std::erase(all_, this); }

void CoverPoint::release(const engine::Component& agent) {
    if (occupant_.get() == &agent) {
        occupant_ = nullptr;
    }
}

}  // namespace squadai
