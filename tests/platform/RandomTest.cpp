/*
 * Checks that the same seed repeats the same sequence and that the integer and float overloads of
 * Range treat their upper bound differently.
 */
#include <gtest/gtest.h>

#include "platform/services/Random.hpp"

using dr::Random;

TEST(Random, SameSeedGivesSameSequence) {
    Random::Seed(42);
    int a[8];
    for (int& v : a)
        v = Random::Range(0, 1000);
    Random::Seed(42);
    for (int v : a)
        EXPECT_EQ(v, Random::Range(0, 1000));
}

TEST(Random, IntegerRangeExcludesMaxAndFloatRangeIncludesBothEnds) {
    Random::Seed(7);
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        float f = Random::Range(-2.f, 2.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 2.f);
    }
    // An empty or reversed range does not fail: it returns the first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}
