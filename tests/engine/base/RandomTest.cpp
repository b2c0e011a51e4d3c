#include "engine/base/Random.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Random, IntegerDrawsExcludeUpperBoundAndFloatsIncludeBoth) {
    SeededRandom r(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.RangeInt(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.RangeFloat(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.RangeInt(5, 5), 5);
}

TEST(Random, SameSeedSameSequenceAndScriptedSourceOverrides) {
    Random::Seed(7);
    int a = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    ScriptedRandom scripted;
    scripted.PushInt(51);
    {
        ScopedRandomSource scope(scripted);
        EXPECT_EQ(Random::Range(0, 100), 51);
    }
}
