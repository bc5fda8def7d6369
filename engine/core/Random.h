#pragma once
// The engine's one random generator, seedable for reproducible runs. Integer ranges exclude the maximum, float
// ranges include it.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint32_t seed);
    /// [minInclusive, maxExclusive); returns min when the range is empty.
    static int32_t range(int32_t minInclusive, int32_t maxExclusive);
    /// [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// [0, 1].
    static float value();
};

}  // namespace engine
