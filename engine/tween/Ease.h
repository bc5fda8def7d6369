#pragma once
// Ease curves: how a tween's progress (0 at its start, 1 at its end) maps to how far its value has gone.
//
// Every curve starts at exactly 0 and ends at exactly 1, so a tween lands on its target, except "punch", which
// kicks out and settles back to 0: a punch eased move ends where it began. Names are those of the common easing
// set ("linear", "spring", "easeOutBack", ...) and are matched without regard to case.

#include <cstdint>
#include <string_view>

namespace engine {

struct EnumInfo;

enum class Ease : uint8_t {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Punch,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

/// The eased progress at `t`; `t` is clamped to [0, 1].
float evaluate(Ease ease, float t);

/// The curve's name in the common set's spelling ("easeOutBack").
std::string_view easeName(Ease ease);

/// Looks a curve up by name, any case; false when there is none by that name.
bool findEase(std::string_view name, Ease& out);

/// A curve by name; an unknown name logs one error and gives Linear.
Ease easeNamed(std::string_view name);

// Reflection of Ease, so that a component can hold an ease field that scene files set by name.
template <class E>
struct EnumTraits;
template <>
struct EnumTraits<Ease> {
    static const EnumInfo& info();
};

}  // namespace engine
