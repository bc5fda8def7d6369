#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

TEST(Math, Compiles) { EXPECT_TRUE(math::approximately(1.0f, 1.0f)); }
