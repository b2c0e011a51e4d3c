/*
 * Turns the state of a game into plain event records and does nothing else: it sends nothing,
 * stores nothing and reads only its arguments, so the calls need no particular order. The start,
 * complete and fail functions choose a type by play mode and hand it to one shared builder, which
 * fills the progression record and the app-level event together so the two agree. The summary and
 * milestone functions stand apart and build their names and fields directly. An empty optional or
 * an empty list means there is nothing to report.
 */
#include "game/services/model/TrackingEvents.h"

#include <array>
#include <cmath>

namespace TrackingEvents {
namespace {

// A block mission has no score to report, so the result is empty rather than 0, which would read
// as a real score. Only the level and daily branches use this.
std::optional<int> ScoreUnlessBlockMission(const ProgressInput& in, int score) {
    if (in.isBlockMission) return std::nullopt;
    return score;
}

// Splits its arguments between two records: extraParts and score go only to the progression, while
// isEnd, level, mode and success go only to the app event. With type "mode" and extraParts
// {"level_12"}, the parts become "type_mode", "level_12".
ProgressionPlan Plan(std::string type, ProgressionStatus status, std::vector<std::string> extraParts,
                     std::optional<int> score, bool isEnd, std::string level, PlayMode mode,
                     std::string success) {
    ProgressionPlan plan;
    // Copied, not moved, because type is read again for the first part below.
    plan.progressionType = type;
    plan.progression.status = status;
    plan.progression.parts.push_back("type_" + type);
    for (auto& part : extraParts) plan.progression.parts.push_back(std::move(part));
    plan.progression.score = score;
    plan.appEvent = AppLevelEvent{isEnd, std::move(level), PlayModeName(mode), std::move(success)};
    return plan;
}

bool IsClassic(PlayMode mode) {
    return mode == PlayMode::ClassicContinue || mode == PlayMode::ClassicNew;
}

std::string LevelPart(int level) {
    return "level_" + std::to_string(level);
}

// Matches the exact count, not a threshold: 10 with "ROTATE" gives "USE_10_ROTATE", while 9 and 11
// give nothing. A caller that skips over a count therefore misses its milestone.
std::optional<std::string> BoosterMilestone(int count, const char* word) {
    switch (count) {
        case 3:
        case 5:
        case 10:
        case 20:
        case 50:
            return "USE_" + std::to_string(count) + "_" + word;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ProgressionPlan> StartProgress(const ProgressInput& in) {
    const auto start = ProgressionStatus::Start;
    if (IsClassic(in.playMode)) {
        // Classic reports its saved score even when isBlockMission is set, because it does not
        // pass through ScoreUnlessBlockMission.
        return Plan("classic", start, {}, in.curScoreClassic, false, "", in.playMode, "");
    }
    if (in.playMode == PlayMode::LevelMode) {
        return Plan("mode", start, {LevelPart(in.currentLevel)}, ScoreUnlessBlockMission(in, 0), false,
                    std::to_string(in.currentLevel), in.playMode, "");
    }
    if (in.playMode == PlayMode::DailyMode) {
        return Plan("daily", start, {}, ScoreUnlessBlockMission(in, 0), false, "", in.playMode, "");
    }
    // Journey ends up here and has no progression events.
    return std::nullopt;
}

// Classic modes have no branch here and yield nothing; a classic game gets its end record from
// FailProgress alone.
std::optional<ProgressionPlan> CompleteProgress(const ProgressInput& in) {
    const auto complete = ProgressionStatus::Complete;
    if (in.playMode == PlayMode::DailyMode) {
        // A daily win reports the target, not the score reached; the level branch below reports 0.
        // Neither reads currentScore.
        return Plan("daily", complete, {}, ScoreUnlessBlockMission(in, in.scoreTarget), true, "", in.playMode,
                    "true");
    }
    if (in.playMode == PlayMode::LevelMode) {
        return Plan("mode", complete, {LevelPart(in.currentLevel)}, ScoreUnlessBlockMission(in, 0), true,
                    std::to_string(in.currentLevel), in.playMode, "true");
    }
    return std::nullopt;
}

// Level and daily games report the score actually reached here, unlike in CompleteProgress. The
// app event still has isEnd true, with success "false" marking the loss.
std::optional<ProgressionPlan> FailProgress(const ProgressInput& in) {
    const auto fail = ProgressionStatus::Fail;
    if (IsClassic(in.playMode)) {
        return Plan("classic", fail, {}, in.curScoreClassic, true, "", in.playMode, "false");
    }
    if (in.playMode == PlayMode::LevelMode) {
        return Plan("mode", fail, {LevelPart(in.currentLevel)}, ScoreUnlessBlockMission(in, in.currentScore),
                    true, std::to_string(in.currentLevel), in.playMode, "false");
    }
    if (in.playMode == PlayMode::DailyMode) {
        return Plan("daily", fail, {}, ScoreUnlessBlockMission(in, in.currentScore), true, "", in.playMode,
                    "false");
    }
    return std::nullopt;
}

SummaryPlan GamePlaySummary(const SummaryInput& in, bool isWin, int levelLength) {
    SummaryPlan plan;
    // Used by the level and daily branches only; the classic summary carries no status, so isWin
    // does not affect it.
    const char* status = isWin ? "WIN" : "FAILED";
    engine::OrderedJson f = engine::OrderedJson::object();
    switch (in.playMode) {
        case PlayMode::LevelMode:
            f["LEVEL_LENGTH"] = levelLength;
            f["LEVEL"] = in.currentLevel;
            f["LEVEL_MODE"] = LevelModeName(in.curMode);
            f["LEVEL_STATUS"] = status;
            f["DIAMOND_TOTAL"] = in.coin;
            f["ROTATE_COUNT"] = in.rotateCount;
            f["RANDOM_COUNT"] = in.shuffleCount;
            f["BLOCK_COUNT"] = in.blockCount;
            plan.event = DesignEvent{"LEVEL_LENGTH", f};
            break;
        case PlayMode::DailyMode:
            f["LEVEL_LENGTH"] = levelLength;
            f["LEVEL_DAY"] = in.dailyDay;
            // The index counts from 0 and the event from 1, so index 0 is sent as 1 and index 11
            // as 12.
            f["LEVEL_MONTH"] = in.dailyMonthIndex + 1;
            f["LEVEL_STATUS"] = status;
            f["DIAMOND_TOTAL"] = in.coin;
            f["ROTATE_COUNT"] = in.rotateCount;
            f["RANDOM_COUNT"] = in.shuffleCount;
            f["BLOCK_COUNT"] = in.blockCount;
            plan.event = DesignEvent{"DAILY_LEVEL", f};
            break;
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            f["LEVEL_LENGTH"] = levelLength;
            f["DIAMOND_TOTAL"] = in.coin;
            f["ROTATE_COUNT"] = in.rotateCount;
            f["RANDOM_COUNT"] = in.shuffleCount;
            f["BLOCK_COUNT"] = in.blockCount;
            f["SCORE"] = in.curScoreClassic;
            f["LEVEL_REWARD"] = in.levelClassic;
            plan.event = DesignEvent{"CLASSIC", f};
            // Set for the two classic modes alone, after the score has been copied into the
            // fields, so clearing it later does not change this event.
            plan.clearClassicScore = true;
            break;
        // Leaves the event empty and the clear flag false, so the caller must check the event
        // before using it.
        case PlayMode::Journey:
            break;
    }
    return plan;
}

// Rounds by hand, so the result does not depend on the floating-point rounding mode. 2.5 has whole
// 2, which is even, and stays 2; 3.5 has whole 3 and becomes 4; 2.6 becomes 3.
int LevelLength(float secondsSinceLaunch, float gameStartTime) {
    const double seconds = static_cast<double>(secondsSinceLaunch - gameStartTime);
    double whole = std::floor(seconds);
    const double rest = seconds - whole;
    // The remainder is compared with 0 and not with 1 because fmod keeps the sign of its first
    // argument: -2.5 has whole -3, fmod gives -1, and the result is -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int>(whole);
}

std::string GameModeNameText(int modeIndex) {
    static constexpr std::array<const char*, 8> kNames = {"EASY",   "NORMAL",    "ADVANCED", "MASTER",
                                                          "EXPERT", "NIGHTMARE", "EXTREME",  "GOD"};
    // Both bounds are tested before the array is read; index 7 gives "GOD", 8 gives "8" and -1
    // gives "-1".
    if (modeIndex >= 0 && modeIndex < static_cast<int>(kNames.size())) return kNames[modeIndex];
    return std::to_string(modeIndex);
}

// Differs from GameModeNameText outside the table: 8 becomes "EASY" here but "8" there.
std::string LevelModeName(int curMode) {
    if (curMode >= 1 && curMode <= 7) return GameModeNameText(curMode);
    return "EASY";
}

const char* PlayModeName(PlayMode mode) {
    switch (mode) {
        case PlayMode::LevelMode:
            return "LevelMode";
        case PlayMode::DailyMode:
            return "DailyMode";
        case PlayMode::ClassicContinue:
            return "ClassicContinue";
        case PlayMode::ClassicNew:
            return "ClassicNew";
        case PlayMode::Journey:
            return "Journey";
    }
    // Reached only by a value that is none of the enumerators. The results are string literals, so
    // the pointer stays valid for the whole run.
    return "";
}

// Gives either nothing or six events: three names, each for two outlets. Level 10 yields
// "FINISH_LEVEL_10_EASY", "NEW_FINISH_EASY_10" and "EASY_10", and each name goes to GameAnalytics
// first, then Attribution.
std::vector<NamedEvent> FinishEasyLevelEvents(int level, int currentModeIndex) {
    if (currentModeIndex != 0) return {};
    switch (level) {
        case 1:
        case 3:
        case 5:
        case 10:
        case 20:
        case 30:
        case 50:
            break;
        default:
            return {};
    }
    const std::string n = std::to_string(level);
    std::vector<NamedEvent> events;
    for (const std::string& name : {"FINISH_LEVEL_" + n + "_EASY", "NEW_FINISH_EASY_" + n, "EASY_" + n}) {
        events.push_back({Outlet::GameAnalytics, name});
        events.push_back({Outlet::Attribution, name});
    }
    return events;
}

// Does not check the index, so one outside the table puts its number into the names. Index 1 gives
// "FINISH_100_LEVEL_NORMAL", "NEW_FINISH_NORMAL_100" and "NORMAL_100".
std::vector<NamedEvent> Finish100LevelEvents(int modeIndex) {
    const std::string mode = GameModeNameText(modeIndex);
    std::vector<NamedEvent> events;
    for (const std::string& name :
         {"FINISH_100_LEVEL_" + mode, "NEW_FINISH_" + mode + "_100", mode + "_100"}) {
        events.push_back({Outlet::GameAnalytics, name});
        events.push_back({Outlet::Attribution, name});
    }
    return events;
}

std::optional<std::string> UseRotateMilestone(int count) {
    return BoosterMilestone(count, "ROTATE");
}
// The event name says CHANGE for a shuffle, so 5 gives "USE_5_CHANGE"; the summary writes the same
// booster as RANDOM_COUNT.
std::optional<std::string> UseShuffleMilestone(int count) {
    return BoosterMilestone(count, "CHANGE");
}

std::vector<DesignEvent> FirstOpenEvents(bool isFirstOpen, int screenWidth, int screenHeight) {
    std::vector<DesignEvent> events;
    engine::OrderedJson open = engine::OrderedJson::object();
    // Sent as text, not as a JSON boolean, and on every call, so later launches report "false".
    open["is_first_open"] = isFirstOpen ? "true" : "false";
    events.push_back({"is_first_open", open});
    if (isFirstOpen) {
        engine::OrderedJson resolution = engine::OrderedJson::object();
        // Width comes first: 1080 and 1920 give "1080x1920".
        resolution["resolution"] = std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
        events.push_back({"device_resolution", resolution});
    }
    return events;
}

DesignEvent SettingEvent(int setting) {
    return {"SETTING_" + std::to_string(setting), nullptr};
}
DesignEvent TutorialSkipEvent(int realStep) {
    return {"TUTORIAL_" + std::to_string(realStep), nullptr};
}

}  // namespace TrackingEvents
