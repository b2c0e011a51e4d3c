// The rotate button on its component, and the score label and combo banner on theirs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/EffectCombo.h"
#include "game/board/EffectScore.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/RotateController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "tests/game/board/RecordingPopUps.h"

namespace {

using boardtest::RecordingPopUps;

// Drives the rotate button, the score label and the combo banner through their public calls, then
// checks shared state, recorded popups and what is visible. The fixture gives each test a fresh
// engine and DBController, and resets the game's shared constants and state on both sides.
// Components get their references by hand, and the timed tests run the harness clock forward to
// reach the moment something hides.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        GameConst::Reset();
        GameState::Reset();
        db = &engine::GameObject::Create("DBController").AddComponent<DBController>();
    }
    ~EffectsTest() override {
        // The time scale outlives the engine, and the score test leaves it at zero, which would
        // freeze scaled time in later tests.
        engine::Time::SetTimeScale(1.f);
        GameConst::Reset();
        GameState::Reset();
    }
    engine::Harness h;
    DBController* db = nullptr;
};

struct ButtonCase {
    const char* name;
    bool locked;
    bool armed;
    int stock;
    int coins;
    bool armedAfter;
    bool popUp;
};

// The rows pin the order of the checks: a lock beats stock and coins, an armed mode is switched
// off even with nothing to pay, and one stock or 100 coins arms it. At 99 coins and no stock the
// popup is asked for instead.
TEST_F(EffectsTest, RotateButtonTable) {
    const ButtonCase cases[] = {
        {"locked", true, false, 5, 500, false, false},
        {"armed disarms", false, true, 0, 0, false, false},
        {"one stock arms", false, false, 1, 0, true, false},
        {"hundred coins arm", false, false, 0, 100, true, false},
        {"broke offers the ad", false, false, 0, 99, false, true},
    };
    for (const ButtonCase& c : cases) {
        // A new recorder per row keeps its popup list empty at the start, so an earlier row's
        // popup cannot count.
        RecordingPopUps& popUps = engine::GameObject::Create("PopUps").AddComponent<RecordingPopUps>();
        RotateController& rotate = engine::GameObject::Create("Rotate").AddComponent<RotateController>();
        rotate.popUpController = engine::Ref<RecordingPopUps>(&popUps).Cast<IPopUpOpener>();
        rotate.IsLockFunc = c.locked;
        // Shared by all rows, so it is set each time; the previous click may have changed it.
        GameConst::isRotateMode = c.armed;
        db->ROTATE_STOCK = c.stock;
        db->COIN = c.coins;
        rotate.OnRotateBtnClick();
        EXPECT_EQ(GameConst::isRotateMode, c.armedAfter) << c.name;
        EXPECT_EQ(popUps.rewardPopUps, c.popUp ? std::vector<int>{0} : std::vector<int>{}) << c.name;
        // Nothing is spent by the button itself.
        EXPECT_EQ(db->ROTATE_STOCK.Get(), c.stock) << c.name;
        EXPECT_EQ(db->COIN.Get(), c.coins) << c.name;
    }
}

// The recheck weighs the coins against the price only: stock does not keep the mode armed.
TEST_F(EffectsTest, RecheckKeepsTheModeOnlyWhileTheCoinsPayATurn) {
    RotateController& rotate = engine::GameObject::Create("Rotate").AddComponent<RotateController>();
    GameConst::isRotateMode = true;
    db->ROTATE_STOCK = 0;
    db->COIN = 100;
    rotate.RecheckRotate();
    EXPECT_TRUE(GameConst::isRotateMode);
    // This stock would arm the mode through the button, as the one-stock row shows, so only the 50
    // coins can explain the disarming.
    db->ROTATE_STOCK = 2;
    db->COIN = 50;
    rotate.RecheckRotate();
    EXPECT_FALSE(GameConst::isRotateMode);
}

TEST_F(EffectsTest, ScoreLabelShowsInClassicAndScoreLevelsAndHidesOnRealTime) {
    engine::GameObject& label = engine::CreateUIObject("Gain");
    engine::Text& text = label.AddComponent<engine::Text>();
    label.SetActive(false);
    EffectScore& score = engine::GameObject::Create("EffectScore").AddComponent<EffectScore>();
    score.txtScore = &text;
    h.Step();

    GameState::playMode = PlayMode::LevelMode;
    // In level mode the first argument decides: false leaves the label hidden, true shows it.
    score.ShowEffectScore(false, 40, {10.f, 20.f, 0.f});
    EXPECT_FALSE(label.activeSelf());
    score.ShowEffectScore(true, 40, {10.f, 20.f, 0.f});
    EXPECT_TRUE(label.activeSelf());
    GameState::playMode = PlayMode::ClassicNew;
    // Classic shows the gain even with false. The label is already up from the call before, so the
    // text and position below show that this call took effect.
    score.ShowEffectScore(false, 70, {10.f, 20.f, 0.f});
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(text.text, "+70");
    // The label stands 200 above the given point: y 20 becomes 220, while x is kept.
    EXPECT_EQ(label.transform().localPosition(), engine::Vector3(10.f, 220.f, 0.f));
    engine::Time::SetTimeScale(0.f);  // a popup pauses the game: the label still goes
    h.RunFor(0.8f);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(EffectsTest, ComboBannerPictureAndItsHide) {
    engine::GameObject& banner = engine::CreateUIObject("Banner");
    engine::Image& picture =
        engine::CreateUIObject("Picture", &banner.transform()).AddComponent<engine::Image>();
    banner.SetActive(false);
    EffectCombo& combo = engine::GameObject::Create("EffectCombo").AddComponent<EffectCombo>();
    combo.gobjCombo = &banner;
    combo.imgCombo = &picture;
    // Captions run from x2 to x5 at indices 0 to 3, so a combo of n uses index n - 2: 2 gives 0
    // and 5 gives 3. A combo of 9 would give 7 and is held at 3.
    for (int i = 0; i < 4; ++i)
        combo._comboSprites.push_back({"rounded", "COMBO x" + std::to_string(i + 2), "", false});
    h.Step();

    combo.ShowCombo(1);
    EXPECT_FALSE(banner.activeSelf());
    combo.ShowCombo(2);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_EQ(combo.LastSpriteIndex(), 0);
    h.RunFor(2.f);
    combo.ShowCombo(5);
    EXPECT_EQ(combo.LastSpriteIndex(), 3);
    combo.ShowCombo(9);  // more lines than pictures: the last one
    EXPECT_EQ(combo.LastSpriteIndex(), 3);
    // The first combo's hide still fires 4 s after it.
    h.RunFor(2.1f);
    // The clock is 4.1 s past the first combo but only 2.1 s past the later ones, so it is the
    // first hide that closes the banner.
    EXPECT_FALSE(banner.activeSelf());
}

}  // namespace
