#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
    static std::mt19937 gen(5489u);
    return gen;
}

// Our own mapping from raw bits, so that a seed gives the same numbers with any standard library.
double unit() { return static_cast<double>(generator()()) / 4294967295.0; }

}  // namespace

void Random::seed(uint32_t seed) { generator().seed(seed); }

int32_t Random::range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t r = (static_cast<uint64_t>(generator()()) * span) >> 32;
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(r));
}

float Random::range(float minInclusive, float maxInclusive) {
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit());
}

float Random::value() { return static_cast<float>(unit()); }

}  // namespace engine
