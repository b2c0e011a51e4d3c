/*
 * Holds the player's saved values as properties over one key-value store and brings them into a
 * usable state at start-up. The constructor binds each property to its key and default, some also
 * to a check or a callback. RunStartUp then writes missing defaults, loads, converts old progress
 * and derives the current level, in that order. GAME_DATA is the source for level progress, and
 * SetUpInGameData recomputes LEVEL and HIGHEST_MODE_UNLOCK from it.
 */
#include "game/foundation/DataStore.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "game/foundation/model/CoinRules.h"
#include "game/foundation/model/SaveBoardReader.h"

namespace data_store_detail {

std::optional<SaveBoardModel> SaveBoardFromText(const std::string& text, const std::string& key) {
    // The board's own checks (cells, tray shapes, gems) log and drop each damaged part and keep
    // the rest; only text with nothing usable in it falls back to the empty board.
    SaveBoardLoadResult r = LayoutLoader::ParseSaveBoard(text, key);
    if (r.unreadable) return std::nullopt;
    return std::move(r.board);
}

}  // namespace data_store_detail

namespace {

int64_t FirstDayOfPreviousMonth() {
    const engine::DateTime now = engine::Clock::UtcNow();
    // Going to day 1 before stepping back avoids a day the shorter month lacks: 31 March becomes 1
    // March, then 1 February. In January the step lands on 1 December of the year before.
    return engine::DateTime::FromYMD(now.Year(), now.Month(), 1).AddMonths(-1).Ticks();
}

int64_t TodayAtMidnight() {
    const int64_t ticks = engine::Clock::UtcNow().Date().Ticks();
    engine::Log::Info("======= date open app  = " + std::to_string(ticks));
    return ticks;
}

// A saved date must lie within the calendar the dates are computed in.
bool IsDateTicks(const int64_t& ticks) {
    return engine::DateTime::TryFromTicks(ticks).has_value();
}

template <class T>
auto Value(T v) {
    return [v] { return v; };
}

// A balance or a stock never lies below zero; one read so from the store counts as none.
SavedProperty<int>::Mend NotBelowZero(std::string key) {
    return [key = std::move(key)](const int& stored) -> std::optional<int> {
        // An empty result means the stored value is kept; 0 passes, while -5 is logged and becomes
        // 0.
        if (stored >= 0) return std::nullopt;
        engine::Log::Warning("Saved key \"" + key + "\" holds " + std::to_string(stored) + "; read as 0");
        return 0;
    };
}

}  // namespace

