// A popup that closes lets the next tap through at once: the button the player sees below its
// slide and its fading cover answers, in the home scene and over the game. The back key closes the
// popup on top or goes back one screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/ModeTutoUI.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopupNoads.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenController.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

// Drives whole scenes in a headless engine to check which widget a tap or the back key reaches
// while a popup is closing. The fixture resets the process-wide game state, installs the UI and
// tweens, loads a scene by name and lets it run; its destructor resets the state again. Tests open
// popups through the controllers, but close them as a player would, with a pointer press at the
// button's place on screen. Nothing moves unless the harness steps, so each wait in a test is game
// time it grants to the tweens.
struct Scene {
    engine::Harness h;
    engine::EventSystem& es = engine::EventSystem::current();

    explicit Scene(const std::string& name, PlayMode mode = PlayMode::LevelMode, int width = 1080,
                   int height = 1920)
        : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        // Set after the reset and before the scene loads, so the scene starts in the mode the test
        // asked for.
        GameState::playMode = mode;
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        scenes::RegisterAllScenes(h.engine());
        // Both marks go into the store before the load, so that neither a goal tutorial nor the
        // daily reward comes up over the scene and takes the taps.
        testsupport::MarkGoalTutorialsSeen(h.store());
        testsupport::MarkDailyRewardOffered(h.store());
        if (h.LoadScene(name)) h.RunFor(2.5f);
    }
    ~Scene() {
        GameConst::Reset();
        GameState::Reset();
    }
    static engine::Vector2 At(const engine::Component& c) {
        return engine::Camera::main().WorldToScreenPoint(c.transform().position()).xy();
    }
    // Whether a tap on `button` now reaches it (the top-most target is the button or inside it).
    static bool Reaches(const engine::Button& button) {
        // The ray may hit a label or picture inside the button, so the walk goes from the hit
        // object up through its parents. A tap that hits nothing skips the loop and gives false.
        engine::GameObject* top = engine::EventSystem::RaycastTop(At(button));
        for (engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &button.gameObject()) return true;
        return false;
    }
    void Tap(const engine::Button& button) {
        // The point is taken once: a button that starts to move on the press is still released
        // where it was pressed. Press and release each get a frame of their own.
        const engine::Vector2 at = At(button);
        es.PointerDown(at);
        h.Step();
        es.PointerUp(at);
        h.Step();
    }
    // The search takes in inactive objects as well. The result is dereferenced at once, so the
    // loaded scene must hold a controller.
    PopUpController& PopUps() const { return *engine::FindObjectOfType<PopUpController>(true); }
    ShopController& Shop() const { return *engine::FindObjectOfType<ShopController>(true); }
};

// The slide out takes its 0.6 s; from then on the cover is only fading.
constexpr float kAfterSlide = PopUpBase::kSlideSeconds + 0.1f;

TEST(TapsAfterClose, PlayAnswersRightAfterTheSettingsClose) {
    Scene s("Main");
    ScreenController* screens = engine::FindObjectOfType<ScreenController>();
    ASSERT_NE(screens, nullptr);
    engine::Transform* play = screens->ScreenFor(ScreenId::HomeScreen)->GobjPanel()->transform().Find("Play");
    ASSERT_NE(play, nullptr);
    const engine::Button& playButton = *play->gameObject().GetComponent<engine::Button>();
    s.PopUps().ShowSetting();
    s.h.RunFor(1.5f);
    PopUpSetting& setting = *s.PopUps().popUpSetting;
    ASSERT_TRUE(setting.IsOpen());
    // The counter-check: without it, a ray that ignored popups altogether would pass the test too.
    EXPECT_FALSE(Scene::Reaches(playButton)) << "an open popup takes the taps";
    s.Tap(*setting.btnClose);
    // With a slide of 0.6 s this stops at 0.7 s, when the popup is out of the way but its cover
    // may still be fading.
    s.h.RunFor(kAfterSlide);
    EXPECT_TRUE(Scene::Reaches(playButton));
    s.Tap(playButton);
    s.h.RunFor(1.5f);
    EXPECT_NE(screens->CurScreen(), ScreenId::HomeScreen) << "PLAY led on";
}

