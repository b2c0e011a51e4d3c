// Plays whole sessions headless through the real scenes and popups: from the home scene a game is
// started (a level or a classic game), played by a greedy bot through the pieces' own touch
// handlers, and its win or fail popup is followed to its buttons: next, replay or home, chosen by
// the bot's seeded random source, until the session goes home. Ads are on, and the local ad
// stand-in fails some displays. Counted: a popup or a screen that does not come within 30 s of
// game time (stuck), logged failures (exceptions), and the coins granted against the coins found
// in prefs.db at the end.
//
// Some sessions first visit the shop from home (boosters for coins, coin packs and bundles through
// the store, whose outcomes the soak's services.json scripts: paid, cancelled, declined, all after a
// delay), and the daily offer is bought or declined when a game shows it. The coin check is exact:
// the soak adds up what the win popups paid, what the game screen took in during play and what the
// paid purchases hold by the catalogue, takes off the boosters' prices, and the difference must be
// the change of COIN in prefs.db, read back after the run as the next start would read it.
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
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/board/BoardController.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/PopUpCompleteClassicReward.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpFail.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "tools/soak/ClassicSoak.h"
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
    int maxMoves = 3000;          // per game
    int maxGamesPerSession = 4;   // a session that has not gone home by then goes home
    float limitSeconds = 30.f;    // the longest wait for a popup or a screen, in game time
    int guidedSessions = -1;      // of `sessions`, a new player's each; -1: one in ten from five on
    float guidedDt = 1.f / 30.f;  // the guided game's frames: its hand and buttons move in tweens
    float guidedLimit = 120.f;    // game time for the guided game to reach the game
    int shopOneIn = 3;            // a returning player's session visits the shop one time in N
    int skipOneIn = 3;            // every Nth new player presses Skip, at a step of the bot's choice
    int replayOneIn = 2;          // every Nth new player replays the lesson from home's settings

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
    bool CoinsAddUp() const { return coinsGranted - coinsSpent == coinsFound; }
    bool ok() const { return stuck == 0 && exceptions == 0 && shop.mismatches == 0 && CoinsAddUp(); }
    std::string Line() const {
        char buf[768];
        std::snprintf(buf, sizeof buf,
                      "sessions=%d stuck=%d exceptions=%d games=%d wins=%d fails=%d interstitials=%d "
                      "coins_granted=%ld coins_spent=%ld coins_found=%ld shop_visits=%d boosters=%d "
                      "purchases_paid=%d purchases_cancelled=%d purchases_failed=%d offers_bought=%d "
                      "offers_declined=%d impatient_taps=%d shop_mismatches=%d guided=%d "
                      "guided_finished=%d guided_skipped=%d guided_replays=%d daily_rewards=%d "
                      "daily_rewards_claimed=%d",
                      sessions, stuck, exceptions, games, wins, fails, interstitials, coinsGranted,
                      coinsSpent, coinsFound, shop.visits, shop.boosters, shop.paid, shop.cancelled,
                      shop.failed, shop.offersBought, shop.offersDeclined, shop.impatientTaps,
                      shop.mismatches, guided, guidedFinished, guidedSkipped, guidedReplays, dailyRewards,
                      dailyRewardsClaimed);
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
                ledgerOn_ = true;
                shop_ =
                    std::make_unique<ShopBot>(h, options_.dt, options_.limitSeconds, bot_,
                                              ScriptedOutcomes(services.Local().Settings().store.outcomes));
                coinToken_ = EventHub::AddListener(EventId::CoinChange, [this](const std::any& arg) {
                    // What the game screen adds for each change (the no-ads ratio when owned).
                    coinsInGame_ += GameConst::ApplyNoAdsRatio(
                        EventHub::Arg<int>(arg, EventId::CoinChange, 0), GameState::isNoAdsOwned);
                });
                rewardToken_ = EventHub::AddListener(EventId::DailyRewardClaimCoin, [this](const std::any&) {
                    if (ledgerOn_) granted_ += GameConst::dailyRewardCoin;
                });
                if (!h.LoadScene("Main")) {
                    engine::Log::Error("Soak: the home scene failed to load");
                } else {
                    Settle(1.f);
                    startCoins_ = Coins();
                    for (int s = 0; s < sessions; ++s) {
                        PlaySession(summary);
                        summary.sessions += 1;
                    }
                }
                EventHub::RemoveListener(EventId::CoinChange, coinToken_);
                EventHub::RemoveListener(EventId::DailyRewardClaimCoin, rewardToken_);
                summary.shop = shop_->Ledger();
                summary.coinsGranted = granted_ + coinsInGame_ + summary.shop.coinsBought;
                summary.coinsSpent = summary.shop.coinsSpent;
                summary.interstitials = interstitials_;
                shop_.reset();
                ledgerOn_ = false;
                h_ = nullptr;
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
            PlayNewPlayer(summary, index);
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

    static long Coins() {
        DBController* db = DBController::Instance().Get();
        return db ? db->COIN.Get() : 0;
    }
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
    // An ad that fails or is closed early leaves it open, so a claim falls back to no-thanks.
    bool AnswerDailyReward(SessionSummary& summary) {
        PopUpController* popUps = ScenePopUps();
        PopupDailyReward* reward = popUps ? popUps->popupDailyReward.Get() : nullptr;
        if (!reward || !reward->IsOpen()) return true;
        summary.dailyRewards += 1;
        if (bot_.RangeInt(0, 2) == 0 && reward->btnClaim) {
            Settle(1.f);
            reward->btnClaim->Press();
            if (h_->RunUntil([reward] { return !reward->IsOpen(); }, 10.f, options_.dt)) {
                summary.dailyRewardsClaimed += 1;
                return WaitFor([this] { return AtHome(); }, "home did not settle after the daily reward",
                               summary);
            }
        }
        if (!WaitFor([reward] { return reward->gobjNoThanks && reward->gobjNoThanks->activeInHierarchy(); },
                     "the daily reward's no-thanks never showed", summary))
            return false;
        reward->btnClose->Press();
        return WaitFor([reward] { return !reward->IsOpen(); }, "the daily reward did not close", summary);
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

    // From home into a game, as a home screen starts one.
    bool StartGame(SessionSummary& summary) {
        const bool level = bot_.RangeInt(0, 2) == 0;
        GameConst::isRotateMode = false;
        if (level) {
            GameState::playMode = PlayMode::LevelMode;
            DBController* db = DBController::Instance().Get();
            GameState::currentLevel = db ? std::max(1, db->LEVEL.Get()) : 1;
        } else {
            GameState::playMode = PlayMode::ClassicNew;
        }
        SceneController* scenes = Scenes();
        if (!scenes) return WaitFor([] { return false; }, "no scene controller at home", summary);
        scenes->ChangeScene(SceneName::GamePlay);
        return WaitFor([this] { return NewGameReady({}); }, "the game screen did not open from home",
                       summary);
    }

    // Plays the game on screen to its end. False when it got stuck.
    bool PlayToTheEnd(SessionSummary& summary) {
        Settle(1.f);
        if (!CloseGoalTutorial(*h_, options_.dt, options_.limitSeconds))
            return WaitFor([] { return false; }, "the goal tutorial did not close", summary);
        for (int made = 0; made < options_.maxMoves; ++made) {
            BoardController* board = SceneBoard();
            SpawnerController* spawner = SceneSpawner();
            if (!board || !spawner) break;
            if (board->IsGameOver()) return true;
            CloseChestReward();
            // The daily offer opens once the level's goal preview is off.
            if (std::string why; shop_ && !shop_->AnswerDailyOffer(why))
                return WaitFor([] { return false; }, why, summary);
            const std::vector<BotMove> best = GreedyMoves(*board, *spawner);
            if (best.empty()) {
                Settle(1.f);
                continue;
            }
            const BotMove move = best[static_cast<size_t>(bot_.RangeInt(0, static_cast<int>(best.size())))];
            DragOntoSlot(*h_, options_.dt, move, *board, *spawner);
            Settle(1.25f);
        }
        return WaitFor([] { return SceneBoard() && SceneBoard()->IsGameOver(); }, "a game that never ended",
                       summary);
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
        const bool another = allowAnotherGame && bot_.RangeInt(0, 3) != 0;
        if (won) {
            summary.wins += 1;
            PopUpWin& win = *popUps->popUpWin;
            if (!WaitFor([&win] { return win.IsFinished(); }, "the win popup never reached its buttons",
                         summary))
                return Next::Stuck;
            if (ledgerOn_) granted_ += win.Coins().granted;
            if (win.LastStep() == PostWinStep::Interstitial) interstitials_ += 1;
            CloseUnlock(win.popupUnlock);
            (another ? win.btnNext : win.btnHome)->Press();
            // Next after a daily game goes home; the bot plays levels and classic games only.
        } else {
            summary.fails += 1;
            PopUpFail& fail = *popUps->GetPopUpFail();
            if (!WaitFor([&fail] { return fail.TfmPopup() && fail.TfmPopup()->localPosition().y > -1.f; },
                         "the fail popup never slid in", summary))
                return Next::Stuck;
            Settle(1.f);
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

    void CloseChestReward() { soak::CloseChestReward(*h_, options_.dt); }

    void CloseUnlock(const engine::Ref<PopupUnlockGameMode>& unlock) {
        if (unlock && unlock->IsOpen() && unlock->btnClose) {
            unlock->btnClose->Press();
            Settle(1.5f);
        }
    }

    void PlaySession(SessionSummary& summary) {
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
        engine::SceneManager::LoadScene("Main");
        Settle(2.f);
    }

    SessionOptions options_;
    engine::SeededRandom bot_;
    engine::Harness* h_ = nullptr;
    std::filesystem::path ownedFolder_;
    engine::EventToken coinToken_ = 0;
    engine::EventToken rewardToken_ = 0;
    long coinsInGame_ = 0;
    long startCoins_ = 0;
    long granted_ = 0;
    bool ledgerOn_ = false;
    std::unique_ptr<ShopBot> shop_;
    int interstitials_ = 0;
    std::string firstFailure_;
    std::vector<std::string> stuckReports_;
};

}  // namespace soak
