/*
 * Turns a curve and a progress t into an eased progress, and converts between curves and their
 * names. Calls go through evaluate, which settles both end points itself and passes only values
 * strictly between 0 and 1 on to curve; that picks a Tweeny easing, or one of the two formulas
 * written here. The name table is indexed by the enum's numeric value, and the lookups in both
 * directions as well as the reflection entries are built on it, so a new curve needs its name at
 * the same position as its enumerator, and a case in curve.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include <tweeny/easing.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {
namespace {

using tweeny::easing;

// Names in enum order.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",         "spring",          "easeInQuad",      "easeOutQuad",      "easeInOutQuad",
    "easeInCubic",    "easeOutCubic",    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",
    "easeInOutQuart", "easeInQuint",     "easeOutQuint",    "easeInOutQuint",   "easeInSine",
    "easeOutSine",    "easeInOutSine",   "easeInExpo",      "easeOutExpo",      "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",     "easeInOutCirc",   "easeInBounce",     "easeOutBounce",
    "easeInOutBounce", "easeInBack",     "easeOutBack",     "easeInOutBack",    "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

// Overshoots, swings back and settles on 1: the interface's favourite pop-in.
float spring(float t) {
    // u is the part still to go, and it fades the swing out: at t = 1 both terms with u vanish and
    // 1 is left. At t = 0.5 the sine term adds about 0.16 to t and the last factor is 1.6, giving
    // about 1.05, already past the target.
    const float u = 1.0f - t;
    return (std::sin(t * math::kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1.0f + 1.2f * u);
}

// A kick out to about 0.8 that rings two and a half times and dies away to 0.
float punch(float t) {
    // The sine spans five half waves and the squared u damps them. The first peak is near t = 0.1,
    // where the sine is 1 and u * u is 0.81.
    const float u = 1.0f - t;
    return std::sin(5.0f * math::kPi * t) * u * u;
}

template <class Curve>
float run(float t) {
    // Tweeny's easings take a position, a start and an end; running from 0 to 1 makes the result
    // the eased progress itself.
    return Curve::template run<float>(t, 0.0f, 1.0f);
}

float curve(Ease ease, float t) {
    // There is no default case, so that a compiler warning for unhandled enumerators can point at
    // a curve added without a case here.
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring: return spring(t);
        case Ease::InQuad: return run<easing::quadraticInEasing>(t);
        case Ease::OutQuad: return run<easing::quadraticOutEasing>(t);
        case Ease::InOutQuad: return run<easing::quadraticInOutEasing>(t);
        case Ease::InCubic: return run<easing::cubicInEasing>(t);
        case Ease::OutCubic: return run<easing::cubicOutEasing>(t);
        case Ease::InOutCubic: return run<easing::cubicInOutEasing>(t);
        case Ease::InQuart: return run<easing::quarticInEasing>(t);
        case Ease::OutQuart: return run<easing::quarticOutEasing>(t);
        case Ease::InOutQuart: return run<easing::quarticInOutEasing>(t);
        case Ease::InQuint: return run<easing::quinticInEasing>(t);
        case Ease::OutQuint: return run<easing::quinticOutEasing>(t);
        case Ease::InOutQuint: return run<easing::quinticInOutEasing>(t);
        case Ease::InSine: return run<easing::sinusoidalInEasing>(t);
        case Ease::OutSine: return run<easing::sinusoidalOutEasing>(t);
        case Ease::InOutSine: return run<easing::sinusoidalInOutEasing>(t);
        case Ease::InExpo: return run<easing::exponentialInEasing>(t);
        case Ease::OutExpo: return run<easing::exponentialOutEasing>(t);
        case Ease::InOutExpo: return run<easing::exponentialInOutEasing>(t);
        case Ease::InCirc: return run<easing::circularInEasing>(t);
        case Ease::OutCirc: return run<easing::circularOutEasing>(t);
        case Ease::InOutCirc: return run<easing::circularInOutEasing>(t);
        case Ease::InBounce: return run<easing::bounceInEasing>(t);
        case Ease::OutBounce: return run<easing::bounceOutEasing>(t);
        case Ease::InOutBounce: return run<easing::bounceInOutEasing>(t);
        case Ease::InBack: return run<easing::backInEasing>(t);
        case Ease::OutBack: return run<easing::backOutEasing>(t);
        case Ease::InOutBack: return run<easing::backInOutEasing>(t);
        case Ease::InElastic: return run<easing::elasticInEasing>(t);
        case Ease::OutElastic: return run<easing::elasticOutEasing>(t);
        case Ease::InOutElastic: return run<easing::elasticInOutEasing>(t);
        case Ease::Punch: return punch(t);
    }
    // Reached only by a number cast to Ease that matches no enumerator; it then behaves as linear.
    return t;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

float evaluate(Ease ease, float t) {
    // The closed forms of expo and elastic miss their end points by a hair; a tween must land exactly.
    if (!(t > 0.0f)) {
        // The negated comparison is also true for NaN, so a NaN progress gives the start instead
        // of spreading into the value.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return ease == Ease::Punch ? 0.0f : 1.0f;
    }
    return curve(ease, t);
}

std::string_view easeName(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    // The view points at static text and stays valid for the whole run. An out of range value
    // reads as "linear", in line with how curve treats it.
    return index < kNames.size() ? kNames[index] : std::string_view("linear");
}

bool findEase(std::string_view name, Ease& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (equalsIgnoringCase(name, kNames[i])) {
            // Written only on a match, so the caller's value survives a failed lookup; easeNamed
            // counts on that for its fallback.
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

Ease easeNamed(std::string_view name) {
    Ease ease = Ease::Linear;
    if (!findEase(name, ease)) {
        Log::error("unknown ease \"{}\"; using linear", name);
    }
    return ease;
}

const EnumInfo& EnumTraits<Ease>::info() {
    // Built on the first call and shared afterwards, so the returned reference stays good. Each
    // entry's number is its table index, which is also the enumerator's value.
    static const EnumInfo info = [] {
        EnumInfo e;
        e.name = "Ease";
        for (size_t i = 0; i < kNames.size(); ++i) {
            e.entries.emplace_back(std::string(kNames[i]), static_cast<int32_t>(i));
        }
        return e;
    }();
    return info;
}

}  // namespace engine