TEST(TapsAfterClose, TheShopClosesRightAfterTheNoAdsPopUp) {
    Scene s("Main");
    ShopController& shop = s.Shop();
    shop.ShowShop();
    s.h.RunFor(1.f);
    ShopScreen& screen = *shop.CurrentShop();
    ASSERT_TRUE(screen.IsShown());
    s.PopUps().ShowPopupNoads();
    s.h.RunFor(1.5f);
    PopupNoads& noads = *s.PopUps().popupNoads;
    ASSERT_TRUE(noads.IsOpen());
    s.Tap(*noads.btnClose);
    s.h.RunFor(kAfterSlide);
    // Settles that the first tap did close the popup, so a failure below is about the shop button
    // and not about a popup still open.
    ASSERT_FALSE(noads.IsOpen());
    EXPECT_TRUE(Scene::Reaches(*screen.btnClose));
    s.Tap(*screen.btnClose);
    s.h.RunFor(1.f);
    EXPECT_FALSE(screen.IsShown());
}

TEST(TapsAfterClose, TheSettingsCloseRightAfterTheHowToPlayBook) {
    Scene s("GamePlay");
    s.PopUps().ShowSetting();
    s.h.RunFor(1.5f);
    PopUpSetting& setting = *s.PopUps().popUpSetting;
    ModeTutoController* book = engine::FindObjectOfType<ModeTutoController>(true);
    ASSERT_NE(book, nullptr);
    s.Tap(*setting.btnHowToPlay);
    s.h.RunFor(3.f);
    // The tap needs the button's real place on screen, so it must be active along with all its
    // parents.
    ASSERT_TRUE(book->gobjCloseBtn && book->gobjCloseBtn->activeInHierarchy());
    const engine::Button& closeBook = *book->gobjCloseBtn->GetComponentInChildren<engine::Button>();
    s.Tap(closeBook);
    // The fairy flies off, the page is covered and the book slides away; then only the dimming fades.
    ASSERT_TRUE(s.h.RunUntil(
        [&] {
            // Stops on the first frame in which the book's panel is switched off, so the tap is
            // tried at the earliest moment and not after a fixed wait.
            return book->modeTutoUi && book->modeTutoUi->tfmPopupUp &&
                   !book->modeTutoUi->tfmPopupUp->gameObject().activeSelf();
        },
        5.f));
    EXPECT_TRUE(Scene::Reaches(*setting.btnClose));
    s.Tap(*setting.btnClose);
    // No wait here: IsOpen must already be false after the two frames of the tap, before the slide
    // out has run.
    EXPECT_FALSE(setting.IsOpen());
}

// The back key, in turn: the popup on top closes, then the screen goes back, and on the home
// screen nothing happens (no settings, no shop).
TEST(BackKey, ClosesThePopUpOnTopThenGoesBackOneScreen) {
    Scene s("Main");
    ScreenController* screens = engine::FindObjectOfType<ScreenController>();
    ASSERT_NE(screens, nullptr);
    auto back = [&] {
        // One step delivers the key, then 1.6 s let a popup or screen change finish, so that the
        // next press meets a settled screen.
        s.es.Back();
        s.h.Step();
        s.h.RunFor(1.6f);
    };
    ASSERT_EQ(screens->CurScreen(), ScreenId::HomeScreen);
    back();
    EXPECT_EQ(screens->CurScreen(), ScreenId::HomeScreen);
    EXPECT_FALSE(s.PopUps().popUpSetting->IsOpen());
    EXPECT_FALSE(s.Shop().CurrentShop()->IsShown());

    s.Tap(*screens->ScreenFor(ScreenId::HomeScreen)
               ->GobjPanel()
               ->transform()
               .Find("Play")
               ->gameObject()
               .GetComponent<engine::Button>());
    s.h.RunFor(1.6f);
    ASSERT_EQ(screens->CurScreen(), ScreenId::ModeScreen);
    s.PopUps().ShowSetting();
    s.h.RunFor(1.5f);
    ASSERT_TRUE(s.PopUps().popUpSetting->IsOpen());
    back();
    EXPECT_FALSE(s.PopUps().popUpSetting->IsOpen());
    EXPECT_EQ(screens->CurScreen(), ScreenId::ModeScreen) << "one step at a time";
    back();
    EXPECT_EQ(screens->CurScreen(), ScreenId::HomeScreen);
}

TEST(BackKey, ClosesTheShopAndLeavesTheGame) {
    Scene s("GamePlay", PlayMode::ClassicNew);  // no goal preview over the game
    s.Shop().ShowShop();
    s.h.RunFor(1.f);
    ASSERT_TRUE(s.Shop().CurrentShop()->IsShown());
    s.es.Back();
    s.h.Step();
    s.h.RunFor(1.f);
    EXPECT_FALSE(s.Shop().CurrentShop()->IsShown());
    // The first press is used up by the shop; only the second one, with nothing open, leaves the
    // game.
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "GamePlay");
    s.es.Back();
    s.h.Step();
    ASSERT_TRUE(s.h.RunUntil([] { return engine::SceneManager::GetActiveSceneName() == "Main"; }, 3.f));
}

}  // namespace
