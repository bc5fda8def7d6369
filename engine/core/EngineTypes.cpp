#include "engine/core/EngineTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

void registerCoreTypes() {
    static const bool done = [] {
        Registry::instance()
            .define<Transform>("Transform")
            .property("position", [](const Transform& t) { return t.position(); },
                      [](Transform& t, const Vec3& v) { t.setPosition(v); })
            .property("localPosition", [](const Transform& t) { return t.localPosition(); },
                      [](Transform& t, const Vec3& v) { t.setLocalPosition(v); })
            .property("eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
                      [](Transform& t, const Vec3& v) { t.setEulerAngles(v); })
            .property("localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
                      [](Transform& t, const Vec3& v) { t.setLocalEulerAngles(v); })
            .property("localScale", [](const Transform& t) { return t.localScale(); },
                      [](Transform& t, const Vec3& v) { t.setLocalScale(v); })
            .property("forward", [](const Transform& t) { return t.forward(); },
                      [](Transform& t, const Vec3& v) { t.setForward(v); });
        return true;
    }();
    (void)done;
}

}  // namespace engine
