#pragma once
// A component found by a search and kept until the search could answer differently, for code that asks the same
// question every frame (an agent's animation looking for its brain, a map marker for its agent's health).
//
// The search runs again only when the world's structure has changed since the last one
// (GameObject::structureStamp: a component added or destroyed, an object created, moved or destroyed) or when
// the kept component is gone. The search must therefore ignore activity: getComponent, getComponentInParent,
// getComponentInChildren(true) and whatever is built from them. A search that found nothing is kept as well, so a
// dead agent whose brain is gone does not walk its whole body every frame.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class KeptLookup {
public:
    KeptLookup() = default;
    // A copy (a cloned component) finds its own.
    KeptLookup(const KeptLookup& /*other*/) {}
    KeptLookup& operator=(const KeptLookup& /*other*/) {
        reset();
        return *this;
    }

    template <class Search>
    T* get(Search&& search) {
        if (!searched_ || stamp_ != GameObject::structureStamp() || (foundOne_ && !found_)) {
            T* found = search();
            found_ = found;
            foundOne_ = found != nullptr;
            stamp_ = GameObject::structureStamp();
            searched_ = true;
        }
        return found_.get();
    }
    /// Forgets what was found: the next get() searches.
    void reset() {
        found_.reset();
        searched_ = false;
    }

private:
    Ref<T> found_;
    uint64_t stamp_ = 0;
    bool searched_ = false;
    bool foundOne_ = false;
};

}  // namespace engine
