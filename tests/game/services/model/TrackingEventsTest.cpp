/*
 * Checks the functions that turn game state into analytics events. They are called with plain
 * inputs and return plans, lists or names, so the expected results stand in tables and are
 * compared directly. The progression and summary tests run through the play modes and flatten a
 * plan to text, so that one string comparison covers its fields, with "none" standing for no
 * event. The remaining tests fix event names, the outlets of milestones and the rounding of level
 * time. No test depends on state left by another.
 */
#include <gtest/gtest.h>

#include "game/services/model/TrackingEvents.h"

using namespace TrackingEvents;

namespace {

// The switch has no default: a value outside the three known ones leaves it and becomes "?", which
// matches no expected text below.
std::string StatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "?";
}

// One line per plan: status, parts, score, then the app analytics event.
std::string Describe(const std::optional<ProgressionPlan>& plan) {
    // A missing plan has to be caught first, because the lines below dereference it.
    if (!plan) return "none";
    std::string out = StatusName(plan->progression.status);
    for (const auto& p : plan->progression.parts) out += " " + p;
    // This asks whether a score is present, not whether it is nonzero: an optional holding 0
    // prints " score=0", an empty one " noscore".
    out += plan->progression.score ? " score=" + std::to_string(*plan->progression.score) : " noscore";
    const auto& app = plan->appEvent;
    out += app.isEnd ? " | end(" : " | start(";
    out += app.level + "," + app.levelMode;
    // Only end events print success, so a start reads start(12,LevelMode) and a completed run
    // end(12,LevelMode,true).
    if (app.isEnd) out += "," + app.success;
    return out + ")";
}

}  // namespace

TEST(TrackingEvents, ProgressionByPlayMode) {
    struct Case {
        PlayMode mode;
        // In the LevelMode and DailyMode rows this flag removes the score; the classic rows carry
        // one whichever way it is set.
        bool blockMission;
        const char* start;
        const char* complete;
        const char* fail;
    };
    // The two classic modes have a start and a fail but no complete, and Journey yields no plan
    // for any of the three calls. Where the parts hold no level, the app event's level is empty
    // too, as in start(,DailyMode).
    const Case cases[] = {
        {PlayMode::LevelMode, true, "start type_mode level_12 noscore | start(12,LevelMode)",
         "complete type_mode level_12 noscore | end(12,LevelMode,true)",
         "fail type_mode level_12 noscore | end(12,LevelMode,false)"},
        {PlayMode::LevelMode, false, "start type_mode level_12 score=0 | start(12,LevelMode)",
         "complete type_mode level_12 score=0 | end(12,LevelMode,true)",
         "fail type_mode level_12 score=340 | end(12,LevelMode,false)"},
        {PlayMode::DailyMode, false, "start type_daily score=0 | start(,DailyMode)",
         "complete type_daily score=900 | end(,DailyMode,true)",
         "fail type_daily score=340 | end(,DailyMode,false)"},
        {PlayMode::DailyMode, true, "start type_daily noscore | start(,DailyMode)",
         "complete type_daily noscore | end(,DailyMode,true)",
         "fail type_daily noscore | end(,DailyMode,false)"},
        {PlayMode::ClassicNew, true, "start type_classic score=5120 | start(,ClassicNew)", "none",
         "fail type_classic score=5120 | end(,ClassicNew,false)"},
        {PlayMode::ClassicContinue, false, "start type_classic score=5120 | start(,ClassicContinue)", "none",
         "fail type_classic score=5120 | end(,ClassicContinue,false)"},
        {PlayMode::Journey, false, "none", "none", "none"},
    };
    for (const Case& c : cases) {
        ProgressInput in;
        in.playMode = c.mode;
        in.currentLevel = 12;
        in.isBlockMission = c.blockMission;
        // The three scores differ, so the number in the text shows which one was used. Without a
        // block mission, a daily run completes with scoreTarget 900 and fails with currentScore
        // 340, while a LevelMode run completes with 0. The classic modes report curScoreClassic,
        // 5120.
        in.scoreTarget = 900;
        in.currentScore = 340;
        in.curScoreClassic = 5120;
        EXPECT_EQ(Describe(StartProgress(in)), c.start) << PlayModeName(c.mode);
        EXPECT_EQ(Describe(CompleteProgress(in)), c.complete) << PlayModeName(c.mode);
        EXPECT_EQ(Describe(FailProgress(in)), c.fail) << PlayModeName(c.mode);
    }
    // progressionType is not in the text built by Describe, so it is read from the plan itself.
    // The arrow needs a plan to exist, which the ClassicNew row above expects for a start.
    ProgressInput classic;
    classic.playMode = PlayMode::ClassicNew;
    EXPECT_EQ(StartProgress(classic)->progressionType, "classic");
}

