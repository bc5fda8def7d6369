#pragma once
// The agent's voice and gun: a source for its shots and one for its cries when hit, both optional.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace squadai {

class AgentSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> gunshot;
    engine::Ref<engine::AudioSource> hurt;

    void playShot();
    void playHurt();
};

}  // namespace squadai
