#pragma once
// Fades an image each time it is shown: from transparent (_fademode 0) or opaque (otherwise) to fadeAmount.

#include "engine/core/Component.h"

namespace game {

class FadeEffectHandler : public engine::Component {
public:
    int _fademode = 0;
    float fadeAmount = 1.0f;  // the alpha it ends on
    float fadeTime = 0.5f;
    float fadeDelay = 0.0f;

    void onEnable() override;
    /// Writes one value of the fade into the image's alpha.
    void OnUpdateProcess(float alpha);

    static void registerType();
};

}  // namespace game
