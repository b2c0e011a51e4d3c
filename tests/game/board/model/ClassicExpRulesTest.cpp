/*
 * Checks the classic experience bar from its marks to its saved chests. ClassicExpMarks turns a
 * level and a ratio into three thresholds, PlanExpUpdate compares the experience with them and
 * names at most one chest to open, and OpenChest pays for that chest and sets its flag. The same
 * flags must go into the next plan, or a chest would be offered again. Float results are compared
 * exactly, so the expected values are written with the same single-precision steps as the rules.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "game/board/model/ClassicExpRules.h"

namespace {

// Level 1 marks shared read-only by the tests below: about 36, 84 and 120.
const ExpMarks kLevel1 = ClassicExpMarks(1, 1.2f, 100);

TEST(ClassicExpMarks, LevelOneKeepsTheSinglePrecisionRounding) {
    // 1.2f lies slightly above 1.2, so the product lands one float step over 120. The 30% mark
    // inherits the excess, while 120.0000076 - 36.0000038 falls between two floats and rounds to
    // exactly 84. As a result 36 and 120 experience miss their marks by a hair, though the labels
    // show those very numbers.
    EXPECT_EQ(kLevel1.need, 120.0000076f);
    EXPECT_EQ(kLevel1.mark30, 36.0000038f);
    EXPECT_EQ(kLevel1.mark70, 84.f);
    EXPECT_GT(kLevel1.need, 120.f);
    EXPECT_GT(kLevel1.mark30, 36.f);
    EXPECT_EQ(MarkLabel(kLevel1.mark30), 36);
    EXPECT_EQ(MarkLabel(kLevel1.need), 120);
}

TEST(ClassicExpMarks, RatioOneNeedsOneHundredAtEveryLevel) {
    for (int level : {1, 2, 5, 50, 1000}) {
        const ExpMarks m = ClassicExpMarks(level, 1.f, 100);
        EXPECT_EQ(m.need, 100.f) << level;
        EXPECT_EQ(m.mark30, 100.f * 0.3f) << level;
        EXPECT_EQ(m.mark70, 100.f - 100.f * 0.3f) << level;
    }
}

TEST(ClassicExpMarks, BadRatiosAreMadeSaneAndHugeNeedsStayFinite) {
    struct Case {
        float ratio;
        float sane;
        bool changed;
    };
    // Zero, negative and non-finite ratios have no usable size and become the default. Positive
    // ones outside the range are clamped to the nearer limit: 0.5 to the minimum, 1e6 to the
    // maximum.
    const Case cases[] = {
        {1.2f, 1.2f, false},           {1.f, 1.f, false},
        {0.f, kDefaultExpRatio, true}, {-3.f, kDefaultExpRatio, true},
        {NAN, kDefaultExpRatio, true}, {INFINITY, kDefaultExpRatio, true},
        {0.5f, kMinExpRatio, true},    {1e6f, kMaxExpRatio, true},
    };
    for (const Case& c : cases) {
        bool changed = false;
        EXPECT_EQ(SaneExpRatio(c.ratio, &changed), c.sane) << c.ratio;
        EXPECT_EQ(changed, c.changed) << c.ratio;
    }
    // A very high level: the need is capped, finite, and its labels fit an int.
    const ExpMarks high = ClassicExpMarks(5000, kMaxExpRatio, 100);
    EXPECT_TRUE(std::isfinite(high.need) && std::isfinite(high.mark70));
    EXPECT_EQ(high.need, kMaxExpNeed);
    EXPECT_GE(MarkLabel(high.need), 0);
    // Converting an out-of-range float or NaN to int is undefined in C++, so the label has to
    // saturate or fall back to 0 before the cast.
    EXPECT_EQ(MarkLabel(1e30f), INT_MAX);
    EXPECT_EQ(MarkLabel(NAN), 0);
}

TEST(ClassicExpPlan, SegmentsAndChestsAtLevelOne) {
    struct Case {
        int exp;
        ChestFlags opened;
        ExpUpdatePlan plan;
    };
    const ChestFlags none{};
    const ChestFlags c30{true, false, false};
    const ChestFlags c70{true, true, false};
    const ChestFlags only70{false, true, false};
    // A plan holds the segment, how full it is, the chest to open and whether the level is
    // finished. At 46 the second segment is (46 - 36) / (84 - 36), about 0.21 full. Reaching 84
    // exactly still belongs to segment 2 but earns the 70% chest. Past the need, as at 122, the
    // fill stays at 1.
    const Case cases[] = {
        {0, none, {1, 0.f, Chest::None, false}},
        {30, none, {1, 30.f / 36.0000038f, Chest::None, false}},
        {36, none, {1, 36.f / 36.0000038f, Chest::None, false}},  // just below the mark: stays shut
        {38, none, {2, (38.f - 36.0000038f) / (84.f - 36.0000038f), Chest::C30, false}},
        {46, none, {2, (46.f - 36.0000038f) / (84.f - 36.0000038f), Chest::C30, false}},
        {46, c30, {2, (46.f - 36.0000038f) / (84.f - 36.0000038f), Chest::None, false}},
        {84, c30, {2, 1.f, Chest::C70, false}},
        {90, none, {3, (90.f - 84.f) / (120.0000076f - 84.f), Chest::C70, false}},     // passes 70, 30 shut
        {90, only70, {3, (90.f - 84.f) / (120.0000076f - 84.f), Chest::None, false}},  // 30 stays shut
        {120, c70, {3, (120.f - 84.f) / (120.0000076f - 84.f), Chest::None, false}},   // no level-up
        {122, none, {3, 1.f, Chest::C100, true}},
        {122, c70, {3, 1.f, Chest::C100, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanExpUpdate(c.exp, kLevel1, c.opened), c.plan) << "exp " << c.exp;
    }
}

// With ratio 1 the need is exactly 100: 100 finishes the level, 99 does not.
TEST(ClassicExpPlan, WithRatioOneExactlyOneHundredLevelsUp) {
    const ExpMarks m = ClassicExpMarks(3, 1.f, 100);
    const ChestFlags c70{true, true, false};
    EXPECT_EQ(PlanExpUpdate(100, m, c70), (ExpUpdatePlan{3, 1.f, Chest::C100, true}));
    EXPECT_FALSE(PlanExpUpdate(99, m, c70).levelUp);
    EXPECT_EQ(PlanExpUpdate(99, m, c70).chest, Chest::None);
}

TEST(ClassicExpChests, PayoutsByWhatIsAlreadyOpen) {
    struct Case {
        ChestFlags before;
        Chest chest;
        int reward;
        ChestFlags after;
    };
    // The chests are worth 30, 60 and 120. Opening one also pays for lower chests that were
    // skipped, so C100 gives 180 after C30 alone and 210 after none. If C70 is open and C30 shut,
    // C100 pays just 120, because C70 already paid the missing 30. Skipped chests keep their flags
    // false.
    const Case cases[] = {
        {{false, false, false}, Chest::C30, 30, {true, false, false}},
        {{true, false, false}, Chest::C70, 60, {true, true, false}},
        {{false, false, false}, Chest::C70, 90, {false, true, false}},
        {{true, true, false}, Chest::C100, 120, {true, true, true}},
        {{false, true, false}, Chest::C100, 120, {false, true, true}},
        {{true, false, false}, Chest::C100, 180, {true, false, true}},
        {{false, false, false}, Chest::C100, 210, {false, false, true}},
        {{true, false, false}, Chest::C30, 0, {true, false, false}},  // never twice
        {{false, false, false}, Chest::None, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        ChestFlags flags = c.before;
        EXPECT_EQ(OpenChest(c.chest, flags), c.reward) << static_cast<int>(c.chest);
        EXPECT_EQ(flags, c.after) << static_cast<int>(c.chest);
    }
}

// Whatever gains a level is climbed by, its chests pay 210 in all, and nothing before the need.
TEST(ClassicExpChests, AnySplitOfGainsPaysTwoHundredTenPerLevel) {
    // A fixed seed makes a failing trial repeatable.
    std::mt19937 rng(20261230);
    for (float ratio : {1.f, 1.2f, 1.7f}) {
        for (int level : {1, 2, 7}) {
            const ExpMarks marks = ClassicExpMarks(level, ratio, 100);
            for (int trial = 0; trial < 300; ++trial) {
                // Every third trial allows gains up to 400, which can jump over several marks at
                // once. Gains up to 20 are smaller than the gaps between marks, so those trials
                // open the chests one by one.
                std::uniform_int_distribution<int> gain(1, trial % 3 == 0 ? 400 : 20);
                ChestFlags flags;
                int exp = 0, paid = 0;
                bool levelled = false;
                while (!levelled) {
                    exp += gain(rng);
                    const ExpUpdatePlan plan = PlanExpUpdate(exp, marks, flags);
                    // The payout sets the flag that the next plan reads, so this has to follow
                    // each plan before more experience is added.
                    paid += OpenChest(plan.chest, flags);
                    levelled = plan.levelUp;
                    if (!levelled) {
                        ASSERT_LT(paid, 210) << "paid in full before the need";
                    }
                }
                ASSERT_EQ(paid, 210) << "ratio " << ratio << " level " << level << " trial " << trial;
            }
        }
    }
}

TEST(ClassicChestSave, RoundTripsAndRefusesDamagedText) {
    const ClassicChestSave save{3, 57, {true, false, false}, 30};
    EXPECT_EQ(DecodeChestSave(EncodeChestSave(save)), save);
    // Each text breaks one rule of the format: missing fields, another tag, a first number below
    // 1, a negative second, a third above 7 (three flags fit in 0 to 7), a fourth above the 210 a
    // level can pay, or trailing words.
    for (const char* bad :
         {"", "chest1", "chest1 1 2 3", "chest2 1 0 0 0", "chest1 0 0 0 0", "chest1 1 -1 0 0",
          "chest1 1 0 8 0", "chest1 1 0 0 211", "chest1 1 0 0 0 extra", "garbage 1 2 3 4"}) {
        EXPECT_FALSE(DecodeChestSave(bad).has_value()) << bad;
    }
}

}  // namespace
