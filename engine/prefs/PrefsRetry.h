#pragma once
// Retries the store's waiting writes every few seconds of real time while the game runs, so that progress saved
// while the file was locked by another program or the disk was full reaches the file once it can, even when the
// game writes nothing more. A store with nothing waiting costs one check per interval.

#include "engine/core/World.h"

namespace engine {

class Prefs;

class PrefsRetry final : public WorldSystem {
public:
    static constexpr double kInterval = 5.0;  // seconds of unscaled time

    /// Retries `prefs`' writes; null: whatever store is current at the time.
    explicit PrefsRetry(Prefs* prefs = nullptr, double interval = kInterval) : prefs_(prefs), interval_(interval) {}

    void endFrame(World& world) override;

private:
    Prefs* prefs_;
    double interval_;
    double next_ = 0.0;
};

}  // namespace engine
