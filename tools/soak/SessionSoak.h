// Plays whole sessions headless through the real scenes and popups: from the home scene a game is
// started (a level, an older level again, a classic game, a daily game from the calendar or a
// journey level), played by a greedy bot through the pieces' own touch handlers (now and then it
// shuffles the tray with the booster, paying with stock, coins or a rewarded ad, or restarts the
// game from the settings), and its win or fail popup is followed to its buttons: next, replay or
// home, chosen by the bot's seeded random source, until the session goes home. Ads are on, and
// the local ad stand-in fails some displays. Counted: a popup or a screen that does not come
// within 30 s of game time (stuck), logged failures (exceptions), and the coin ledger.
//
// The coin ledger (CoinLedger.h) comes from the store: every outcome says what the rules pay it
// (a win by its mode and whether the level was new, the gems a classic move clears, a chest, a
// booster, a purchase, the daily reward, all with the no-ads ratio where the rules apply it) and
// is held against the change of COIN in prefs.db since the last check. A won daily day must be in
// the saved calendar, and the daily reward must never open twice on one day.
//
// Each session is a launch on a test clock that moves on by hours, across midnight (once in a
// game), month ends and a year end, and now and then on a trip ahead or back and home again.
// Some stretches of sessions own no-ads. Some sessions first visit the shop from home (boosters
// for coins, coin packs and bundles through the store, whose outcomes the soak's services.json
// scripts: paid, cancelled, declined, all after a delay), and the daily offer is bought or declined
// when a game shows it.
//
// Some sessions are a new player's: a fresh data folder each, the remote's guided game on, a level
// chosen from home; the guided first game is played through (or skipped) and must end in the game,
// whose game is then played to its end.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/board/BoardController.h"
#include "game/board/RotateController.h"
#include "game/board/SpawnerController.h"
#include "game/board/model/BoardRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DailyLevelState.h"
#include "game/modes/model/ModeRules.h"
#include "game/services/GameAnalyticController.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/PopUpCompleteClassicReward.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpFail.h"
#include "game/ui/PopUpReward.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "game/ui/RealTimeCalendar.h"
#include "game/ui/ScreenController.h"
#include "game/ui/model/DailyRewardRule.h"
#include "game/ui/model/ShopRules.h"
#include "tools/soak/ClassicSoak.h"
#include "tools/soak/CoinLedger.h"
#include "tools/soak/GoalTutorial.h"
#include "tools/soak/GuidedBot.h"
#include "tools/soak/HomeTaps.h"
#include "tools/soak/ShopBot.h"
#include "tools/soak/SoakBot.h"
#include "tools/soak/SoakServices.h"

namespace soak {

struct SessionOptions {
    int sessions = 10;
    uint64_t seed = 1;
    std::string dataDir;  // empty: a fresh folder of the run's own
    float dt = 0.25f;
    int maxMoves = 3000;            // per game
    int maxGamesPerSession = 4;     // a session that has not gone home by then goes home
    float limitSeconds = 30.f;      // the longest wait for a popup or a screen, in game time
    int guidedSessions = -1;        // of `sessions`, a new player's each; -1: one in ten from five on
    float guidedDt = 1.f / 30.f;    // the guided game's frames: its hand and buttons move in tweens
    float guidedLimit = 120.f;      // game time for the guided game to reach the game
    int shopOneIn = 3;              // a returning player's session visits the shop one time in N
    int skipOneIn = 3;              // every Nth new player presses Skip, at a step of the bot's choice
    int replayOneIn = 2;            // every Nth new player replays the lesson from home's settings
    int shuffleOneIn = 40;          // before a move, the tray is shuffled with the booster one time in N
    int newPlayerShuffleOneIn = 4;  // the same for a new player, whose few coins soon call for the ad
    int rotateOneIn = 30;           // before a move, a piece is turned with the rotation booster and placed
    int restartOneIn = 8;           // one game in N is restarted from the settings after a few moves
    int noAdsEvery = 50;            // returning sessions alternate stretches of N without and with no-ads
    int tripEvery = 29;             // every Nth launch has the clock weeks ahead or days back
    int midnightEvery = 7;          // every Nth launch comes just before midnight, which passes in a game

