#pragma once
// Shared set-up of the saved-data tests: the game's types registered, statics at their start values, a fresh
// in-memory store made current, a small world to put components in, and a captured, quiet log.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTypes.h"

namespace game::testing {

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameTypes();
        engine::resetStatics();
        engine::Log::setEnabled(true);
        engine::Log::setQuiet(true);
        engine::Log::clearCaptured();
        useStore(engine::Prefs::inMemory());
    }

    void TearDown() override { engine::Prefs::setCurrent(nullptr); }

    void useStore(std::unique_ptr<engine::Prefs> store) {
        prefs_ = std::move(store);
        engine::Prefs::setCurrent(prefs_.get());
    }

    engine::Prefs& prefs() { return *prefs_; }

    // Every key of the store with its kind and value, for "nothing changed" comparisons.
    using Stored = std::variant<int32_t, float, std::string>;
    std::map<std::string, Stored> snapshot() const {
        std::map<std::string, Stored> out;
        for (const std::string& key : prefs_->keys()) {
            switch (prefs_->kindOf(key)) {
                case engine::Prefs::Kind::Int: out[key] = prefs_->getInt(key); break;
                case engine::Prefs::Kind::Float: out[key] = prefs_->getFloat(key); break;
                case engine::Prefs::Kind::String: out[key] = prefs_->getString(key); break;
                case engine::Prefs::Kind::Missing: break;
            }
        }
        return out;
    }

    engine::World world;
    std::unique_ptr<engine::Prefs> prefs_;
};

}  // namespace game::testing