TEST(TrackingEvents, SummaryByPlayMode) {
    SummaryInput in;
    in.currentLevel = 7;
    in.curMode = 2;
    in.coin = 450;
    in.rotateCount = 1;
    in.shuffleCount = 2;
    in.blockCount = 33;
    in.dailyDay = 14;
    // The index counts months from 0 and the event from 1: 4 is sent as LEVEL_MONTH 5, while day
    // 14 goes out unchanged.
    in.dailyMonthIndex = 4;
    in.curScoreClassic = 780;
    in.levelClassic = 3;
    struct Case {
        PlayMode mode;
        bool win;
        const char* json;
        // Follows the mode, not the result: it is set for a lost ClassicNew and for a won
        // ClassicContinue, and stays false elsewhere.
        bool clears;
    };
    // The JSON is compared as text, so field order matters as well as the values. The win flag
    // appears as WIN or FAILED for level and daily runs, but a classic event has no status field
    // and carries SCORE and LEVEL_REWARD instead.
    const Case cases[] = {
        {PlayMode::LevelMode, true,
         R"({"id":"LEVEL_LENGTH","fields":{"LEVEL_LENGTH":42,"LEVEL":7,"LEVEL_MODE":"ADVANCED","LEVEL_STATUS":"WIN",)"
         R"("DIAMOND_TOTAL":450,"ROTATE_COUNT":1,"RANDOM_COUNT":2,"BLOCK_COUNT":33}})",
         false},
        {PlayMode::DailyMode, false,
         R"({"id":"DAILY_LEVEL","fields":{"LEVEL_LENGTH":42,"LEVEL_DAY":14,"LEVEL_MONTH":5,"LEVEL_STATUS":"FAILED",)"
         R"("DIAMOND_TOTAL":450,"ROTATE_COUNT":1,"RANDOM_COUNT":2,"BLOCK_COUNT":33}})",
         false},
        {PlayMode::ClassicNew, false,
         R"({"id":"CLASSIC","fields":{"LEVEL_LENGTH":42,"DIAMOND_TOTAL":450,"ROTATE_COUNT":1,"RANDOM_COUNT":2,)"
         R"("BLOCK_COUNT":33,"SCORE":780,"LEVEL_REWARD":3}})",
         true},
        {PlayMode::ClassicContinue, true,
         R"({"id":"CLASSIC","fields":{"LEVEL_LENGTH":42,"DIAMOND_TOTAL":450,"ROTATE_COUNT":1,"RANDOM_COUNT":2,)"
         R"("BLOCK_COUNT":33,"SCORE":780,"LEVEL_REWARD":3}})",
         true},
        {PlayMode::Journey, true, "none", false},
    };
    for (const Case& c : cases) {
        in.playMode = c.mode;
        SummaryPlan plan = GamePlaySummary(in, c.win, 42);
        std::string json = "none";
        if (plan.event)
            json = engine::OrderedJson{{"id", plan.event->id}, {"fields", plan.event->fields}}.dump();
        EXPECT_EQ(json, c.json) << PlayModeName(c.mode);
        EXPECT_EQ(plan.clearClassicScore, c.clears) << PlayModeName(c.mode);
    }
}

TEST(TrackingEvents, LevelModeNameFallsBackToEasy) {
    struct Case {
        int curMode;
        const char* name;
    };
    // 7 is the last index with a name of its own; 8 and -1 lie just outside the range on either
    // side and fall back to EASY instead of failing.
    for (const Case& c : {Case{0, "EASY"}, Case{1, "NORMAL"}, Case{2, "ADVANCED"}, Case{5, "NIGHTMARE"},
                          Case{7, "GOD"}, Case{8, "EASY"}, Case{-1, "EASY"}}) {
        EXPECT_EQ(LevelModeName(c.curMode), c.name) << c.curMode;
    }
}