// The callbacks capture this, and the lists below hold addresses of members, so a copied or moved
// store would still refer to the old object. The date defaults are given as functions, not values,
// so the clock is read when a default is asked for.
DataStore::DataStore(engine::KeyValueStore& store)
    : store_(store),
      NUM_ROTATE_USE(*this, "NUM_ROTATE_USE", Value(0)),
      NUM_SHUFFLE_USE(*this, "NUM_SHUFFLE_USE", Value(0)),
      WATCH_REWARD_COUNT(*this, "WATCH_REWARD_COUNT", Value(0)),
      IAP_ITEM_COUNT(*this, "IAP_ITEM_COUNT", IapItemCount::Default),
      UNLOCK_DAILY(*this, "UNLOCK_DAILY", Value(false)),
      UNLOCK_CLASSIC(*this, "UNLOCK_CLASSIC", Value(false)),
      COIN(*this, "COIN", Value(100)),
      ROTATE_STOCK(*this, "ROTATE_STOCK", Value(1)),
      SUFFLE_STOCK(*this, "SUFFLE_STOCK", Value(1)),
      CUR_MODE(*this, "CUR_MODE", Value(0)),
      DAILY_GAME_PLAY_COUNT(*this, "DAILY_GAME_PLAY_COUNT", Value(0)),
      IS_SOUND(*this, "IS_SOUND", Value(true)),
      IS_VIBRATE(*this, "IS_VIBRATE", Value(true)),
      IS_SHOW_TUTORIAL(*this, "IS_SHOW_TUTORIAL", Value(false)),
      BEST_SCORE(*this, "BEST_SCORE", Value(0)),
      CUR_SCORE_CLASSIC(*this, "CUR_SCORE_CLASSIC", Value(0),
                        [this](const int& score) {
                            // The best score only rises here: with a best of 500, a score of 520
                            // replaces it and 480 does not.
                            if (BEST_SCORE.Get() < score) BEST_SCORE = score;
                        }),
      LEVEL_CLASSIC(*this, "LEVEL_CLASSIC", Value(1)),
      EXP_CURRENT_CLASSIC(*this, "EXP_CURRENT_CLASSIC", Value(0)),
      FIRST_OPEN(*this, "FIRST_OPEN", Value(true)),
      START_DATE(*this, "START_DATE", FirstDayOfPreviousMonth, {}, IsDateTicks),
      DATE_OPEN_APP(*this, "DATE_OPEN_APP", TodayAtMidnight, {}, IsDateTicks),
      DAILY_DATA(*this, "DAILY_DATA", DailyDataList::Default),
      GEM_MONTH(*this, "GEM_MONTH", GemMonth::Default),
      SAVE_BOARD(*this, "SAVE_BOARD", SaveBoardModel::Empty),
      RANDOM_OFFER_BUNDLE(*this, "RANDOM_OFFER_BUNDLE", RandomOfferBundle::Default),
      TUTO_MODE_WATCH(*this, "TUTO_MODE_WATCH", Value(TutoModeWatch{})),
      DB_COLLECTION(*this, "DB_COLLECTION", DBCollection::Default),
      IS_INTER_FIRST(*this, "IS_INTER_FIRST", Value(false)),
      IS_REWARD_FIRST(*this, "IS_REWARD_FIRST", Value(false)),
      IS_OPEN_ADS_FIRST(*this, "IS_OPEN_ADS_FIRST", Value(false)),
      IS_DAILY_OFFER(*this, "IS_DAILY_OFFER", Value(false)),
      IS_NO_ADS(*this, "IS_NO_ADS", Value(false)),
      IS_DAILY_REWARD(*this, "IS_DAILY_REWARD", Value(false)),
      LEVEL(*this, "LEVEL", Value(0)),
      GAME_DATA(*this, "DATA", DATA::Default, [this](const DATA&) { SetUpInGameData(); }),
      DAILY_REWARD_DAYS(*this, "DAILY_REWARD_DAYS", Value(DailyRewardDays{})) {
    for (SavedProperty<int>* count : {&COIN, &ROTATE_STOCK, &SUFFLE_STOCK})
        count->SetMend(NotBelowZero(count->Key()));
    // RunStartUp writes a default for each of these whose key is absent. LEVEL is not listed, as
    // SetUpInGameData derives it, and DAILY_REWARD_DAYS is handled apart.
    registration_ = {&NUM_ROTATE_USE,
                     &NUM_SHUFFLE_USE,
                     &WATCH_REWARD_COUNT,
                     &IAP_ITEM_COUNT,
                     &UNLOCK_DAILY,
                     &UNLOCK_CLASSIC,
                     &COIN,
                     &ROTATE_STOCK,
                     &SUFFLE_STOCK,
                     &CUR_MODE,
                     &DAILY_GAME_PLAY_COUNT,
                     &IS_SOUND,
                     &IS_VIBRATE,
                     &IS_SHOW_TUTORIAL,
                     &CUR_SCORE_CLASSIC,
                     &LEVEL_CLASSIC,
                     &EXP_CURRENT_CLASSIC,
                     &BEST_SCORE,
                     &FIRST_OPEN,
                     &START_DATE,
                     &DATE_OPEN_APP,
                     &DAILY_DATA,
                     &GEM_MONTH,
                     &SAVE_BOARD,
                     &RANDOM_OFFER_BUNDLE,
                     &TUTO_MODE_WATCH,
                     &DB_COLLECTION,
                     &IS_INTER_FIRST,
                     &IS_REWARD_FIRST,
                     &IS_OPEN_ADS_FIRST,
                     &IS_DAILY_OFFER,
                     &IS_NO_ADS,
                     &IS_DAILY_REWARD,
                     &GAME_DATA};
    loading_ = {&RANDOM_OFFER_BUNDLE,
                &COIN,
                &LEVEL_CLASSIC,
                &EXP_CURRENT_CLASSIC,
                &ROTATE_STOCK,
                &SUFFLE_STOCK,
                &IS_SOUND,
                &IS_VIBRATE,
                &IS_SHOW_TUTORIAL,
                &CUR_SCORE_CLASSIC,
                &BEST_SCORE,
                &START_DATE,
                &DAILY_DATA,
                &FIRST_OPEN,
                &DATE_OPEN_APP,
                &GEM_MONTH,
                &SAVE_BOARD,
                &DAILY_GAME_PLAY_COUNT,
                &UNLOCK_DAILY,
                &UNLOCK_CLASSIC,
                &TUTO_MODE_WATCH,
                &DB_COLLECTION,
                &NUM_ROTATE_USE,
                &NUM_SHUFFLE_USE,
                &WATCH_REWARD_COUNT,
                &IAP_ITEM_COUNT,
                &IS_DAILY_REWARD,
                &IS_DAILY_OFFER,
                &IS_NO_ADS,
                &CUR_MODE,
                &GAME_DATA};
}

