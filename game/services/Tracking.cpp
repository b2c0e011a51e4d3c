/*
 * Gathers the current game state and the saved data into plain inputs, lets the TrackingEvents
 * functions decide what to report, and sends the result to the analytics outlets. The helpers at
 * the top do the sending; the public methods do the gathering and any change to stored state.
 * StartSessionGamePlay has to run when a game begins, because the summary measures its length from
 * that moment. The summary also resets the per-game counters, so it belongs at the end of a game.
 */
#include "game/services/Tracking.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameState.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/FirebaseAnalyticController.h"
#include "game/services/model/TrackingEvents.h"
#include "platform/Services.h"

namespace {

// Each plan goes out twice: as a progression event, with the score only if the plan has one, and
// as a level start or end for Firebase. Any status other than Complete or Fail is sent as Start.
void SendPlan(const TrackingEvents::ProgressionPlan& plan) {
    using TrackingEvents::ProgressionStatus;
    platform::GAProgressionStatus status = platform::GAProgressionStatus::Start;
    if (plan.progression.status == ProgressionStatus::Complete)
        status = platform::GAProgressionStatus::Complete;
    if (plan.progression.status == ProgressionStatus::Fail) status = platform::GAProgressionStatus::Fail;
    if (plan.progression.score) {
        AnalyticsEventSender::TrackProgressionEventScore(status, *plan.progression.score,
                                                         plan.progression.parts);
    } else {
        AnalyticsEventSender::TrackProgressionEvent(status, plan.progression.parts);
    }
    const auto& app = plan.appEvent;
    if (app.isEnd) {
        FirebaseAnalyticController::TrackingLevelEnd(app.level, app.levelMode, app.success);
    } else {
        FirebaseAnalyticController::TrackingLevelStart(app.level, app.levelMode);
    }
}

void SendNamed(const std::vector<TrackingEvents::NamedEvent>& events) {
    for (const auto& e : events) {
        if (e.outlet == TrackingEvents::Outlet::GameAnalytics) {
            AnalyticsEventSender::TrackDesignEvent(e.name);
        } else if (e.outlet == TrackingEvents::Outlet::Attribution) {
            if (auto* attribution = platform::Services::Current().attribution)
                attribution->TrackEvent(e.name, nullptr);
        } else {
            // Every outlet that is neither of the two above ends up here, so a newly added outlet
            // would go to Firebase until it gets its own branch.
            FirebaseAnalyticController::TrackFinishLevel(e.name);
        }
    }
}

void SendAttribution(const std::optional<std::string>& name) {
    // An empty name means there is nothing to report, and without an attribution service the event
    // is dropped silently.
    if (!name) return;
    if (auto* attribution = platform::Services::Current().attribution)
        attribution->TrackEvent(*name, nullptr);
}

}  // namespace

void Tracking::Start() {
    dataStore = DBController::Instance();
}

DBController* Tracking::Store() {
    // Fetched again whenever the reference is empty, so calls made before Start work as well. The
    // result can still be null, and callers check for that.
    if (!dataStore) dataStore = DBController::Instance();
    return dataStore.Get();
}

void Tracking::StartSessionGamePlay() {
    GameState::gameStartTime = engine::Time::realtimeSinceStartup();
}

namespace {

TrackingEvents::ProgressInput ProgressFromState(DBController* store) {
    TrackingEvents::ProgressInput in;
    in.playMode = GameState::playMode;
    in.currentLevel = GameState::currentLevel;
    in.isBlockMission = GameState::isBlockMission;
    in.scoreTarget = GameState::scoreTarget;
    in.currentScore = GameState::currentScore;
    // Without a store the classic score is reported as 0 and the event can still be sent.
    in.curScoreClassic = store ? store->CUR_SCORE_CLASSIC.Get() : 0;
    return in;
}

}  // namespace

void Tracking::TrackingStartProgress() {
    // When no plan comes back, nothing is sent and progressionType keeps its earlier value; the
    // complete and fail versions behave the same way.
    if (auto plan = TrackingEvents::StartProgress(ProgressFromState(Store()))) {
        progressionType = plan->progressionType;
        SendPlan(*plan);
    }
}

