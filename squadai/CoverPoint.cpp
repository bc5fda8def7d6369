#include "squadai/CoverPoint.h"

namespace squadai {

bool CoverPoint::claim(engine::Component& agent) {
    if (occupant_ && occupant_.get() != &agent) {
        return false;
    }
    occupant_ = &agent;
    return true;
}

void CoverPoint::release(const engine::Component& agent) {
    if (occupant_.get() == &agent) {
        occupant_ = nullptr;
    }
}

}  // namespace squadai
