// The mode page's and journey map's plain rules: item states, the three progress regimes with
// their waypoints, scroll positions, and the journey marks for the first levels and a finished
// collection.
#include <gtest/gtest.h>

#include <vector>

#include "game/modes/model/ModeRules.h"

using namespace mode_rules;

namespace {

const BarGeometry kBar{200.f, 600.f, 200.f};

TEST(ModeRules, ItemStateAndBar) {
    struct Case {
        int id, highest, cur;
        ModeItemState state;
        BarShow bar;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, ModeItemState::Highlighted, BarShow::Animated},  // fresh player
        {1, 0, 0, ModeItemState::Closed, BarShow::Empty},
        {7, 0, 0, ModeItemState::Closed, BarShow::Empty},
        {1, 3, 3, ModeItemState::Open, BarShow::Full},  // a passed mode
        {3, 3, 1, ModeItemState::Open, BarShow::Animated},
        {1, 3, 1, ModeItemState::Highlighted, BarShow::Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " highest " << c.highest << " cur " << c.cur);
        EXPECT_EQ(StateOf(c.id, c.highest, c.cur), c.state);
        EXPECT_EQ(BarFor(c.id, c.highest), c.bar);
    }
}

TEST(ModeRules, ProgressRegimes) {
    struct Case {
        int level;
        size_t markerLegs, fillLegs;
        BarPoint end;
        float fill0, fill1, fill2;
        float markerSeconds, fillSeconds;
    };
    const float s = kSpeed;
    const std::vector<Case> cases = {
        {0, 1, 1, {0, 0.f, -100.f}, 0.f, 0.f, 0.f, 0.f, 0.f},
        {1, 1, 1, {0, 0.f, -90.f}, 0.05f, 0.f, 0.f, 0.05f / s, 0.05f / s},
        {20, 1, 1, {0, 0.f, 100.f}, 1.f, 0.f, 0.f, 1.f / s, 1.f / s},
        {21,
         2,
         2,
         {1, 290.f, 0.f},
         1.f,
         1.f / 60.f,
         0.f,
         1.f / s + (1.f / 60.f) / 3.f,
         1.f / s + 3.f / 60.f / s},
        {50, 2, 2, {1, 0.f, 0.f}, 1.f, 0.5f, 0.f, 1.f / s + 0.5f / 3.f, 1.f / s + 1.5f / s},
        {80, 2, 2, {1, -300.f, 0.f}, 1.f, 1.f, 0.f, 1.f / s + 1.f / 3.f, 4.f / s},
        {81, 3, 3, {2, 0.f, -90.f}, 1.f, 1.f, 0.05f, 1.f / s + 0.5f + 0.05f / 3.f, 4.f / s + 0.05f / s},
        {100, 3, 3, {2, 0.f, 100.f}, 1.f, 1.f, 1.f, 1.f / s + 0.5f + 1.f / 3.f, 5.f / s},
        {101, 0, 0, {0, 0.f, -100.f}, 0.f, 0.f, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const ProgressPlan p = PlanProgress(c.level, kBar);
        ASSERT_EQ(p.marker.size(), c.markerLegs);
        ASSERT_EQ(p.fills.size(), c.fillLegs);
        EXPECT_EQ(p.end.segment, c.end.segment);
        EXPECT_NEAR(p.end.x, c.end.x, 1e-3f);
        EXPECT_NEAR(p.end.y, c.end.y, 1e-3f);
        EXPECT_NEAR(p.endFill[0], c.fill0, 1e-5f);
        EXPECT_NEAR(p.endFill[1], c.fill1, 1e-5f);
        EXPECT_NEAR(p.endFill[2], c.fill2, 1e-5f);
        float marker = 0.f, fill = 0.f;
        for (const MarkerLeg& m : p.marker) marker += m.seconds;
        for (const FillLeg& f : p.fills) fill += f.seconds;
        EXPECT_NEAR(marker, c.markerSeconds, 1e-4f);
        EXPECT_NEAR(fill, c.fillSeconds, 1e-4f);
        // The chains join up: each leg starts where the previous one ended (or at a segment's
        // entry), and the last leg ends on the plan's end.
        if (!p.marker.empty()) {
            EXPECT_EQ(p.marker.front().from, MarkerStart(kBar));
            EXPECT_EQ(p.marker.back().to, p.end);
        }
        for (const FillLeg& f : p.fills) EXPECT_NEAR(f.to, p.endFill[f.segment], 1e-5f);
    }
    // Only the middle regime leaves its fills on the library's default ease.
    EXPECT_TRUE(PlanProgress(50, kBar).fills[1].defaultEase);
    EXPECT_FALSE(PlanProgress(90, kBar).fills[1].defaultEase);
    EXPECT_FALSE(PlanProgress(10, kBar).fills[0].defaultEase);
}

TEST(ModeRules, ScrollPositions) {
    EXPECT_FLOAT_EQ(ModeScroll(4, 8), 0.5f);
    EXPECT_FLOAT_EQ(ModeScroll(0, 8), 0.f);
    EXPECT_FLOAT_EQ(ModeScroll(3, 0), 0.f);
    EXPECT_FLOAT_EQ(JourneyScroll(1), 0.f);
    EXPECT_FLOAT_EQ(JourneyScroll(2), 0.f);
    EXPECT_NEAR(JourneyScroll(23), 0.49f, 1e-5f);
    EXPECT_NEAR(JourneyScroll(47), 1.f, 1e-5f);
    EXPECT_NEAR(JourneyScroll(500), 1.f, 1e-5f);
}

TEST(ModeRules, JourneyMarks) {
    const JourneyNode none{}, marked{false, false, true}, drawn{true, false, false}, grows{true, true, false};
    struct Case {
        int stored, first;
        JourneyItemLook look;
    };
    const std::vector<Case> cases = {
        {1, 1, {marked, none}},                              // nothing won, the first level marked
        {1, 3, {none, none}},      {2, 1, {grows, marked}},  // level 1 grows, the mark on level 2
        {3, 1, {drawn, grows}},                              // level 2 grows, the mark moves to the next item
        {3, 3, {marked, none}},    {4, 3, {grows, marked}},
        {46, 45, {grows, marked}}, {47, 45, {drawn, drawn}},  // finished: everything at once, no mark
        {47, 1, {drawn, drawn}},   {48, 45, {drawn, drawn}},  // a stored level past the end reads as finished
        {0, 1, {marked, none}},                               // a broken stored level reads as the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " item " << c.first);
        EXPECT_EQ(JourneyItemFor(c.first, c.stored), c.look);
    }
    // Exactly one mark on the whole map until the collection is finished.
    for (int stored = 1; stored <= 47; ++stored) {
        int marks = 0;
        for (int first = 1; first < kJourneyLevels; first += 2) {
            const JourneyItemLook l = JourneyItemFor(first, stored);
            marks += l.first.marked + l.second.marked;
        }
        EXPECT_EQ(marks, stored <= kJourneyLevels ? 1 : 0) << "stored " << stored;
    }
    EXPECT_TRUE(JourneyFinished(47));
    EXPECT_FALSE(JourneyFinished(46));
}

TEST(ModeRules, LevelStates) {
    struct Case {
        int level, cur, highest, stored;
        LevelState state;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 1, LevelState::Current},       {2, 0, 0, 1, LevelState::Locked},
        {49, 2, 2, 50, LevelState::Completed},   {50, 2, 2, 50, LevelState::Current},
        {100, 2, 2, 100, LevelState::Completed}, {100, 1, 2, 3, LevelState::Completed},
        {5, 3, 2, 3, LevelState::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EXPECT_EQ(LevelStateOf(c.level, c.cur, c.highest, c.stored), c.state);
    }
}

TEST(ModeRules, ScrollToCentreKeepsTheEndsInReach) {
    const struct {
        float fromTop, content, view, want;
    } cases[] = {
        {100.f, 1000.f, 400.f, 1.f},   // near the top: the top end
        {500.f, 1000.f, 400.f, 0.5f},  // the middle
        {950.f, 1000.f, 400.f, 0.f},   // near the bottom: the bottom end
        {200.f, 300.f, 400.f, 1.f},    // content shorter than its view
        {400.f, 1000.f, 400.f, 2.f / 3.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ScrollToCentre(c.fromTop, c.content, c.view), c.want, 1e-5f) << c.fromTop;
}

TEST(ModeRules, LevelMapScrollAndCells) {
    EXPECT_FLOAT_EQ(LevelMapScroll(1), 1.f);
    EXPECT_FLOAT_EQ(LevelMapScroll(10), 1.f);
    EXPECT_FLOAT_EQ(LevelMapScroll(50), 0.5f);
    EXPECT_FLOAT_EQ(LevelMapScroll(89), 0.11f);
    EXPECT_FLOAT_EQ(LevelMapScroll(90), 0.f);
    struct Case {
        int level;
        LevelCell cell;
    };
    const std::vector<Case> cases = {
        {1, {0, 0, false, false}}, {4, {0, 3, false, true}},  {5, {1, 3, true, false}},
        {8, {1, 0, true, true}},   {9, {2, 0, false, false}}, {100, {24, 3, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelCellOf(c.level), c.cell) << c.level;
}

}  // namespace
