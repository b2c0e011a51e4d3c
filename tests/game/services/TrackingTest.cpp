/*
 * Plays out finished games and milestones on the tracking component and compares what the
 * recording fakes for game analytics, app analytics and attribution received. The fixture resets
 * the static game state, marks analytics as ready, and builds the data component before the
 * tracker. Each test then sets the mode, counters or saved data that the tracker reads and calls
 * it as a game would. Progress is tracked before the game summary, since the summary clears the
 * score and counters that the earlier event still needs.
 */
#include <gtest/gtest.h>

#include "game/foundation/DBController.h"
#include "game/foundation/model/GameState.h"
#include "game/services/Tracking.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

class TrackingTest : public services_test::ServicesFixture {
protected:
    TrackingTest() {
        GameState::Reset();
        // The base fixture has just reset this controller, so the ready flag is set here, before
        // the tracker is built.
        FirebaseAnalyticController::isReady = true;
        db = &Make<DBController>({}, "Data");
        tracking = &Make<Tracking>({}, "Tracking");
        // One frame lets both components start before a test uses them.
        harness.Step();
    }
    ~TrackingTest() override { GameState::Reset(); }

    // Shortens each event to its type, plus its id if it has one, such as "design:CLASSIC" or
    // plain "progression", so that a test can compare kinds and order in one line.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : analytics.events) {
            kinds.push_back(e["event"].get<std::string>() +
                            (e.contains("id") ? ":" + e["id"].get<std::string>() : ""));
        }
        return kinds;
    }

    // Both objects belong to the engine; these pointers only refer to them.
    DBController* db = nullptr;
    Tracking* tracking = nullptr;
};

}  // namespace

TEST_F(TrackingTest, ClassicGameOverSendsFailThenSummaryAndClearsTheScore) {
    GameState::playMode = PlayMode::ClassicNew;
    GameState::blockCount = 12;
    GameState::rotateCount = 2;
    db->CUR_SCORE_CLASSIC = 640;
    tracking->StartSessionGamePlay();
    // These three seconds between session start and summary come back as LEVEL_LENGTH 3.
    harness.RunFor(3.f);
    // The fail event must go first: it reads the score of 640, which the summary sets to 0 after
    // sending it.
    tracking->TrackingFailProgress();
    tracking->TrackingGamePlay(false);

    EXPECT_EQ(Kinds(), (std::vector<std::string>{"progression", "design:CLASSIC"}));
    EXPECT_EQ(analytics.events[0]["status"], "Fail");
    // Classic has a single level part, while the level mode adds the level number as a second.
    EXPECT_EQ(analytics.events[0]["levels"].dump(), R"(["type_classic"])");
    EXPECT_EQ(analytics.events[0]["score"], 640);
    EXPECT_EQ(analytics.events[1]["fields"]["SCORE"], 640);
    EXPECT_EQ(analytics.events[1]["fields"]["LEVEL_LENGTH"], 3);
    EXPECT_EQ(analytics.events[1]["fields"]["BLOCK_COUNT"], 12);
    EXPECT_EQ(db->CUR_SCORE_CLASSIC.Get(), 0);
    EXPECT_EQ(GameState::blockCount, 0);
    EXPECT_EQ(GameState::rotateCount, 0);
    EXPECT_EQ(tracking->progressionType, "classic");
    ASSERT_EQ(app.events.size(), 1u);
    EXPECT_EQ(
        app.events[0].dump(),
        R"({"event":"level_end","parameters":{"level_name":"","level_mode":"ClassicNew","success":"false"}})");
}

TEST_F(TrackingTest, JourneyGameSendsNothingButResetsTheCounters) {
    GameState::playMode = PlayMode::Journey;
    GameState::shuffleCount = 4;
    tracking->TrackingStartProgress();
    tracking->TrackingCompleteProgress();
    tracking->TrackingGamePlay(true);
    // Journey games are left out of both analytics services, yet the summary call still clears the
    // counters, or the 4 shuffles would be carried into the next game.
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(app.events.empty());
    EXPECT_EQ(GameState::shuffleCount, 0);
}

TEST_F(TrackingTest, EasyMilestonesFollowTheStoredLevelAndTheCurrentMode) {
    struct Case {
        int level;
        bool secondModeCurrent;
        size_t events;
    };
    // Level 10 is a milestone and 11 is not. The third case changes the saved data and nothing
    // restores it, so it has to stay last.
    for (const Case& c : {Case{10, false, 3}, Case{11, false, 0}, Case{10, true, 0}}) {
        analytics.events.clear();
        attribution.events.clear();
        if (c.secondModeCurrent) {
            db->GAME_DATA.Modify([](DATA& d) {
                // With every level of the first mode unlocked and the first of the second as well,
                // the second mode is the current one, and the easy milestone no longer applies.
                for (auto& level : d.lstGameModeDatas[0].lstLevelInfos) level.tickBox = kTickUnlocked;
                d.lstGameModeDatas[1].lstLevelInfos[0].tickBox = kTickUnlocked;
            });
        }
        tracking->TrackingFinishEasyLevel(c.level);
        EXPECT_EQ(analytics.DesignIds().size(), c.events) << c.level;
        EXPECT_EQ(attribution.events.size(), c.events) << c.level;
    }
}

TEST_F(TrackingTest, FinishingAModeIsReportedOncePerSavedGame) {
    tracking->TrackingFinish100Level(100, 2);
    // The repeated call adds nothing, because the first one set isShoot in the saved data of mode
    // 2.
    tracking->TrackingFinish100Level(100, 2);
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"FINISH_100_LEVEL_ADVANCED",
                                                               "NEW_FINISH_ADVANCED_100", "ADVANCED_100"}));
    EXPECT_EQ(attribution.Names(), analytics.DesignIds());
    EXPECT_TRUE(db->GetData().lstGameModeDatas[2].isShoot) << "saved";
    // Neither level 99 nor mode 12 sends anything, so the count stays at the three ids from
    // before.
    tracking->TrackingFinish100Level(99, 3);
    tracking->TrackingFinish100Level(100, 12);
    EXPECT_EQ(analytics.DesignIds().size(), 3u);
}

TEST_F(TrackingTest, BoosterMilestonesGoToAttributionOnly) {
    // Only certain counts are milestones: 4 rotations send nothing, while 50 rotations and 3
    // shuffles do.
    tracking->TrackUseRotate(4);
    tracking->TrackUseRotate(50);
    tracking->TrackUseShuffle(3);
    EXPECT_EQ(attribution.Names(), (std::vector<std::string>{"USE_50_ROTATE", "USE_3_CHANGE"}));
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(TrackingTest, LevelModeWinSendsLevelStartThenSummary) {
    GameState::playMode = PlayMode::LevelMode;
    GameState::currentLevel = 7;
    GameState::isBlockMission = false;
    // Mode 3 is the one the summary reports as "MASTER".
    db->CUR_MODE = 3;
    tracking->TrackingStartProgress();
    tracking->TrackingCompleteProgress();
    tracking->TrackingGamePlay(true);
    // Start and completion each send a progression event, and only the summary sends a design
    // event.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"progression", "progression", "design:LEVEL_LENGTH"}));
    EXPECT_EQ(analytics.events[0]["levels"].dump(), R"(["type_mode","level_7"])");
    EXPECT_EQ(analytics.events[1]["score"], 0);
    EXPECT_EQ(analytics.events[2]["fields"]["LEVEL_MODE"], "MASTER");
    EXPECT_EQ(app.Names(), (std::vector<std::string>{"level_start", "level_end"}));
}
