/*
 * Checks the play screen's coin, score and level texts, its boxes and its buttons against the
 * stored game data. Each test builds a Hud, which wires a PlayScreen to a store, a board and a
 * fake popup opener, then changes state through events or direct calls and moves time on with
 * RunFor. Stored values are expected at once while the texts catch up over later frames, so the
 * order of waits and checks matters. Mode and tutorial flags live in static state, which the Hud
 * resets at both ends of its life.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/PlayScreen.h"
#include "game/board/model/HudRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

namespace {

// Counts the settings requests and ignores the other popups, so a test can tell whether a button
// answered. It is a component as well as an IPopUpOpener because the Hud adds it to a game object
// and hands the screen a cast reference.
class FakeOpener : public engine::Behaviour, public IPopUpOpener {
public:
    void ShowFailPopUp(engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>,
                       const std::vector<engine::Ref<engine::GameObject>>&) override {}
    void ShowWinPopUp() override {}
    void ShowRewardPopUp(int) override {}
    void HideRewardPopUp() override {}
    void ShowClassicRewardPopUp() override {}
    void ShowSettingPopUp() override { ++settings; }
    int settings = 0;
};

// A HUD of real texts and boxes over the data store, without a scene.
struct Hud {
    // Declared first and so destroyed last: the destructor body resets the statics while the
    // engine still exists.
    engine::Harness h;
    DBController* db = nullptr;
    PlayScreen* play = nullptr;
    BoardController* board = nullptr;
    FakeOpener* popUps = nullptr;
    engine::LogCapture log;

    // The resets come first because the mode and the guided flag are written into the same
    // statics. Both are set before the screen wakes. State that a test sets after construction,
    // such as the level number, is still in time for what the screen reads during the first
    // RunFor.
    explicit Hud(PlayMode mode, bool guided = false) {
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        GameState::playMode = mode;
        GameConst::isTutorialGame = guided;
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        db = &engine::GameObject::Create("DBController").AddComponent<DBController>();
        db->COIN = 1000;
        board = &engine::GameObject::Create("Board").AddComponent<BoardController>();
        popUps = &engine::GameObject::Create("PopUps").AddComponent<FakeOpener>();

        engine::GameObject& hud = engine::CreateUIObject("PlayScreen");
        hud.SetActive(false);  // wired before it wakes, as a scene does
        play = &hud.AddComponent<PlayScreen>();
        play->txtCoin = &TextUnder(hud, "Coins");
        play->txtLevel = &TextUnder(hud, "Level");
        play->_txtCurScore = &TextUnder(hud, "Score");
        play->_txtBestScore = &TextUnder(hud, "Best");
        play->gobjBoxlevel = &engine::CreateUIObject("BoxLevel", &hud.transform());
        play->_gobjBoxScore = &engine::CreateUIObject("BoxScore", &hud.transform());
        play->gobjProgressClassic = &engine::CreateUIObject("Progress", &hud.transform());
        play->board = board;
        play->popUpController = engine::Ref<FakeOpener>(popUps).Cast<IPopUpOpener>();
        hud.SetActive(true);
    }
    ~Hud() {
        GameConst::Reset();
        GameState::Reset();
    }
    static engine::Text& TextUnder(engine::GameObject& parent, const std::string& name) {
        return engine::CreateUIObject(name, &parent.transform()).AddComponent<engine::Text>();
    }
    std::string Coins() const { return play->txtCoin->text; }
};

// The change is pushed as an event, and stored is the balance expected from a start of 1000. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct CoinCase {
    const char* name;
    bool noAds;
    int change;
    int stored;
};

class CoinChange : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinChange, ReachesTheStoreAtOnceAndTheCounterCountsUp) {
    const CoinCase& c = GetParam();
    Hud hud(PlayMode::LevelMode);
    hud.h.RunFor(0.1f);
    ASSERT_EQ(hud.Coins(), "1,000");
    // Set after the Hud is built, because its constructor resets GameState.
    GameState::isNoAdsOwned = c.noAds;
    EventHub::PushEvent(EventId::CoinChange, c.change);
    EXPECT_EQ(hud.db->COIN.Get(), c.stored);

    // Halfway the counter stands between the two balances.
    hud.h.RunFor(0.5f);
    // Spending makes the stored balance the smaller of the two, so the ends are ordered before the
    // search.
    const int lo = std::min(1000, c.stored), hi = std::max(1000, c.stored);
    const std::string mid = hud.Coins();
    bool between = false;
    // Both ends are left out, so a counter that has not moved or has already finished fails. For a
    // gain stored as 1008 the accepted texts run from 1,001 to 1,007.
    for (int v = lo + 1; v < hi && !between; ++v) between = mid == hud::FormatN0(v);
    EXPECT_TRUE(between) << mid;

    // This makes 1.1 seconds since the event, by when the count must have landed exactly on the
    // stored balance.
    hud.h.RunFor(0.6f);
    EXPECT_EQ(hud.Coins(), hud::FormatN0(c.stored));
}

// With no-ads owned a gain is multiplied by 1.5 and rounded: 5 gives 7.5, stored as 8, and 9 gives
// 13.5, stored as 14. Cutting off the fraction would store one less in both cases. A loss is taken
// unchanged, and the balance stops at zero, so 1000 - 2000 stores 0.
INSTANTIATE_TEST_SUITE_P(Coins, CoinChange,
                         ::testing::Values(CoinCase{"Gain", false, 40, 1040},
                                           CoinCase{"GainWithNoAds", true, 5, 1008},
                                           CoinCase{"GainWithNoAdsHalfToEven", true, 9, 1014},
                                           CoinCase{"SpendWithNoAdsIsNotMultiplied", true, -100, 900},
                                           CoinCase{"Spend", false, -100, 900},
                                           CoinCase{"SpendBeyondTheBalanceStopsAtZero", true, -2000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayScreen, AChangeWhileHiddenIsKeptAndShownOnReturn) {
    Hud hud(PlayMode::ClassicNew);
    hud.h.RunFor(0.1f);
    hud.play->gameObject().SetActive(false);
    GameState::isNoAdsOwned = true;
    // Both events must reach the store although the screen is inactive. The gain of 50 becomes 75
    // with no-ads and the loss stays 25, so 1000 + 75 - 25 = 1050.
    EventHub::PushEvent(EventId::CoinChange, 50);
    EventHub::PushEvent(EventId::CoinChange, -25);
    EXPECT_EQ(hud.db->COIN.Get(), 1050);
    hud.h.RunFor(1.5f);
    EXPECT_EQ(hud.Coins(), "1,000");  // hidden, it counts nothing
    // No time runs between waking and the check, so the balance has to be written during
    // activation, without a count.
    hud.play->gameObject().SetActive(true);
    EXPECT_EQ(hud.Coins(), "1,050");
}

TEST(PlayScreen, ScoreCountsUpAndTheBestFollowsAtTheEnd) {
    Hud hud(PlayMode::ClassicContinue);
    hud.db->BEST_SCORE = 100;
    hud.db->CUR_SCORE_CLASSIC = 90;
    hud.h.RunFor(0.7f);
    ASSERT_EQ(hud.play->_txtCurScore->text, "90");
    ASSERT_EQ(hud.play->_txtBestScore->text, "100");

    // 90 + 1210 = 1300 passes the old best of 100, so one call has to change both stored values.
    hud.play->AddScore(1210);
    EXPECT_EQ(hud.db->CUR_SCORE_CLASSIC.Get(), 1300);
    EXPECT_EQ(hud.db->BEST_SCORE.Get(), 1300);  // stored at once
    hud.h.RunFor(0.25f);
    // The reading depends on there being no thousands separator: stoi stops at a comma and would
    // turn 1,150 into 1.
    const int shown = std::stoi(hud.play->_txtCurScore->text);  // "{0}" while counting
    EXPECT_GT(shown, 90);
    EXPECT_LT(shown, 1300);
    EXPECT_EQ(hud.play->_txtBestScore->text, "100");  // the text waits for the end
    hud.h.RunFor(0.35f);
    EXPECT_EQ(hud.play->_txtCurScore->text, "1,300");
    EXPECT_EQ(hud.play->_txtBestScore->text, "1,300");
}

// The mode is a plain number cast to PlayMode. The three box flags and the label are what the
// screen should show after its first frames, and dailyPlays is the increase of the daily counter,
// not its total.
struct StartCase {
    const char* name;
    int mode;
    bool guided;
    bool levelBox, scoreBox, progress;
    const char* label;
    int dailyPlays;
};

class HudStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(HudStart, ShowsTheModesBoxesAndCountsTheDailyGames) {
    const StartCase& c = GetParam();
    Hud hud(static_cast<PlayMode>(c.mode), c.guided);
    GameState::currentLevel = 7;
    GameState::journeyLevel = 12;
    // Only the difference is compared, so the count the store starts with does not matter.
    const int dailyBefore = hud.db->DAILY_GAME_PLAY_COUNT.Get();
    hud.h.RunFor(0.2f);
    EXPECT_EQ(hud.play->gobjBoxlevel->activeSelf(), c.levelBox);
    EXPECT_EQ(hud.play->_gobjBoxScore->activeSelf(), c.scoreBox);
    EXPECT_EQ(hud.play->gobjProgressClassic->activeSelf(), c.progress);
    EXPECT_EQ(hud.play->txtLevel->text, c.label);
    EXPECT_EQ(hud.db->DAILY_GAME_PLAY_COUNT.Get() - dailyBefore, c.dailyPlays);
    EXPECT_EQ(GameState::currentScene, SceneKind::GamePlay);
}

// Journey takes its label from journeyLevel, 12, and the other unguided modes from currentLevel,
// 7. The label is written even where the level box is hidden, as in Daily. A guided daily game
// leaves its texts alone but still counts as a daily play.
INSTANTIATE_TEST_SUITE_P(Modes, HudStart,
                         ::testing::Values(StartCase{"Level", 0, false, true, false, false, "Level 7", 0},
                                           StartCase{"Journey", 4, false, true, false, false, "Level 12", 0},
                                           StartCase{"Daily", 1, false, false, false, false, "Level 7", 1},
                                           StartCase{"ClassicNew", 3, false, false, true, true, "Level 7", 0},
                                           StartCase{"ClassicContinue", 2, false, false, true, true,
                                                     "Level 7", 0},
                                           // The guided game earns nothing: no level, score or
                                           // experience box shows, and its texts stay as built.
                                           StartCase{"GuidedGame", 3, true, false, false, false, "", 0},
                                           StartCase{"GuidedDaily", 1, true, false, false, false, "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayScreen, BackAndSettingsDoNothingOnceTheGameIsOver) {
    for (bool over : {false, true}) {
        // A fresh Hud for each pass resets the flags and counters, so the second pass does not see
        // what the first one's clicks changed.
        Hud hud(PlayMode::Journey);
        hud.h.RunFor(0.1f);
        hud.board->SetIsGameOver(over);
        GameConst::isRotateMode = true;
        hud.play->OnSettingClick();
        EXPECT_EQ(hud.popUps->settings, over ? 0 : 1) << over;
        EXPECT_EQ(GameConst::isRotateMode, over) << over;  // disarmed only when the button answers
        hud.play->OnBackTolevelMapClick();
        EXPECT_EQ(GameState::gamePlayCount, over ? 0 : 1) << over;
        EXPECT_EQ(GameState::isBackFromJourney, !over) << over;
        // An ignored click leaves this flag true; an answered one clears it and marks the return
        // as coming from the journey instead.
        EXPECT_EQ(GameState::isBackToHome, over) << over;
    }
}

}  // namespace