    int GuidedCount() const {
        if (guidedSessions >= 0) return std::min(guidedSessions, sessions);
        return sessions >= 5 ? std::max(1, sessions / 10) : 0;
    }
};

struct SessionSummary {
    int sessions = 0;
    int stuck = 0;
    int exceptions = 0;
    int games = 0;
    int wins = 0;
    int fails = 0;
    int interstitials = 0;
    long coinsGranted = 0;  // paid by games and purchases
    long coinsSpent = 0;    // boosters bought with coins
    long coinsFound = 0;    // the change of COIN in prefs.db over the run
    ShopLedger shop;
    int guided = 0;
    int guidedFinished = 0;
    int guidedSkipped = 0;
    int guidedReplays = 0;  // lessons replayed from the settings, back home after
    int dailyRewards = 0;   // daily reward popups met at home
    int dailyRewardsClaimed = 0;
    int dailyGames = 0;
    int journeyGames = 0;
    int olderLevels = 0;  // level games of a level already won
    int restarts = 0;     // games restarted from the settings
    int shuffles = 0;     // tray shuffles with the booster
    int shuffleAds = 0;   // of which offered a rewarded ad
    int rotations = 0;    // turned pieces placed with the rotation booster
    int rotateAds = 0;    // rotation boosters armed through a rewarded ad
    int noAdsSessions = 0;
    int midnights = 0;   // games the clock crossed midnight in
    int clockTrips = 0;  // launches with the clock ahead or back of the real day
    int ledgerChecks = 0;
    int ledgerMismatches = 0;  // outcomes whose coins (or saved day) differ from the rules
    std::vector<std::string> ledgerReports;
    bool CoinsAddUp() const { return coinsGranted - coinsSpent == coinsFound; }
    void Add(const CoinLedger& ledger) {
        ledgerChecks += ledger.Checks();
        ledgerMismatches += ledger.Mismatches();
        for (const std::string& r : ledger.Reports())
            if (ledgerReports.size() < 12) ledgerReports.push_back(r);
    }
    bool ok() const {
        return stuck == 0 && exceptions == 0 && shop.mismatches == 0 && ledgerMismatches == 0 && CoinsAddUp();
    }
    std::string Line() const {
        char buf[1024];
        std::snprintf(buf, sizeof buf,
                      "sessions=%d stuck=%d exceptions=%d games=%d wins=%d fails=%d interstitials=%d "
                      "coins_granted=%ld coins_spent=%ld coins_found=%ld shop_visits=%d boosters=%d "
                      "purchases_paid=%d purchases_cancelled=%d purchases_failed=%d offers_bought=%d "
                      "offers_declined=%d impatient_taps=%d shop_mismatches=%d guided=%d "
                      "guided_finished=%d guided_skipped=%d guided_replays=%d daily_rewards=%d "
                      "daily_rewards_claimed=%d daily_games=%d journey_games=%d older_levels=%d "
                      "restarts=%d shuffles=%d shuffle_ads=%d rotations=%d rotate_ads=%d no_ads_sessions=%d "
                      "midnights=%d "
                      "clock_trips=%d ledger_checks=%d ledger_mismatches=%d",
                      sessions, stuck, exceptions, games, wins, fails, interstitials, coinsGranted,
                      coinsSpent, coinsFound, shop.visits, shop.boosters, shop.paid, shop.cancelled,
                      shop.failed, shop.offersBought, shop.offersDeclined, shop.impatientTaps,
                      shop.mismatches, guided, guidedFinished, guidedSkipped, guidedReplays, dailyRewards,
                      dailyRewardsClaimed, dailyGames, journeyGames, olderLevels, restarts, shuffles,
                      shuffleAds, rotations, rotateAds, noAdsSessions, midnights, clockTrips, ledgerChecks,
                      ledgerMismatches);
        return buf;
    }
};

// Ads on with frequent interstitials, and a quarter of the displays failing. The store answers
// each purchase after a second and a half, in turn: paid, cancelled, paid, declined, cancelled.
inline const char* kSessionServices = R"({
  "adMediation": { "interstitialAdUnitId": "local-interstitial", "rewardAdUnitId": "local-rewarded",
                   "bannerAdUnitId": "local-banner", "initDelay": 0.2 },
  "simulation": { "default": { "fillRate": 1.0, "loadDelay": 0.5, "displayFailRate": 0.25,
                               "showSeconds": 3.0 } },
  "consent": { "status": "not_required" },
  "store": { "outcomes": ["success", "cancel", "success", "failure", "cancel"], "delay": 1.5 }
})";
inline const char* kSessionRemote = R"({ "turn_on_ads": "true", "inter_end": "1", "restart_1 ": "1",
  "lv_on_inter": "1" })";
// A new player's remote: the same, with the guided first game on.
inline const char* kGuidedRemote = R"({ "turn_on_ads": "true", "inter_end": "1", "restart_1 ": "1",
  "lv_on_inter": "1", "tutorial_on": "true" })";

class SessionSoak {
public:
    explicit SessionSoak(SessionOptions options)
        : options_(std::move(options)), bot_(options_.seed * 2654435761u + 29u) {}

    SessionSummary Run() {
        SessionSummary summary;
        FailureCounter failures;
        engine::Audio::Init(std::make_unique<engine::NullAudioDevice>());
        const int guided = options_.GuidedCount();
        RunSessions(summary, options_.sessions - guided);
        for (int g = 0; g < guided; ++g) RunNewPlayer(summary, g);
        engine::Audio::Shutdown();
        summary.exceptions = failures.count;
        firstFailure_ = failures.first;
        return summary;
    }

    const std::string& FirstFailure() const { return firstFailure_; }
    const std::vector<std::string>& StuckReports() const { return stuckReports_; }

private:
    // The returning player's sessions, all on one data folder, with the coin ledger.
    void RunSessions(SessionSummary& summary, int sessions) {
        {
            const std::filesystem::path folder = PrepareFolder();
            SoakServices services(folder.string());
            {
                engine::Harness h(1080, 1920);
                services.Attach(h.engine());
                engine::DataFolder::SetOverride(services.Folder());
                engine::PlayerPrefs::OpenDefault(services.Folder());
                engine::Random::Seed(options_.seed);
                PrepareWorld(h);
                h_ = &h;
                clock_ = engine::DateTime::FromYMD(2026, 12, 30, 20, 0);
                engine::Clock::SetUtcNowForTests(clock_);
                shop_ = std::make_unique<ShopBot>(
                    h, options_.dt, options_.limitSeconds, bot_,
                    ScriptedOutcomes(services.Local().Settings().store.outcomes), &coins_);
                if (!h.LoadScene("Main")) {
                    engine::Log::Error("Soak: the home scene failed to load");
                } else {
                    // The first launch's daily reward opens before the ledger does; it is answered
                    // in the first session.
                    Settle(1.f);
                    // A returning player has had the guided first game (the home buttons would
                    // start it otherwise); new players play it in their own sessions.
                    if (DBController* db = DBController::Instance().Get()) db->IS_SHOW_TUTORIAL = true;
                    startCoins_ = Coins();
                    coins_.Open();
                    ledger_ = &coins_;
                    for (int s = 0; s < sessions; ++s) {
                        PlaySession(summary, s);
                        summary.sessions += 1;
                    }
                    coins_.Check("the end of the run");
                }
                summary.shop = shop_->Ledger();
                summary.coinsGranted = coins_.Granted();
                summary.coinsSpent = coins_.Spent();
                summary.interstitials = interstitials_;
                summary.Add(coins_);
                shop_.reset();
                ledger_ = nullptr;
                h_ = nullptr;
                GameState::isNoAdsOwned = false;
                engine::Clock::SetUtcNowForTests(std::nullopt);
                engine::PlayerPrefs::SetStore(nullptr);
            }
            // What the next start would find.
            if (auto store = engine::SqliteKeyValueStore::Open(services.Folder() / "prefs.db"))
                summary.coinsFound = static_cast<long>(store->GetInt("COIN", 0)) - startCoins_;
            else
                engine::Log::Error("Soak: prefs.db could not be opened after the run");
        }
        if (!ownedFolder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(ownedFolder_, ec);
        }
    }