void DataStore::RunStartUp() {
    // Defaults go in first, for missing keys only, so existing saves are untouched and the loads
    // below find a value.
    for (SavedSlot* slot : registration_)
        if (!store_.HasKey(slot->Key())) slot->SetDefault();
    for (SavedSlot* slot : loading_) slot->Load();
    // Must sit between the loads and SetUpInGameData: it edits the loaded GAME_DATA and reads
    // LEVEL, which SetUpInGameData overwrites.
    UpgradeOldProgress();
    SetUpInGameData();
    // No default is written for this key, so it is loaded only when a save already has it.
    if (store_.HasKey(DAILY_REWARD_DAYS.Key())) DAILY_REWARD_DAYS.Load();
}

void DataStore::UpgradeOldProgress() {
    if (!store_.HasKey(kOldProgressKey)) return;
    const std::string what = std::string("Saved \"") + kOldProgressKey + "\" = ";
    // The older layout kept one number: how many level modes were done. Modes below it are done,
    // the mode at it is the one in progress.
    const std::optional<int> stored = ReadStored<int>(kOldProgressKey);
    // Works on a copy and assigns it once at the end, so GAME_DATA never holds half-ticked modes.
    DATA data = GAME_DATA.Get();
    auto& modes = data.lstGameModeDatas;
    const int modeCount = static_cast<int>(modes.size());
    if (!stored) {
        engine::Log::Error(std::string("Saved \"") + kOldProgressKey +
                           "\" is not a whole number; level progress left as it is");
    } else if (*stored < 0) {
        engine::Log::Warning(what + std::to_string(*stored) + " is negative; level progress left as it is");
    } else {
        const int count = *stored;
        // A count past the last mode still means every mode is done; it must not be cut down to
        // the last mode, which would then keep only its first levels.
        if (count > modeCount)
            engine::Log::Warning(what + std::to_string(count) +
                                 " is past the last level mode; every mode taken as done");
        // With a count of 2, five modes and LEVEL at 3, modes 0 and 1 are ticked in full, mode 2
        // gets at most its first 3 levels and the rest stay as they were. When count equals the
        // number of modes, no mode is in progress.
        for (int i = 0; i <= count && i < modeCount; ++i) {
            auto& levels = modes[static_cast<size_t>(i)].lstLevelInfos;
            // The mode in progress was open, so its first level is reached whatever LEVEL says
            // (LEVEL is 0 here when the progress record was already saved).
            const size_t ticked =
                i < count ? levels.size() : std::min(levels.size(), size_t(std::max(1, LEVEL.Get())));
            for (size_t n = 0; n < ticked; ++n) levels[n].tickBox = kTickUnlocked;
        }
    }
    GAME_DATA = data;
    // Deleted last, and for unusable values too: the progress is assigned before its only source
    // goes, and the conversion is not tried again at the next start.
    store_.DeleteKey(kOldProgressKey);
}

void DataStore::SetUpInGameData() {
    const DATA& data = GAME_DATA.Get();
    const int index = data.GetCurrentModeIndex();
    // An index past the last mode would read outside the list, so LEVEL falls back to 0, while
    // HIGHEST_MODE_UNLOCK below takes the index unchanged.
    LEVEL = index < static_cast<int>(data.lstGameModeDatas.size())
                ? data.lstGameModeDatas[index].GetFirstOpenLevelIndex()
                : 0;
    HIGHEST_MODE_UNLOCK = index;
}

DATA DataStore::GetData() {
    // The stored record wins over the one in memory; the result is the caller's own, and changing
    // it alters neither.
    if (std::optional<DATA> stored = LoadDataByKey<DATA>(GAME_DATA.Key())) return std::move(*stored);
    return GAME_DATA.Get();
}

int DataStore::ChangeCoins(long long change, const std::string& source) {
    const int before = COIN.Get();
    // The change is a long long, so a request beyond int reaches CoinsAfter whole. The clamped
    // flag only decides on the warning: the resulting value is both stored and returned, so the
    // caller gets the new balance rather than the amount applied.
    const CoinStep step = CoinsAfter(before, change);
    if (step.clamped)
        engine::Log::Warning(source + ": a coin change of " + std::to_string(change) + " on " +
                             std::to_string(before) + " leaves the balance's range; it is kept at " +
                             std::to_string(step.value));
    COIN = step.value;
    return step.value;
}
