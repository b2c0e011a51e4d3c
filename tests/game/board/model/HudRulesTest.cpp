/*
 * Covers the numbers and choices behind the heads-up display: coin changes, balance limits, number
 * texts, the boxes of each play mode and the goals on the preview card. Each test walks a table of
 * inputs and expected results through free functions in the hud namespace. For coins,
 * CoinChangeApplied first works out the change and BalanceAfter then adds a change to a balance;
 * the two are tested apart. Rows are labelled in the failure output, so a broken one can be found.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/board/model/HudRules.h"

namespace {

struct CoinCase {
    int change;
    bool owned;
    int applied;
};

TEST(HudRules, NoAdsRatioMultipliesGainsOnly) {
    // Halves go to the even neighbour: at ratio 1.5, 5 gives 7.5 and becomes 8, while 3 gives 4.5
    // and becomes 4. Losses and zero ignore the ratio, and INT_MAX stays where it is instead of
    // overflowing.
    const CoinCase cases[] = {
        {5, true, 8}, {3, true, 4},       {10, true, 15}, {1, true, 2},        {5, false, 5},
        {0, true, 0}, {-100, true, -100}, {-1, true, -1}, {-100, false, -100}, {INT_MAX, true, INT_MAX},
    };
    for (const CoinCase& c : cases)
        EXPECT_EQ(hud::CoinChangeApplied(c.change, c.owned, 1.5f), c.applied)
            << c.change << (c.owned ? " with" : " without") << " no-ads";
}

TEST(HudRules, BalanceStaysInItsRange) {
    // clamped tells whether the limit changed the sum: 100 - 100 reaches 0 by itself and is not
    // clamped, 50 - 100 is. INT_MAX - 1 + 5 does not fit an int, so it must be limited without an
    // int overflow.
    struct Case {
        int balance, change, value;
        bool clamped;
    } const cases[] = {
        {100, -30, 70, false},           {100, -100, 0, false}, {50, -100, 0, true},
        {INT_MAX - 1, 5, INT_MAX, true}, {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const hud::CoinBalance b = hud::BalanceAfter(c.balance, c.change);
        EXPECT_EQ(b.value, c.value) << c.balance << " + " << c.change;
        EXPECT_EQ(b.clamped, c.clamped) << c.balance << " + " << c.change;
    }
}

TEST(HudRules, NumbersAndTheLevelLabel) {
    // LLONG_MIN has no positive counterpart in long long, so the sign cannot be dropped by plain
    // negation before grouping.
    const std::pair<long long, const char*> numbers[] = {
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234567, "1,234,567"},
        {-1234, "-1,234"}, {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : numbers) EXPECT_EQ(hud::FormatN0(value), text);
    EXPECT_EQ(hud::LevelLabelText("Level", 12), "Level 12");
    EXPECT_EQ(hud::LevelLabelText("レベル", 3), "レベル 3");
    // Level mode takes the first number and Journey the second.
    EXPECT_EQ(hud::LabelLevel(PlayMode::LevelMode, 7, 20), 7);
    EXPECT_EQ(hud::LabelLevel(PlayMode::Journey, 7, 20), 20);
}

TEST(HudRules, EachModeShowsItsBoxesAndPreview) {
    // The preview needs its own column: daily mode shows it although all three of its box flags
    // are off. The last row, cast from a bare number, gets neither boxes nor preview.
    struct Case {
        PlayMode mode;
        hud::HudBoxes boxes;
        bool preview;
    } const cases[] = {
        {PlayMode::LevelMode, {true, false, false}, true},
        {PlayMode::Journey, {true, false, false}, true},
        {PlayMode::DailyMode, {false, false, false}, true},
        {PlayMode::ClassicNew, {false, true, true}, false},
        {PlayMode::ClassicContinue, {false, true, true}, false},
        {static_cast<PlayMode>(7), {false, false, false}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hud::BoxesFor(c.mode), c.boxes) << static_cast<int>(c.mode);
        EXPECT_EQ(hud::ShowsGoalPreview(c.mode), c.preview) << static_cast<int>(c.mode);
    }
}

// Starts from an empty layout, so a case states only its goals and whether they are collected as
// one total.
BoardDataModel Layout(std::vector<GemCondition> goals, bool collect = false) {
    BoardDataModel layout = BoardDataModel::Empty();
    layout.lstGemCondition = std::move(goals);
    layout.isCollectGem = collect;
    return layout;
}

TEST(HudRules, PreviewCardHoldsTheGoalsItCanShow) {
    using hud::PreviewGoal;
    using hud::PreviewItem;
    // An expected item holds its slot, kind, colour and text, with colour -1 where none applies. A
    // collected total counts as one gem item (12 + 8 gives "20"), while a score counts as none. A
    // repeated colour and colour -1 are left out, each adding a problem, and the next valid goal
    // moves up into the free slot. Two colours and a score on a single slot leave two goals out,
    // hence two problems.
    struct Case {
        const char* name;
        BoardDataModel layout;
        bool isGem, isScore;
        int slots;
        std::vector<PreviewItem> items;
        int gemItems;
        size_t problems;
    } const cases[] = {
        {"two colours and a score",
         Layout({{0, 12, false}, {2, 7, false}}),
         true,
         true,
         5,
         {{0, PreviewGoal::Gem, 0, "12"}, {1, PreviewGoal::Gem, 2, "7"}, {2, PreviewGoal::Score, -1, "900"}},
         2,
         0},
        {"collected total wins over the colour flag",
         Layout({{0, 12, false}, {3, 8, false}}, true),
         true,
         false,
         5,
         {{0, PreviewGoal::CollectTotal, -1, "20"}},
         1,
         0},
        {"no goal", Layout({}), false, false, 5, {}, 0, 0},
        {"score only", Layout({}), false, true, 5, {{0, PreviewGoal::Score, -1, "900"}}, 0, 0},
        {"colours without the gem flag", Layout({{1, 4, false}}), false, false, 5, {}, 0, 0},
        {"a colour twice and a colour -1",
         Layout({{1, 4, false}, {1, 6, false}, {-1, 3, false}, {3, 2, false}}),
         true,
         false,
         5,
         {{0, PreviewGoal::Gem, 1, "4"}, {1, PreviewGoal::Gem, 3, "2"}},
         2,
         2},
        {"more goals than items",
         Layout({{0, 1, false}, {1, 2, false}}),
         true,
         true,
         1,
         {{0, PreviewGoal::Gem, 0, "1"}},
         1,
         2},
    };
    for (const Case& c : cases) {
        // 900 is the score goal; it becomes a text on the card only when isScore is set, so other
        // rows do not show it.
        const hud::PreviewPlan plan = hud::PlanPreview(c.layout, c.isGem, c.isScore, 900, c.slots);
        EXPECT_EQ(plan.items, c.items) << c.name;
        EXPECT_EQ(plan.gemItemCount, c.gemItems) << c.name;
        EXPECT_EQ(plan.problems.size(), c.problems) << c.name;
    }
}

}  // namespace
