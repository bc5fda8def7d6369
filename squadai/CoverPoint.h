#pragma once
// An authored place to take cover: a point behind a wall or crate where an agent crouches and fires. One agent
// holds a cover at a time.

#include <vector>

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

    /// Every enabled cover point of the running scenes, so a search need not walk the scene tree.
    static const std::vector<CoverPoint*>& all() { return all_; }

    void onEnable() override;
    void onDisable() override;

private:
    static inline std::vector<CoverPoint*> all_;
    engine::Ref<engine::Component> occupant_;
};

}  // namespace squadai
