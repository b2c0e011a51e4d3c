// The game's analytics catalogue as plain functions: which events a moment of
// play produces, with their names, fields and values. The tracking component
// reads the session state and the data store, calls these and sends the result.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/foundation/model/GameConst.h"

namespace TrackingEvents {

enum class ProgressionStatus { Start, Complete, Fail };

struct ProgressionRecord {
    ProgressionStatus status = ProgressionStatus::Start;
    std::vector<std::string> parts;
    std::optional<int> score;
};

// The app analytics service's predefined level-start or level-end event.
struct AppLevelEvent {
    bool isEnd = false;
    std::string level;
    std::string levelMode;
    std::string success;  // "true" / "false"; empty for a start
};

struct ProgressionPlan {
    std::string progressionType;  // "classic", "mode" or "daily"
    ProgressionRecord progression;
    AppLevelEvent appEvent;
};

struct DesignEvent {
    std::string id;
    engine::OrderedJson fields;  // null when the event has no fields
};

// Which outside service a named event goes to.
enum class Outlet { GameAnalytics, AppAnalytics, Attribution };

struct NamedEvent {
    Outlet outlet;
    std::string name;
    bool operator==(const NamedEvent&) const = default;
};

struct ProgressInput {
    PlayMode playMode = PlayMode::LevelMode;
    int currentLevel = 1;
    bool isBlockMission = true;
    int scoreTarget = 0;
    int currentScore = 0;
    int curScoreClassic = 0;  // CUR_SCORE_CLASSIC
};

std::optional<ProgressionPlan> StartProgress(const ProgressInput& in);
std::optional<ProgressionPlan> CompleteProgress(const ProgressInput& in);
std::optional<ProgressionPlan> FailProgress(const ProgressInput& in);

struct SummaryInput {
    PlayMode playMode = PlayMode::LevelMode;
    int currentLevel = 1;
    int curMode = 0;  // CUR_MODE
    int coin = 0;     // COIN
    int rotateCount = 0;
    int shuffleCount = 0;
    int blockCount = 0;
    int dailyDay = 0;
    int dailyMonthIndex = 0;
    int curScoreClassic = 0;  // CUR_SCORE_CLASSIC
    int levelClassic = 0;     // LEVEL_CLASSIC
};

struct SummaryPlan {
    std::optional<DesignEvent> event;
    bool clearClassicScore = false;  // CUR_SCORE_CLASSIC is saved as 0 afterwards
};

// The per-game summary; the caller resets the per-game counters whatever it returns.
SummaryPlan GamePlaySummary(const SummaryInput& in, bool isWin, int levelLength);

// Whole seconds of a game, rounded to the nearest, halves to the even neighbour.
int LevelLength(float secondsSinceLaunch, float gameStartTime);

// "EASY" ... "GOD" of a level mode index; out-of-range indices read as their number.
std::string GameModeNameText(int modeIndex);
// The level mode's name as the summary writes it: "EASY" unless CUR_MODE is 1..7.
std::string LevelModeName(int curMode);
const char* PlayModeName(PlayMode mode);

// Milestones of a level-mode win. Easy milestones only while the first level
// mode is current and the level is 1, 3, 5, 10, 20, 30 or 50.
std::vector<NamedEvent> FinishEasyLevelEvents(int level, int currentModeIndex);
// The three "finished 100 levels" milestones of a mode; the caller sends them
// only for level 100 while the mode's isShoot flag is still false.
std::vector<NamedEvent> Finish100LevelEvents(int modeIndex);

// Booster milestones (attribution only) for the use counts 3, 5, 10, 20, 50.
std::optional<std::string> UseRotateMilestone(int count);
std::optional<std::string> UseShuffleMilestone(int count);

// The first-open step: "is_first_open", and on the first launch "device_resolution".
std::vector<DesignEvent> FirstOpenEvents(bool isFirstOpen, int screenWidth, int screenHeight);

DesignEvent SettingEvent(int setting);        // "SETTING_{0}"
DesignEvent TutorialSkipEvent(int realStep);  // "TUTORIAL_{0}"

}  // namespace TrackingEvents
