/*
 * Turns the win just decided into saved changes and keeps the result in one static record for the
 * running game. Book fills that record, opens a commit, applies the mode's own change, works out
 * the coins and then commits; for a level game BookLevelProgress also unlocks the next level
 * inside the same commit. Current hands out the record and Reset empties it, so Reset has to run
 * before the next game's win or Book would answer with the old one.
 */
#include "game/board/WinBooking.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "game/board/IDailyWinBooker.h"
#include "game/board/model/LevelProgression.h"
#include "game/foundation/DBController.h"
#include "game/foundation/OutcomeCommit.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/Tracking.h"

namespace {

std::optional<BookedWin>& Booked() {
    static std::optional<BookedWin> booked;
    return booked;
}

}  // namespace

const BookedWin* WinBooking::Current() {
    // The pointer leads into the static record, so it must not be kept across Reset.
    return Booked() ? &*Booked() : nullptr;
}

void WinBooking::Reset() {
    Booked().reset();
}

const BookedWin& WinBooking::Book() {
    if (Booked()) return *Booked();
    // The record exists from here on, so every early return below still counts as booked and a
    // second call does not try again.
    BookedWin& win = Booked().emplace();
    win.shownLevel = GameState::currentLevel;
    DBController* db = DBController::Instance().Get();
    if (!db) {
        engine::Log::Error("WinBooking: no data store; the win pays and unlocks nothing");
        return win;
    }
    win.levelBefore = db->LEVEL.Get();
    win.highestModeBefore = db->HIGHEST_MODE_UNLOCK;
    const auto& remote = Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
    WinCoinInput in;
    in.mode = GameState::playMode;
    in.currentLevel = GameState::currentLevel;
    in.storedLevel = db->LEVEL.Get();
    in.journeyLevel = GameState::journeyLevel;
    in.coinFirst = remote.CoinFirst();
    in.coinLast = remote.CoinLast();
    in.coinDaily = remote.CoinDaily();
    in.noAdsOwned = GameState::isNoAdsOwned;

    // Opened before the first write, so that the collection level, the daily win, the level
    // progress and the coins are saved together.
    OutcomeCommit commit(db->Store(), "The win");
    switch (GameState::playMode) {
        case PlayMode::Journey: {
            // The popup shows the collection's level before it is raised.
            const size_t index = static_cast<size_t>(std::max(0, GameState::journeyCollection));
            // A negative collection number was raised to 0 above and uses the first entry; one
            // past the end changes nothing.
            if (index < db->DB_COLLECTION->data.size()) {
                win.shownLevel = db->DB_COLLECTION->data[index].level;
                in.journeyLevel = win.shownLevel;
                db->DB_COLLECTION.Modify([index](DBCollection& c) { c.data[index].level += 1; });
                // With a stored level of 7, the popup and the coin sum use 7, while the record and
                // GameState move on to 8.
                GameState::journeyLevel = db->DB_COLLECTION->data[index].level;
            } else {
                engine::Log::Warning("WinBooking: no journey collection " +
                                     std::to_string(GameState::journeyCollection) + "; its level stays");
            }
            break;
        }
        case PlayMode::DailyMode:
            // The day is marked won before the win popup reads the month's wins.
            if (IDailyWinBooker::current)
                IDailyWinBooker::current->BookDailyWin();
            else
                engine::Log::Warning("WinBooking: no daily records; the day is not marked won");
            break;
        case PlayMode::LevelMode:
            break;
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            return win;  // an endless game is never won
    }
    // Worked out before the level progression moves LEVEL and the current level on.
    win.coins = CoinsOfWin(in);
    if (GameState::playMode == PlayMode::LevelMode) BookLevelProgress(*db);
    if (win.coins.granted > 0) db->ChangeCoins(win.coins.granted, "The win");
    // The analytics event below is sent only after the commit succeeds, and only when the coin
    // result names an item.
    if (!commit.Commit()) return win;
    if (!win.coins.itemId.empty())
        AnalyticsEventSender::TrackResourceEvent(AnalyticsEventSender::ResourceFlow::Source, "COIN",
                                                 static_cast<float>(win.coins.analyticsAmount), "Win",
                                                 win.coins.itemId);
    return win;
}

void WinBooking::BookLevelProgress(DBController& db) {
    const int highest = db.HIGHEST_MODE_UNLOCK;
    const int unlocked = db.LEVEL.Get();
    if (Tracking* tracking = Tracking::Instance().Get()) {
        tracking->TrackingFinishEasyLevel(unlocked);
        tracking->TrackingFinish100Level(unlocked, highest);
    }
    // Read after the reports: the last-level report marks the mode in the record and saves it,
    // and the copy saved back below must keep that mark.
    DATA data = db.GetData();
    // An index outside the mode list gives a first locked level of -1 below instead of reading
    // past the list.
    const int current = data.GetCurrentModeIndex();
    LevelWinState state;
    state.highestModeUnlock = highest;
    state.curMode = db.CUR_MODE.Get();
    state.unlockedLevel = unlocked;
    state.currentLevel = GameState::currentLevel;
    state.recordMode = current;
    state.firstLockedLevel =
        current >= 0 && current < static_cast<int>(data.lstGameModeDatas.size())
            ? data.lstGameModeDatas[static_cast<size_t>(current)].GetFirstOpenLevelIndex()
            : -1;
    state.modeCount = GameConst::modeCount;
    const LevelWinProgress next = ProgressAfterWin(state);

    // Unlocks a level of the record; a mode or level the record does not have is left alone.
    if (next.unlockMode >= 0 && next.unlockMode < static_cast<int>(data.lstGameModeDatas.size())) {
        auto& levels = data.lstGameModeDatas[static_cast<size_t>(next.unlockMode)].lstLevelInfos;
        // With 20 levels the valid indexes are 0 to 19, so an unlockLevel of 20 writes nothing.
        if (next.unlockLevel >= 0 && next.unlockLevel < static_cast<int>(levels.size())) {
            levels[static_cast<size_t>(next.unlockLevel)].tickBox = kTickUnlocked;
            // The tick was set on a local copy; this assignment is what carries it into the store.
            db.GAME_DATA = data;
        }
    }
    // Reads the highest mode from the store again, not the value taken before the reports.
    // Otherwise a negative curMode leaves CUR_MODE as it is.
    if (next.curModeFromStore)
        db.CUR_MODE = db.HIGHEST_MODE_UNLOCK;
    else if (next.curMode >= 0)
        db.CUR_MODE = next.curMode;
    GameState::currentLevel = next.currentLevel;
    if (next.log) engine::Log::Info(next.log);
    if (next.logMode) engine::Log::Info("Mode " + std::to_string(db.HIGHEST_MODE_UNLOCK));
}
