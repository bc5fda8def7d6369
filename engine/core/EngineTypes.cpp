#include "engine/core/EngineTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The game pauses and slows down through Time's scale, so tests and scripts read and set it as a static of the
// class "Time". It lives in the current world's clock rather than in a variable; a reset puts it back to 1.
void registerTimeStatics() {
    TypeInfo& time = Registry::instance().defineClass("Time").info();
    if (time.findStatic("timeScale") != nullptr) {
        return;
    }
    time.statics.push_back(StaticInfo{
        "Time", "timeScale", TypeDesc{ValueKind::Float}, [] { return Value(Time::scale()); },
        [](const Value& v) {
            float scale = 0.0f;
            if (!detail::toFloat(v, scale)) {
                return false;
            }
            if (!(scale >= 0.0f && scale <= Time::kMaximumScale)) {
                Log::warning("Time.timeScale runs from 0 to {}; {} is outside", Time::kMaximumScale, scale);
                return false;
            }
            Time::setScale(scale);
            return true;
        },
        [] { Time::setScale(1.0f); }});
}

}  // namespace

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
        registerTimeStatics();
        return true;
    }();
    (void)done;
}

}  // namespace engine
