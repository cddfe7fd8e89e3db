/*
 * Checks the shared random generator through its static calls: integers cover a closed range,
 * reals a half-open one, and a seed fixes the whole sequence. The generator's state outlives each
 * test, so a test that needs known numbers seeds it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(CoreRandom, IntegersCoverTheClosedRangeAndNothingElse) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::randomInt(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    // The six values are -2 to 3; the fixed seed keeps this check from failing by chance.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(Random::randomInt(4, 4), 4);
    // The widest range does not overflow.
    for (int i = 0; i < 100; ++i) Random::randomInt(INT_MIN, INT_MAX);
}

TEST(CoreRandom, RealsStayInRange) {
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::randomReal(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LT(f, 2.5f);
        const double d = Random::randomReal(-1.0, 0.0);
        ASSERT_GE(d, -1.0);
        ASSERT_LT(d, 0.0);
    }
    // With equal bounds the half-open range is empty, and the bound itself comes back.
    EXPECT_EQ(Random::randomReal(3.0f, 3.0f), 3.0f);
}

TEST(CoreRandom, ASeedReplaysTheSameNumbers) {
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(Random::randomInt(0, 1000));
            values.push_back(Random::randomReal(0.0f, 1.0f));
        }
        return values;
    };
    Random::seed(42);
    const auto first = draw();
    Random::seed(42);
    EXPECT_EQ(draw(), first);
    Random::seed(43);
    EXPECT_NE(draw(), first);
}

TEST(CoreRandom, AReversedRangeIsLoggedAndSwapped) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    const int v = Random::randomInt(5, 1);
    // The sink holds a reference to the local lines, so it is removed before they go out of scope.
    setLogSink(nullptr);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 5);
    EXPECT_EQ(lines.size(), 1u);
}
