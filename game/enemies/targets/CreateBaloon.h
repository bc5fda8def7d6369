#pragma once
// A balloon spawner: 1 s after its first frame, and again each time one of its balloons is burst or escapes, it
// sends up a copy of the `Baloon` template from a random one of its spawn points.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class CreateBaloon : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> BaloonPosi;  // spawn points
    std::string Baloon;                                       // balloon template

    void start() override;

    /// A new balloon at a random spawn point, below this spawner and with it as its Parent. Nothing (and an error
    /// logged) when there is no spawn point or the template does not load.
    void InstanceBaloon();
    /// The balloon made last; null before the first or once it is gone.
    engine::GameObject* lastBalloon() const { return last_.get(); }

    static void registerType();

private:
    engine::Ref<engine::GameObject> last_;
};

}  // namespace game
