/*
 * Puts functions that tolerate a missing store in front of the engine's preferences. Each call
 * looks the current store up afresh and keeps nothing between calls. Reads fall back silently,
 * while writes pass through writableStore(), which reports the loss.
 */
#include "game/state/SavedData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace game::saved {

namespace {

// Null tells the caller to drop the write; the error naming the key is already logged by then.
engine::Prefs* writableStore(std::string_view key) {
    engine::Prefs* prefs = engine::Prefs::current();
    if (prefs == nullptr) {
        engine::Log::error("No saved-data store: \"{}\" was not saved", key);
    }
    return prefs;
}

}  // namespace

bool hasKey(std::string_view key) {
    const engine::Prefs* prefs = engine::Prefs::current();
    return prefs != nullptr && prefs->hasKey(key);
}

int32_t getInt(std::string_view key, int32_t fallback) {
    const engine::Prefs* prefs = engine::Prefs::current();
    return prefs != nullptr ? prefs->getInt(key, fallback) : fallback;
}

std::string getString(std::string_view key, std::string_view fallback) {
    const engine::Prefs* prefs = engine::Prefs::current();
    // The fallback is copied into a string of its own, so the result does not depend on the
    // caller's view.
    return prefs != nullptr ? prefs->getString(key, fallback) : std::string(fallback);
}

float getFloat(std::string_view key, float fallback) {
    const engine::Prefs* prefs = engine::Prefs::current();
    return prefs != nullptr ? prefs->getFloat(key, fallback) : fallback;
}

void setFloat(std::string_view key, float value) {
    if (engine::Prefs* prefs = writableStore(key)) {
        prefs->setFloat(key, value);
    }
}

void setInt(std::string_view key, int32_t value) {
    if (engine::Prefs* prefs = writableStore(key)) {
        prefs->setInt(key, value);
    }
}

void setString(std::string_view key, std::string_view value) {
    if (engine::Prefs* prefs = writableStore(key)) {
        prefs->setString(key, value);
    }
}

// An existing key is kept whatever its value, even 0. The key is looked up again after the write,
// so a dropped write returns false.
bool setIntIfMissing(std::string_view key, int32_t value) {
    if (hasKey(key)) {
        return false;
    }
    setInt(key, value);
    return hasKey(key);
}

bool setStringIfMissing(std::string_view key, std::string_view value) {
    if (hasKey(key)) {
        return false;
    }
    setString(key, value);
    return hasKey(key);
}

}  // namespace game::saved