    // A new player's session on a fresh folder of its own: home, a level chosen, the guided
    // first game played through or skipped, then its game to the end and home.
    void RunNewPlayer(SessionSummary& summary, int index) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("tessera-new-player-" + std::to_string(::getpid()) + "-" + std::to_string(index));
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        std::ofstream(folder / "services.json") << kSessionServices;
        std::ofstream(folder / "remote_config.json") << kGuidedRemote;
        summary.sessions += 1;
        summary.guided += 1;
        {
            SoakServices services(folder.string());
            engine::Harness h(1080, 1920);
            services.Attach(h.engine());
            engine::DataFolder::SetOverride(services.Folder());
            engine::PlayerPrefs::OpenDefault(services.Folder());
            engine::Random::Seed(options_.seed + 7919u * static_cast<uint64_t>(index + 1));
            PrepareWorld(h);
            engine::EventSystem::current().Reset();
            h_ = &h;
            CoinLedger coins;
            ledger_ = &coins;
            PlayNewPlayer(summary, index);
            coins.Check("the end of a new player's session");
            summary.Add(coins);
            ledger_ = nullptr;
            h_ = nullptr;
            engine::PlayerPrefs::SetStore(nullptr);
        }
        std::filesystem::remove_all(folder, ec);
    }

    void PlayNewPlayer(SessionSummary& summary, int index) {
        if (!h_->LoadScene("Main")) {
            engine::Log::Error("Soak: the home scene failed to load for a new player");
            return;
        }
        if (!WaitFor([this] { return AtHome(); }, "a new player's home did not open", summary)) return;
        Settle(1.f);
        ledger_->Open();
        if (!AnswerDailyReward(summary)) return;
        // The level map's play button, a new player's first tap on play.
        if (!PlayOnLevelMap()) {
            WaitFor([] { return false; }, "no level map at a new player's home", summary);
            return;
        }
        if (!WaitFor(
                [] {
                    SceneController* scenes = Scenes();
                    return scenes && !scenes->IsChanging() && scenes->CurrentScene() == SceneName::Tutorial;
                },
                "a new player's first level did not open the guided game", summary))
            return;
        const bool skips = options_.skipOneIn > 0 && index % options_.skipOneIn == options_.skipOneIn - 1;
        const int skipAt = skips ? bot_.RangeInt(0, 5) : -1;
        GuidedBot guide(*h_, options_.guidedDt, bot_);
        std::string why;
        const GuidedEnd end = guide.Play(skipAt, options_.guidedLimit, why);
        if (end == GuidedEnd::Stuck) {
            WaitFor([] { return false; }, why, summary);
            return;
        }
        (end == GuidedEnd::Skipped ? summary.guidedSkipped : summary.guidedFinished) += 1;
        DBController* db = DBController::Instance().Get();
        if (!db || !db->IS_SHOW_TUTORIAL.Get()) {
            WaitFor([] { return false; }, "the guided game ended without being marked seen", summary);
            return;
        }
        if (!WaitFor([this] { return NewGameReady({}); }, "the game after the guided game did not open",
                     summary))
            return;
        summary.games += 1;
        if (!PlayToTheEnd(summary)) return;
        if (FollowPopUp(summary, false) != Next::Home) return;
        if (options_.replayOneIn > 0 && index % options_.replayOneIn == 0) ReplayFromSettings(summary);
    }

    // Home's settings popup, its tutorial button, the lesson once more (played through), and home.
    void ReplayFromSettings(SessionSummary& summary) {
        PopUpController* popUps = ScenePopUps();
        PopUpSetting* setting = popUps ? popUps->popUpSetting.Get() : nullptr;
        if (!setting || !setting->btnTutorial) {
            WaitFor([] { return false; }, "no tutorial button in home's settings", summary);
            return;
        }
        popUps->ShowSetting();
        if (!WaitFor([setting] { return setting->IsOpen(); }, "home's settings did not open", summary))
            return;
        Settle(1.f);
        setting->btnTutorial->Press();
        if (!WaitFor(
                [] {
                    SceneController* scenes = Scenes();
                    return scenes && !scenes->IsChanging() && scenes->CurrentScene() == SceneName::Tutorial;
                },
                "the settings' tutorial button did not open the guided game", summary))
            return;
        GuidedBot guide(*h_, options_.guidedDt, bot_);
        std::string why;
        if (guide.Play(-1, options_.guidedLimit, why, SceneName::Main) == GuidedEnd::Stuck) {
            WaitFor([] { return false; }, "replay: " + why, summary);
            return;
        }
        summary.guidedReplays += 1;
        WaitFor([this] { return AtHome(); }, "home did not settle after the replay", summary);
    }

    // The data folder with ads switched on, unless it already says otherwise.
    std::filesystem::path PrepareFolder() {
        std::filesystem::path folder = options_.dataDir;
        if (folder.empty()) {
            static int runs = 0;
            folder = std::filesystem::temp_directory_path() /
                     ("tessera-sessions-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
            std::filesystem::remove_all(folder);
            ownedFolder_ = folder;
        }
        std::filesystem::create_directories(folder);
        if (!std::filesystem::exists(folder / "services.json"))
            std::ofstream(folder / "services.json") << kSessionServices;
        if (!std::filesystem::exists(folder / "remote_config.json"))
            std::ofstream(folder / "remote_config.json") << kSessionRemote;
        return folder;
    }

    static long Coins() { return CoinLedger::Stored(); }
    static SceneController* Scenes() { return engine::FindObjectOfType<SceneController>(true); }
    void Settle(float seconds) { h_->RunFor(seconds, options_.dt); }

    // Steps until `done` holds; false (and counted as stuck) after the limit.
    bool WaitFor(const std::function<bool()>& done, const std::string& what, SessionSummary& summary) {
        if (h_->RunUntil(done, options_.limitSeconds, options_.dt)) return true;
        summary.stuck += 1;
        stuckReports_.push_back(what);
        engine::Log::Warning("Soak: stuck: " + what);
        return false;
    }

    // The daily reward a new day opens over home: claimed through the rewarded ad or declined.
    // An ad that fails or is closed early leaves it open, so a claim falls back to no-thanks. It
    // must never open twice on one day, and a claim pays the daily reward's coins, no ratio.
    bool AnswerDailyReward(SessionSummary& summary) {
        PopUpController* popUps = ScenePopUps();
        PopupDailyReward* reward = popUps ? popUps->popupDailyReward.Get() : nullptr;
        if (!reward || !reward->IsOpen()) return true;
        summary.dailyRewards += 1;
        if (ledger_) {
            const engine::DateTime now = engine::Clock::UtcNow();
            if (!ledger_->FirstOpeningOn(DailyRewardDayOf(now.Ticks())))
                ledger_->Report("the daily reward opened a second time on " + now.Date().ToIsoString());
        }
        if (bot_.RangeInt(0, 2) == 0 && reward->btnClaim) {
            Settle(1.f);
            reward->btnClaim->Press();
            if (h_->RunUntil([reward] { return !reward->IsOpen(); }, 10.f, options_.dt)) {
                summary.dailyRewardsClaimed += 1;
                if (ledger_) {
                    ledger_->Expect("daily reward", GameConst::dailyRewardCoin);
                    ledger_->Check("the daily reward");
                }
                return WaitFor([this] { return AtHome(); }, "home did not settle after the daily reward",
                               summary);
            }
        }
        if (!WaitFor([reward] { return reward->gobjNoThanks && reward->gobjNoThanks->activeInHierarchy(); },
                     "the daily reward's no-thanks never showed", summary))
            return false;
        reward->btnClose->Press();
        const bool closed =
            WaitFor([reward] { return !reward->IsOpen(); }, "the daily reward did not close", summary);
        if (ledger_) ledger_->Check("the daily reward declined");
        return closed;
    }

    bool AtHome() {
        SceneController* scenes = Scenes();
        return scenes && !scenes->IsChanging() && scenes->CurrentScene() == SceneName::Main &&
               engine::FindObjectOfType<BoardController>() == nullptr;
    }
    bool NewGameReady(const engine::Ref<BoardController>& before) {
        SceneController* scenes = Scenes();
        BoardController* board = SceneBoard();
        return board && engine::Ref<BoardController>(board) != before && scenes && !scenes->IsChanging() &&
               SceneSpawner() != nullptr;
    }

    // From home into a game, as a home screen starts one: a level (the newest, or now and then
    // one already won), a classic game, a daily game from the calendar or a journey level.
    bool StartGame(SessionSummary& summary) {
        const int kind = bot_.RangeInt(0, 10);
        GameConst::isRotateMode = false;
        SceneController* scenes = Scenes();
        if (!scenes) return WaitFor([] { return false; }, "no scene controller at home", summary);
        DBController* db = DBController::Instance().Get();
        if (kind >= 6 && kind <= 7 && db && db->UNLOCK_DAILY.Get()) {
            if (std::string why; StartDailyFromTheCalendar(why)) {
                summary.dailyGames += 1;
                return WaitFor([this] { return NewGameReady({}); }, "the daily game did not open", summary);
            } else if (!why.empty()) {
                return WaitFor([] { return false; }, why, summary);
            }
        }
        if (kind >= 8 && db && !db->DB_COLLECTION->data.empty()) {
            const int collection = bot_.RangeInt(0, static_cast<int>(db->DB_COLLECTION->data.size()));
            const int stored = db->DB_COLLECTION->data[static_cast<size_t>(collection)].level;
            if (!mode_rules::JourneyFinished(stored)) {
                GameState::playMode = PlayMode::Journey;
                GameState::journeyCollection = collection;
                GameState::journeyLevel = mode_rules::ClampJourneyLevel(stored);
                summary.journeyGames += 1;
                scenes->ChangeScene(SceneName::GamePlay);
                return WaitFor([this] { return NewGameReady({}); }, "the journey game did not open", summary);
            }
        }
        if (kind <= 3 || kind >= 6) {
            GameState::playMode = PlayMode::LevelMode;
            const int newest = db ? std::max(1, db->LEVEL.Get()) : 1;
            GameState::currentLevel = newest;
            if (kind == 3 && newest > 1) {
                GameState::currentLevel = bot_.RangeInt(1, newest);
                summary.olderLevels += 1;
            }
        } else {
            GameState::playMode = PlayMode::ClassicNew;
        }
        scenes->ChangeScene(SceneName::GamePlay);
        return WaitFor([this] { return NewGameReady({}); }, "the game screen did not open from home",
                       summary);
    }

    // Home's daily button, a day of the calendar that can be played (today when it is still open,
    // else another open day of this month or the month before), and the screen's play button.
    // False with `why` empty when no day can be played.
    bool StartDailyFromTheCalendar(std::string& why) {
        ScreenController* screens = engine::FindObjectOfType<ScreenController>(true);
        if (!screens) {
            why = "no screen controller at home";
            return false;
        }
        screens->OnDailyClick();
        DailyScreen* daily = nullptr;
        if (!h_->RunUntil(
                [&daily] {
                    daily = engine::FindObjectOfType<DailyScreen>(true);
                    return daily && daily->GobjPanel() && daily->GobjPanel()->activeInHierarchy() &&
                           daily->calendar && daily->calendar->ChosenCell() >= 0;
                },
                options_.limitSeconds, options_.dt)) {
            why = "the daily screen did not open from home";
            return false;
        }
        Settle(1.f);
        RealTimeCalendar& calendar = *daily->calendar;
        auto pick = [&calendar]() -> int {
            const daily::MonthView& v = calendar.View();
            if (daily::CanPlay(v, calendar.ChosenCell())) return calendar.ChosenCell();
            for (int k = 0; k < daily::kCells; ++k)
                if (daily::CanPlay(v, k)) return k;
            return -1;
        };
        int cell = pick();
        if (cell < 0 && calendar.View().prevEnabled) {
            calendar.SwitchMonth(0);
            Settle(0.5f);
            cell = pick();
        }
        if (cell < 0) {
            screens->OnBackToMainClick();
            Settle(1.f);
            return false;
        }
        calendar.OnDatePressed(cell);
        dailyDay_ = calendar.View().cells[static_cast<size_t>(cell)];
        screens->OnPlayClick();
        return true;
    }

    // What the game just started is, for the rules of its win.
    void OnGameStarted() {
        DBController* db = DBController::Instance().Get();
        game_.mode = GameState::playMode;
        game_.level = GameState::currentLevel;
        game_.newLevel = db && GameState::currentLevel == db->LEVEL.Get();
        game_.dailyDataIndex = DailyLevelState::dailyDataIndex;
    }

    // The coins a win of the game started pays by the rules.
    long WinCoins(std::string& what) const {
        const auto& remote = Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
        long base = 0;
        switch (game_.mode) {
            case PlayMode::LevelMode:
                base = game_.newLevel ? remote.CoinFirst() : remote.CoinLast();
                what = std::string("win of level ") + std::to_string(game_.level) +
                       (game_.newLevel ? " (first win)" : " (won before)");
                break;
            case PlayMode::DailyMode:
                base = remote.CoinDaily();
                what = "daily win";
                break;
            case PlayMode::Journey:
                base = 2L * remote.CoinFirst();
                what = "journey win";
                break;
            case PlayMode::ClassicContinue:
            case PlayMode::ClassicNew:
                what = "classic game";
                return 0;
        }
        if (GameState::isNoAdsOwned) what += " with no-ads";
        return GameConst::ApplyNoAdsRatio(static_cast<int>(base), GameState::isNoAdsOwned);
    }

    // A daily win must be in the saved calendar, as the next start reads it.
    void CheckDailyDaySaved() {
        const std::string text = engine::PlayerPrefs::Store().GetString("DAILY_DATA", "");
        bool solved = false;
        try {
            const DailyDataList saved = RecordFromJsonText<DailyDataList>(text, "DAILY_DATA");
            const size_t i = static_cast<size_t>(std::max(0, game_.dailyDataIndex));
            solved = i < saved.lstDailyDatas.size() && saved.lstDailyDatas[i].IsFinished;
        } catch (const RecordFormatError&) {
        }
        if (!solved)
            ledger_->Report("the daily win of day " + std::to_string(dailyDay_.day) +
                            " is not in the saved calendar (entry " + std::to_string(game_.dailyDataIndex) +
                            ")");
    }

    // Plays the game on screen to its end. False when it got stuck. Every move's coins are
    // foreseen (the gems a classic move clears pay by the rules) and checked against the store
    // before the next one, with a chest's reward and a booster's price; the last move's coins are
    // checked with the end of the game.
    bool PlayToTheEnd(SessionSummary& summary) {
        OnGameStarted();
        Settle(1.f);
        if (!CloseGoalTutorial(*h_, options_.dt, options_.limitSeconds))
            return WaitFor([] { return false; }, "the goal tutorial did not close", summary);
        const int restartAt =
            ledger_ && options_.restartOneIn > 0 && bot_.RangeInt(0, options_.restartOneIn) == 0
                ? bot_.RangeInt(2, 12)
                : -1;
        int idle = 0, placed = 0;
        for (int made = 0; made < options_.maxMoves; ++made) {
            BoardController* board = SceneBoard();
            SpawnerController* spawner = SceneSpawner();
            if (!board || !spawner) break;
            if (board->IsGameOver()) return true;
            CloseChestReward();
            if (!Disarmed(summary)) return false;
            if (ledger_) ledger_->Check("moves of a " + std::string(PlayModeName(game_.mode)) + " game");
            // The daily offer opens once the level's goal preview is off.
            if (std::string why; shop_ && !shop_->AnswerDailyOffer(why))
                return WaitFor([] { return false; }, why, summary);
            if (made == restartAt) {
                if (!RestartFromTheSettings(summary)) return false;
                continue;
            }
            const int shuffleOneIn =
                ledger_ == &coins_ ? options_.shuffleOneIn : options_.newPlayerShuffleOneIn;
            if (ledger_ && shuffleOneIn > 0 && bot_.RangeInt(0, shuffleOneIn) == 0) {
                // A new player taps it again and again: stock, then coins, then the rewarded ad.
                const int taps = ledger_ == &coins_ ? 1 : bot_.RangeInt(1, 6);
                for (int t = 0; t < taps; ++t) {
                    SpawnerController* now = SceneSpawner();
                    if (!now || (SceneBoard() && SceneBoard()->IsGameOver())) break;
                    if (!ShuffleWithTheBooster(*now, summary)) return false;
                }
                continue;
            }
            if (ledger_ && options_.rotateOneIn > 0 && bot_.RangeInt(0, options_.rotateOneIn) == 0) {
                if (!RotateWithTheBooster(summary)) return false;
                continue;
            }
            const std::vector<BotMove> best = GreedyMoves(*board, *spawner);
            if (best.empty()) {
                ++idle;
                Settle(1.f);
                continue;
            }
            const BotMove move = best[static_cast<size_t>(bot_.RangeInt(0, static_cast<int>(best.size())))];
            const BoardModel before = board->Model();
            const long gemCoins = ForeseeGemCoins(*board, *spawner, move);
            const bool classic = IsClassicMode(GameState::playMode);
            DragOntoSlot(*h_, options_.dt, move, *board, *spawner);
            Settle(1.25f);
            if (BoardController* now = SceneBoard(); now && !(now->Model().Bits() == before.Bits())) ++placed;
            if (ledger_ && gemCoins > 0) {
                // A piece the drag did not put down pays nothing.
                BoardController* now = SceneBoard();
                if (classic && now && !(now->Model().Bits() == before.Bits()))
                    ledger_->Expect("gems cleared by a classic move", gemCoins);
            }
        }
        return WaitFor([] { return SceneBoard() && SceneBoard()->IsGameOver(); },
                       "a " + PlayModeName(game_.mode) + " game that never ended (" + std::to_string(idle) +
                           " turns without a move for the bot, " + std::to_string(placed) +
                           " pieces placed, level " + std::to_string(GameState::journeyLevel) +
                           " of collection " + std::to_string(GameState::journeyCollection) + ")",
                       summary);
    }

    // The coins the gems of a classic move pay: gems cleared × "coin_add" × lines, with the no-ads
    // ratio. Nothing outside the classic modes.
    static long ForeseeGemCoins(BoardController& board, SpawnerController& spawner, const BotMove& move) {
        if (!IsClassicMode(GameState::playMode)) return 0;
        ShapeSpawnByData* view = spawner.LstShape()[static_cast<size_t>(move.trayIndex)].Get();
        if (!view || !view->GetShapeData()) return 0;
        BoardModel after = board.Model();
        if (!after.Fits(*view->GetShapeData(), move.row, move.col)) return 0;
        const MoveResult r = after.Place(*view->GetShapeData(), move.row, move.col, view->LstGemOnCoors(),
                                         GemTypeFromInt(view->GemType()));
        const long coins = static_cast<long>(r.clear.collected) *
                           Kel::Analytic::GameAnalyticController::RemoteOrDefaults().CoinAddClearGem() *
                           r.lines;
        return coins > 0 ? GameConst::ApplyNoAdsRatio(static_cast<int>(coins), GameState::isNoAdsOwned) : 0;
    }

    // The tray's shuffle, as its button does: paid with a booster in stock, else with its price,
    // else offered for a rewarded ad (watched; an ad that fails leaves the popup to its close).
    bool ShuffleWithTheBooster(SpawnerController& spawner, SessionSummary& summary) {
        const long stock = CoinLedger::StoredInt("SUFFLE_STOCK");
        const long coins = CoinLedger::Stored();
        const bool locked = spawner.rotateController && spawner.rotateController->IsLockFunc;
        if (locked) return true;
        long wantStock = stock;
        bool ad = false;
        if (stock >= 1)
            wantStock = stock - 1;
        else if (coins >= GameConst::shufflePrice)
            ledger_->Expect("shuffle booster bought with coins", -GameConst::shufflePrice);
        else
            ad = true;
        summary.shuffles += 1;
        spawner.ReSpawnByGem();
        Settle(0.75f);
        if (ad) {
            summary.shuffleAds += 1;
            if (!AnswerRewardPopUp(summary)) return false;
        }
        CloseChestReward();
        ledger_->Check(ad ? "the shuffle booster through a rewarded ad" : "the shuffle booster");
        if (CoinLedger::StoredInt("SUFFLE_STOCK") != wantStock)
            ledger_->Report("the shuffle booster left " +
                            std::to_string(CoinLedger::StoredInt("SUFFLE_STOCK")) + " in stock, foreseen " +
                            std::to_string(wantStock));
        return true;
    }

    // Answers the booster's reward popup: the ad watched, or, when it fails, the popup closed.
    bool AnswerRewardPopUp(SessionSummary& summary) {
        PopUpController* popUps = ScenePopUps();
        PopUpReward* reward = popUps ? popUps->GetPopUpReward() : nullptr;
        if (!reward || !reward->IsOpen()) return true;
        Settle(1.f);
        if (reward->BtnWatchAds()) reward->BtnWatchAds()->Press();
        if (!h_->RunUntil([reward] { return !reward->IsOpen(); }, 10.f, options_.dt)) {
            if (!WaitFor(
                    [reward] {
                        return reward->btnClose && reward->btnClose->gameObject().activeInHierarchy();
                    },
                    "the booster's reward popup offered no close", summary))
                return false;
            reward->btnClose->Press();
            if (!WaitFor([reward] { return !reward->IsOpen(); }, "the booster's reward popup did not close",
                         summary))
                return false;
        }
        Settle(1.f);
        return true;
    }

    // The rotation booster as its button and a finger use it: armed (by stock or coins, else
    // through a rewarded ad worth one stock), a tap turns a tray piece, a press held lifts it onto
    // the board, and the button disarms. Placing a turned piece spends one stock, or the price of a
    // turn when there is none.
    bool RotateWithTheBooster(SessionSummary& summary) {
        SpawnerController* spawner = SceneSpawner();
        RotateController* rotate = spawner ? spawner->rotateController.Get() : nullptr;
        if (!rotate || rotate->IsLockFunc) return true;
        const long stockBefore = CoinLedger::StoredInt("ROTATE_STOCK");
        rotate->OnRotateBtnClick();
        Settle(0.5f);
        long stock = stockBefore;
        PopUpController* popUps = ScenePopUps();
        if (PopUpReward* reward = popUps ? popUps->GetPopUpReward() : nullptr; reward && reward->IsOpen()) {
            summary.rotateAds += 1;
            if (!AnswerRewardPopUp(summary)) return false;
            if (GameConst::isRotateMode) stock += 1;  // the ad's stock
        }
        CloseChestReward();  // the last move's chest may open while the ad plays
        ledger_->Check("arming the rotation booster");
        if (!GameConst::isRotateMode) return true;
        // A tap on a piece that can turn.
        spawner = SceneSpawner();
        BoardController* board = SceneBoard();
        if (!spawner || !board) return true;
        const auto& views = spawner->LstShape();
        int turned = -1;
        for (size_t i = 0; i < views.size() && turned < 0; ++i) {
            ShapeSpawnByData* view = views[i].Get();
            if (view && view->CanRotate() && !view->IsHide() && view->GetDraggableComponent() &&
                view->transform().localScale().x != 0.f)
                turned = static_cast<int>(i);
        }
        if (turned >= 0) {
            DraggableComponent* drag = views[static_cast<size_t>(turned)]->GetDraggableComponent();
            engine::PointerEventData e;
            e.position = ToScreen(drag->transform().position());
            e.pressPosition = e.position;
            // A quick tap: pressed and released, never dragged.
            drag->OnPointerDown(e);
            h_->Step(1.f / 30.f);
            drag->OnPointerUp(e);
            Settle(0.75f);
        }
        // A move for the turned piece when it has one, lifted by a held press.
        std::vector<BotMove> best = GreedyMoves(*board, *spawner);
        std::vector<BotMove> withTurned;
        for (const BotMove& m : best)
            if (m.trayIndex == turned) withTurned.push_back(m);
        if (!withTurned.empty()) best = withTurned;
        if (!best.empty()) {
            const BotMove move = best[static_cast<size_t>(bot_.RangeInt(0, static_cast<int>(best.size())))];
            const BoardModel before = board->Model();
            const long gemCoins = ForeseeGemCoins(*board, *spawner, move);
            const bool rotated = HoldAndDragOntoSlot(move, *board, *spawner);
            Settle(1.25f);
            BoardController* now = SceneBoard();
            if (now && !(now->Model().Bits() == before.Bits())) {
                if (gemCoins > 0) ledger_->Expect("gems cleared by a classic move", gemCoins);
                if (rotated) {
                    summary.rotations += 1;
                    if (stock >= 1)
                        stock -= 1;
                    else
                        ledger_->Expect("a turned piece placed without rotate stock",
                                        -GameConst::rotatePrice);
                }
            }
        }
        if (GameConst::isRotateMode) {
            if (SpawnerController* sp = SceneSpawner(); sp && sp->rotateController)
                sp->rotateController->OnRotateBtnClick();
            Settle(0.75f);
        }
        if (SceneBoard() && !SceneBoard()->IsGameOver()) {
            CloseChestReward();  // a chest the placement earned pays in this window
            ledger_->Check("the rotation booster");
            if (CoinLedger::StoredInt("ROTATE_STOCK") != stock)
                ledger_->Report("the rotation booster left " +
                                std::to_string(CoinLedger::StoredInt("ROTATE_STOCK")) +
                                " in stock, foreseen " + std::to_string(stock));
        }
        return true;
    }

    // The rotation booster's mode is off before a plain move (armed, a drag would turn the piece
    // instead): its button disarms it once the turn in progress has ended.
    bool Disarmed(SessionSummary& summary) {
        for (int tries = 0; GameConst::isRotateMode && tries < 8; ++tries) {
            SpawnerController* spawner = SceneSpawner();
            RotateController* rotate = spawner ? spawner->rotateController.Get() : nullptr;
            if (!rotate) return true;
            if (!rotate->IsLockFunc) rotate->OnRotateBtnClick();
            Settle(0.75f);
        }
        if (!GameConst::isRotateMode) return true;
        return WaitFor([] { return !GameConst::isRotateMode; }, "the rotation booster did not disarm",
                       summary);
    }

    // DragOntoSlot with the press held first: in the rotation booster's mode a press held lifts
    // the piece, where a quick one would turn it.
    // True when the piece was turned and the mode armed as the finger let go: the placement spends.
    bool HoldAndDragOntoSlot(const BotMove& move, BoardController& board, SpawnerController& spawner) {
        ShapeSpawnByData* view = spawner.LstShape()[static_cast<size_t>(move.trayIndex)].Get();
        bool spends = false;
        DragOntoSlot(*h_, options_.dt, move, board, spawner, DraggableComponent::kHoldToLift + 0.2f,
                     [&] { spends = GameConst::isRotateMode && view && view->IsRotated(); });
        return spends;
    }

    // The game's settings popup and its restart: a new game of the same kind, nothing paid.
    bool RestartFromTheSettings(SessionSummary& summary) {
        const engine::Ref<BoardController> before(SceneBoard());
        PopUpController* popUps = ScenePopUps();
        PopUpSetting* setting = popUps ? popUps->popUpSetting.Get() : nullptr;
        if (!setting || !setting->btnRestart) return true;
        popUps->ShowSetting();
        if (!WaitFor([setting] { return setting->IsOpen(); }, "the game's settings did not open", summary))
            return false;
        Settle(1.f);
        setting->btnRestart->Press();
        if (!WaitFor([this, before] { return NewGameReady(before); },
                     "the restart from the settings did not "
                     "start a new game",
                     summary))
            return false;
        summary.restarts += 1;
        summary.games += 1;
        CloseChestReward();
        ledger_->Check("the restart from the settings");
        OnGameStarted();
        Settle(1.f);
        if (!CloseGoalTutorial(*h_, options_.dt, options_.limitSeconds))
            return WaitFor([] { return false; }, "the goal tutorial did not close after a restart", summary);
        return true;
    }

    enum class Next { Home, Game, Stuck };

    // Follows the end-of-game popup to its buttons and presses one.
    Next FollowPopUp(SessionSummary& summary, bool allowAnotherGame) {
        const engine::Ref<BoardController> before(SceneBoard());
        PopUpController* popUps = ScenePopUps();
        if (!popUps)
            return WaitFor([] { return false; }, "no popup controller", summary) ? Next::Home : Next::Stuck;
        if (!WaitFor([popUps] { return popUps->IsWinShown() || popUps->IsFailShown(); },
                     "no popup after the game", summary))
            return Next::Stuck;
        const bool won = popUps->IsWinShown();
        bool another = allowAnotherGame && bot_.RangeInt(0, 3) != 0;
        if (won) {
            summary.wins += 1;
            PopUpWin& win = *popUps->popUpWin;
            if (!WaitFor([&win] { return win.IsFinished(); }, "the win popup never reached its buttons",
                         summary))
                return Next::Stuck;
            if (ledger_) {
                std::string what;
                const long coins = WinCoins(what);
                ledger_->Expect(what, coins);
                ledger_->Check("the end of a won " + std::string(PlayModeName(game_.mode)) + " game");
                if (game_.mode == PlayMode::DailyMode) CheckDailyDaySaved();
            }
            if (win.LastStep() == PostWinStep::Interstitial) interstitials_ += 1;
            CloseUnlock(win.popupUnlock);
            // After a collection's last level the next button would start a level past its end,
            // a game without a goal; the bot goes home to the finished collection instead.
            if (game_.mode == PlayMode::Journey && mode_rules::JourneyFinished(GameState::journeyLevel))
                another = false;
            (another ? win.btnNext : win.btnHome)->Press();
            // Next after a daily game goes home.
            if (game_.mode == PlayMode::DailyMode) another = false;
        } else {
            summary.fails += 1;
            PopUpFail& fail = *popUps->GetPopUpFail();
            if (!WaitFor([&fail] { return fail.TfmPopup() && fail.TfmPopup()->localPosition().y > -1.f; },
                         "the fail popup never slid in", summary))
                return Next::Stuck;
            Settle(1.f);
            CloseChestReward();  // the last lines' experience may open a chest over the popup
            if (ledger_)
                ledger_->Check("the end of a lost " + std::string(PlayModeName(game_.mode)) + " game");
            CloseUnlock(fail.unlockPopup);
            (another ? fail.BtnRestart() : fail.BtnHome())->Press();
        }
        if (another) {
            if (!WaitFor([this, before] { return NewGameReady(before); }, "the next game did not open",
                         summary))
                return Next::Stuck;
            return Next::Game;
        }
        if (!WaitFor([this] { return AtHome(); }, "the home scene did not come back", summary))
            return Next::Stuck;
        return Next::Home;
    }

    // A classic chest pays its reward by the rules: "coin_ratio" × the experience behind it, with
    // the no-ads ratio.
    void CloseChestReward() {
        PopUpController* popUps = ScenePopUps();
        PopUpCompleteClassicReward* chest = popUps ? popUps->popUpCompleteClassicReward.Get() : nullptr;
        // The reward pays a second after it opens; its popup opens a second after the chest.
        if (!chest || !chest->btnClose) return;
        Settle(0.5f);
        if (!chest->IsOpen()) return;
        const long before = CoinLedger::Stored();
        const int base = shop_rules::ClassicRewardCoins(
            GameState::classicRewardExp,
            Kel::Analytic::GameAnalyticController::RemoteOrDefaults().Coin_Exp_Ratio(), false, 1.f);
        const long coins = base > 0 ? GameConst::ApplyNoAdsRatio(base, GameState::isNoAdsOwned) : 0;
        if (ledger_) ledger_->Expect("classic chest", coins);
        // The player closes it once its coins have come (or after a while, when they never do).
        Settle(1.5f);
        h_->RunUntil([before, coins] { return coins == 0 || CoinLedger::Stored() != before; }, 3.f,
                     options_.dt);
        chest->btnClose->Press();
        Settle(1.5f);
    }

    void CloseUnlock(const engine::Ref<PopupUnlockGameMode>& unlock) {
        if (unlock && unlock->IsOpen() && unlock->btnClose) {
            unlock->btnClose->Press();
            Settle(1.5f);
        }
    }

    // Each session is a launch: the clock moves on (by hours, to just before midnight, or on a
    // trip ahead or back for one launch), home opens again, and the stretch's no-ads is set.
    void Launch(SessionSummary& summary, int session) {
        crossMidnight_ = false;
        engine::DateTime at = clock_;
        if (options_.tripEvery > 0 && session % options_.tripEvery == options_.tripEvery - 1) {
            // A trip: one launch with the clock weeks ahead, or days back; the next comes home.
            at = session % 2 ? clock_.AddDays(40) : clock_.AddDays(-3);
            summary.clockTrips += 1;
        } else if (options_.midnightEvery > 0 &&
                   session % options_.midnightEvery == options_.midnightEvery - 1) {
            // Just before midnight, and past it during the game.
            clock_ = clock_.Date().AddDays(1).AddSeconds(-120);
            at = clock_;
            crossMidnight_ = true;
        } else {
            clock_ = clock_.AddSeconds(3600.0 * bot_.RangeInt(1, 16));
            at = clock_;
        }
        engine::Clock::SetUtcNowForTests(at);
        GameState::isNoAdsOwned = options_.noAdsEvery > 0 && (session / options_.noAdsEvery) % 2 == 1;
        summary.noAdsSessions += GameState::isNoAdsOwned;
        if (SceneController* scenes = Scenes())
            scenes->ChangeScene(SceneName::Main);
        else
            engine::SceneManager::LoadScene("Main");
        WaitFor([this] { return AtHome(); }, "home did not open at a launch", summary);
        Settle(1.f);
        if (ledger_) ledger_->Check("going home and a new launch");
    }

    void PlaySession(SessionSummary& summary, int session) {
        Launch(summary, session);
        if (!AtHome() && !WaitFor([this] { return AtHome(); }, "a session began away from home", summary)) {
            Recover();
            return;
        }
        if (!AnswerDailyReward(summary)) {
            Recover();
            return;
        }
        if (shop_ && options_.shopOneIn > 0 && bot_.RangeInt(0, options_.shopOneIn) == 0) {
            std::string why;
            if (!shop_->VisitShop(why)) {
                WaitFor([] { return false; }, why, summary);
                Recover();
                return;
            }
        }
        if (!StartGame(summary)) {
            Recover();
            return;
        }
        if (crossMidnight_) {
            clock_ = clock_.AddSeconds(240);
            engine::Clock::SetUtcNowForTests(clock_);
            summary.midnights += 1;
        }
        for (int game = 0; game < options_.maxGamesPerSession; ++game) {
            summary.games += 1;
            if (!PlayToTheEnd(summary)) {
                Recover();
                return;
            }
            const Next next = FollowPopUp(summary, game + 1 < options_.maxGamesPerSession);
            if (next == Next::Stuck) {
                Recover();
                return;
            }
            if (next == Next::Home) return;
        }
    }

    // After a stuck step: straight home, so the next session starts clean.
    void Recover() {
        if (PopUpController* popUps = ScenePopUps()) popUps->CloseGameOverPopUps();
        // Through the scene controller, so that it knows home is on screen.
        if (SceneController* scenes = Scenes(); scenes && !scenes->IsChanging())
            scenes->ChangeScene(SceneName::Main);
        else
            engine::SceneManager::LoadScene("Main");
        Settle(2.f);
    }

    SessionOptions options_;
    engine::SeededRandom bot_;
    engine::Harness* h_ = nullptr;
    std::filesystem::path ownedFolder_;
    long startCoins_ = 0;
    CoinLedger coins_;              // the returning player's
    CoinLedger* ledger_ = nullptr;  // the ledger of the session being played
    engine::DateTime clock_;
    bool crossMidnight_ = false;
    daily::DayCell dailyDay_;
    struct StartedGame {
        PlayMode mode = PlayMode::LevelMode;
        int level = 1;
        bool newLevel = false;  // the newest level: its win is a first win
        int dailyDataIndex = 0;
    } game_;
    std::unique_ptr<ShopBot> shop_;
    int interstitials_ = 0;
    std::string firstFailure_;
    std::vector<std::string> stuckReports_;
};

}  // namespace soak
