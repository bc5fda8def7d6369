/*
 * At most once per interval, retries the store's waiting writes; the first call at time zero
 * already tries.
 */
#include "engine/prefs/PrefsRetry.h"

#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsRetry::endFrame(World& world) {
    const double now = world.time().unscaledTime;
    if (now < next_) {
        return;
    }
    next_ = now + interval_;
    if (Prefs* prefs = prefs_ ? prefs_ : Prefs::current()) {
        prefs->retryPending();
    }
}

}  // namespace engine
