#pragma once
// An authored place to take cover: a point behind a wall or crate where an agent crouches and fires. One agent
// holds a cover at a time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace squadai {

class CoverPoint : public engine::Component {
public:
    /// Whether an agent crouches here (a low crate) or stands (a wall's edge).
    bool crouch = true;

    bool occupied() const { return occupant_ != nullptr; }
    const engine::Component* occupant() const { return occupant_.get(); }
    /// Takes the cover for `agent`; false when another agent holds it.
    bool claim(engine::Component& agent);
    void release(const engine::Component& agent);

private:
    engine::Ref<engine::Component> occupant_;
};

}  // namespace squadai
