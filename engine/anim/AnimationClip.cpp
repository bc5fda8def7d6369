/*
 * Keeps a clip's events sorted by time and, for one playback step, works out which loops the step
 * touches and sends the events inside it to the target object as messages. Positions are seconds
 * that run on through the loops, so an event's place is its loop number times the length plus its
 * own time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

constexpr float kMinLength = 1e-4f;
// A clip far shorter than a frame would otherwise call its events hundreds of times in one step.
constexpr int64_t kMaxLoopsPerStep = 64;

}  // namespace

AnimationClip& AnimationClip::addEvent(float time, std::string function, Value argument) {
    const auto at = std::upper_bound(events.begin(), events.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(function), std::move(argument)});
    return *this;
}

float AnimationClip::safeLength() const { return std::max(length, kMinLength); }

int fireAnimationEvents(const AnimationClip& clip, double from, double to, bool includeStart, GameObject& target,
                        const uint32_t& generation) {
    if (clip.events.empty() || to < from || (to == from && !includeStart)) {
        return 0;
    }
    const double length = clip.safeLength();
    // With a length of 2, a step from 1.9 to 2.1 covers loops 0 and 1; an event at 0.05 is then
    // met at 2.05, in loop 1.
    const int64_t firstLoop = clip.loop ? static_cast<int64_t>(std::floor(from / length)) : 0;
    const int64_t lastLoop =
        clip.loop ? std::min(static_cast<int64_t>(std::floor(to / length)), firstLoop + kMaxLoopsPerStep) : 0;
    const uint32_t started = generation;
    int called = 0;
    for (int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
        const double base = static_cast<double>(loop) * length;
        for (const AnimationEvent& event : clip.events) {
            const double at = base + static_cast<double>(event.time);
            const bool afterStart = at > from || (includeStart && at == from);
            if (!afterStart || at > to) {
                continue;
            }
            target.sendMessage(event.function, event.argument);
            ++called;
            // Tested before the loop reads `clip` again, as the handler may have replaced the clip
            // that `clip` and `event` refer to.
            if (generation != started) {
                return called;
            }
        }
    }
    return called;
}

}  // namespace engine