TEST(TrackingEvents, LevelLengthRoundsHalvesToEven) {
    struct Case {
        float now;
        float start;
        int expected;
    };
    // The halves are exact in binary, so these are true ties: 10.5 goes down to 10 and 11.5 up to
    // 12, both even. It is the difference that is rounded: 12.5 - 2 is 10.5, giving 10. Plain
    // half-up rounding would break the 10.5 and 0.5 rows.
    const Case cases[] = {
        {10.5f, 0.f, 10},    {11.5f, 0.f, 12}, {12.5f, 2.f, 10}, {10.49f, 0.f, 10}, {10.51f, 0.f, 11},
        {100.f, 58.75f, 41}, {3.f, 3.f, 0},    {0.5f, 0.f, 0},   {1.5f, 0.f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelLength(c.now, c.start), c.expected) << c.now << " - " << c.start;
}

TEST(TrackingEvents, EasyMilestonesOnlyForListedLevelsOfTheFirstMode) {
    // The vectors are compared element by element, so the order is fixed too: three names, with
    // GameAnalytics before Attribution for each.
    const std::vector<NamedEvent> ten = {{Outlet::GameAnalytics, "FINISH_LEVEL_10_EASY"},
                                         {Outlet::Attribution, "FINISH_LEVEL_10_EASY"},
                                         {Outlet::GameAnalytics, "NEW_FINISH_EASY_10"},
                                         {Outlet::Attribution, "NEW_FINISH_EASY_10"},
                                         {Outlet::GameAnalytics, "EASY_10"},
                                         {Outlet::Attribution, "EASY_10"}};
    EXPECT_EQ(FinishEasyLevelEvents(10, 0), ten);
    for (int level : {1, 3, 5, 20, 30, 50}) EXPECT_EQ(FinishEasyLevelEvents(level, 0).size(), 6u) << level;
    // Level 100 gives nothing here; that milestone has its own function, Finish100LevelEvents.
    for (int level : {0, 2, 11, 49, 100}) EXPECT_TRUE(FinishEasyLevelEvents(level, 0).empty()) << level;
    EXPECT_TRUE(FinishEasyLevelEvents(10, 1).empty());
}

TEST(TrackingEvents, Finish100MilestonesNameTheMode) {
    const std::vector<NamedEvent> advanced = {{Outlet::GameAnalytics, "FINISH_100_LEVEL_ADVANCED"},
                                              {Outlet::Attribution, "FINISH_100_LEVEL_ADVANCED"},
                                              {Outlet::GameAnalytics, "NEW_FINISH_ADVANCED_100"},
                                              {Outlet::Attribution, "NEW_FINISH_ADVANCED_100"},
                                              {Outlet::GameAnalytics, "ADVANCED_100"},
                                              {Outlet::Attribution, "ADVANCED_100"}};
    EXPECT_EQ(Finish100LevelEvents(2), advanced);
    EXPECT_EQ(Finish100LevelEvents(0).front().name, "FINISH_100_LEVEL_EASY");
}

TEST(TrackingEvents, BoosterMilestones) {
    struct Case {
        int count;
        std::optional<std::string> rotate;
        std::optional<std::string> shuffle;
    };
    // Only exact counts match: 4 lies between two milestones and gives nothing, and neither do the
    // round numbers 30 and 100. A shuffle is called CHANGE in the event name.
    const Case cases[] = {
        {3, "USE_3_ROTATE", "USE_3_CHANGE"},    {5, "USE_5_ROTATE", "USE_5_CHANGE"},
        {10, "USE_10_ROTATE", "USE_10_CHANGE"}, {20, "USE_20_ROTATE", "USE_20_CHANGE"},
        {50, "USE_50_ROTATE", "USE_50_CHANGE"}, {4, std::nullopt, std::nullopt},
        {30, std::nullopt, std::nullopt},       {100, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UseRotateMilestone(c.count), c.rotate) << c.count;
        EXPECT_EQ(UseShuffleMilestone(c.count), c.shuffle) << c.count;
    }
}

TEST(TrackingEvents, FirstOpenSendsResolutionOnlyOnTheFirstLaunch) {
    auto first = FirstOpenEvents(true, 1080, 2340);
    // Stops the test on a wrong size, so the indexing below cannot run past the end.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].id, "is_first_open");
    EXPECT_EQ(first[0].fields.dump(), R"({"is_first_open":"true"})");
    EXPECT_EQ(first[1].id, "device_resolution");
    EXPECT_EQ(first[1].fields.dump(), R"({"resolution":"1080x2340"})");

    auto later = FirstOpenEvents(false, 1080, 2340);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].fields.dump(), R"({"is_first_open":"false"})");
}

TEST(TrackingEvents, SettingAndTutorialEventNames) {
    EXPECT_EQ(SettingEvent(3).id, "SETTING_3");
    // An event without parameters has null fields, not an empty object.
    EXPECT_TRUE(SettingEvent(3).fields.is_null());
    EXPECT_EQ(TutorialSkipEvent(4).id, "TUTORIAL_4");
}