void Tracking::TrackingCompleteProgress() {
    if (auto plan = TrackingEvents::CompleteProgress(ProgressFromState(Store()))) {
        progressionType = plan->progressionType;
        SendPlan(*plan);
    }
}

void Tracking::TrackingFailProgress() {
    if (auto plan = TrackingEvents::FailProgress(ProgressFromState(Store()))) {
        progressionType = plan->progressionType;
        SendPlan(*plan);
    }
}

// Copies everything into the input first, sends the summary, and only then clears the counters,
// since clearing earlier would report zeros. Without a store the saved values keep the input's
// defaults.
void Tracking::TrackingGamePlay(bool isWin) {
    levelLength = TrackingEvents::LevelLength(engine::Time::realtimeSinceStartup(), GameState::gameStartTime);
    DBController* store = Store();
    TrackingEvents::SummaryInput in;
    in.playMode = GameState::playMode;
    in.currentLevel = GameState::currentLevel;
    in.rotateCount = GameState::rotateCount;
    in.shuffleCount = GameState::shuffleCount;
    in.blockCount = GameState::blockCount;
    in.dailyDay = GameState::dailyDay;
    in.dailyMonthIndex = GameState::dailyMonthIndex;
    if (store) {
        in.curMode = store->CUR_MODE.Get();
        in.coin = store->COIN.Get();
        in.curScoreClassic = store->CUR_SCORE_CLASSIC.Get();
        in.levelClassic = store->LEVEL_CLASSIC.Get();
    }
    const auto plan = TrackingEvents::GamePlaySummary(in, isWin, levelLength);
    if (plan.event) AnalyticsEventSender::TrackDesignEventFields(plan.event->id, plan.event->fields);
    // Done after sending. A progress event tracked later reads the cleared score, so one that
    // needs the final classic score has to come before this call.
    if (plan.clearClassicScore && store) store->CUR_SCORE_CLASSIC = 0;
    GameState::blockCount = 0;
    GameState::rotateCount = 0;
    GameState::shuffleCount = 0;
}

void Tracking::TrackingFinishEasyLevel(int level) {
    DBController* store = Store();
    if (!store) return;
    SendNamed(TrackingEvents::FinishEasyLevelEvents(level, store->GAME_DATA->GetCurrentModeIndex()));
}

void Tracking::TrackingFinish100Level(int level, int modeIndex) {
    DBController* store = Store();
    // Only level 100 itself counts; 99 and 101 both return here.
    if (level != 100 || !store) return;
    const auto& modes = store->GAME_DATA->lstGameModeDatas;
    // With three modes, indexes 0 to 2 pass, while -1 and 3 are logged and dropped before the list
    // is read.
    if (modeIndex < 0 || modeIndex >= static_cast<int>(modes.size())) {
        engine::Log::Warning("TrackingFinish100Level: no level mode " + std::to_string(modeIndex));
        return;
    }
    // The saved flag limits the report to once per mode, even across later runs.
    if (modes[modeIndex].isShoot) return;
    // Saved before sending, so a crash while sending cannot report the mode twice.
    store->GAME_DATA.Modify([modeIndex](DATA& data) { data.lstGameModeDatas[modeIndex].isShoot = true; });
    SendNamed(TrackingEvents::Finish100LevelEvents(modeIndex));
}

void Tracking::TrackUseRotate(int count) {
    // The milestone function decides whether this count is worth an event; for other counts it
    // returns no name and nothing is sent.
    SendAttribution(TrackingEvents::UseRotateMilestone(count));
}
void Tracking::TrackUseShuffle(int count) {
    SendAttribution(TrackingEvents::UseShuffleMilestone(count));
}

void Tracking::TrackingSetting(int setting) {
    AnalyticsEventSender::TrackDesignEvent(TrackingEvents::SettingEvent(setting).id);
}

void Tracking::TrackingTutorialSkip(int realStep) {
    AnalyticsEventSender::TrackDesignEvent(TrackingEvents::TutorialSkipEvent(realStep).id);
}

void Tracking::GetNameMode() {
    DBController* store = Store();
    // The result is left in modeName, not returned. Without a store the name is that of mode 0.
    modeName = TrackingEvents::LevelModeName(store ? store->CUR_MODE.Get() : 0);
}
