// The home scene's conductor: knows the five screens, remembers the current and the previous one,
// changes between them with a hide-then-show animation, picks the screen to open when the scene
// loads, starts games from the screens and keeps the bottom menu's highlight, locks and bounce.
#pragma once
#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/model/ScreenRules.h"

class ScreenBase;
class MainScreen;
class ClassicScreen;
class SceneController;
class PopUpController;
class SoundController;
class TranslateController;
class ShopController;

class ScreenController : public engine::Behaviour {
public:
    // The bottom bar's height at rest and at the bottom of its bounce.
    static constexpr float kMenuHeight = 250.f;
    static constexpr float kMenuPressedHeight = 220.f;
    static constexpr float kBounceStepSeconds = 0.1f;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Home, mode and level map play the level mode; classic and daily keep the mode set by their
    // buttons. Unknown ids do nothing.
    void ShowScreen(ScreenId id);
    // Hides the current screen; a current id without a screen does nothing (the callback never runs).
    void HideCurScreen(std::function<void()> onHidden);
    // Hides the current screen, then shows `id`. A change asked for while one runs is ignored.
    void ChangeScreen(ScreenId id);
    void LoadModeScreen();
    void LoadMainScreen();
    void LoadLevelScreen();
    // Leaves the level map for the game of GameState::currentLevel.
    void LoadPlayScreen();
    // A level chosen on a map: the guided first game while it has not been seen (and the remote
    // switch allows it), else the level itself.
    void PlayChosenLevel();
    // The play button of the current screen.
    void LoadPlayScreenGame();
    // Refreshes the current screen after a purchase.
    void LoadUIScreenBuyOffer();
    // Tells the banner-dependent layouts where to stand.
    void ChangeUINonBanner();
    // Unlocks the daily and classic modes once the player has reached them, and shows the locks.
    void CheckUnlockGameMode();
    void HighLightButtonScreen();
    void ChangeNormalSpriteAllButton();
    void BottomMenuAnimClick();

    // Called by a screen as it shows: the previous screen is what was current.
    void SetCurrentScreen(ScreenId id);
    ScreenId CurScreen() const { return curScreen; }
    ScreenId PreScreen() const { return preScreen; }
    bool IsChanging() const { return changing_; }
    ScreenBase* ScreenFor(ScreenId id) const;
    MainScreen* GetMainScreen() const;
    ScreenBase* GetDailyScreen() const;

    // Buttons.
    void OnModeClick();
    void OnClassicClick();
    void OnDailyClick();
    void OnPlayClick();
    // newGame odd: a new classic game; even: continue the saved one.
    void OnPlayClassic(int newGame);
    void OnBackToModeClick();
    void OnBackToMainClick();
    void OnShopClick();
    void OnOpenTrophyClick();
    void OnOpenSettingClick();
    void OnShowPopupNoadsClick();
    void OnCheatUseAdsClick() {}
    void OnCheatNoadsClick() {}

    // Set in the scene.
    engine::Ref<MainScreen> mainScreen;
    engine::Ref<ScreenBase> modeScreen;
    engine::Ref<ScreenBase> levelMapScreen;
    engine::Ref<ClassicScreen> classicScreen;
    engine::Ref<ScreenBase> dailyScreen;
    ScreenId curScreen = ScreenId::HomeScreen;
    ScreenId preScreen = ScreenId::HomeScreen;
    engine::Ref<engine::RectTransform> rctBottomMenu;
    std::vector<engine::Ref<engine::Button>> lstButtonMenu;
    std::vector<std::string> lstSprBtnHighLight;
    std::vector<std::string> lstSprBtnHighNormal;
    engine::Ref<engine::GameObject> gobjLockDaily;
    engine::Ref<engine::GameObject> gobjLockClassic;
    engine::Ref<engine::Text> txtLevelUnLockDaily;
    engine::Ref<engine::Text> txtLevelUnLockClassic;
    engine::Ref<engine::GameObject> btnCheatNoads;

private:
    engine::Routine OpenMainScene();
    void StartGameScene(bool tutorial);
    void PlayClick();
    // The call site of a popup or the shop that has no way in yet: logs and does nothing else.
    static void NotOpenYet(const char* what);
    void SetButtonSprite(size_t index, const std::vector<std::string>& sprites);
    void ShowLock(size_t buttonIndex, bool unlocked, engine::Ref<engine::GameObject> lock,
                  engine::Ref<engine::Text> caption, int unlockLevel);

    engine::Ref<SceneController> sceneController_;
    engine::Ref<PopUpController> popUpController_;
    engine::Ref<SoundController> soundController_;
    engine::Ref<TranslateController> translateController_;
    engine::Ref<ShopController> shopController_;
    engine::EventToken buyOfferToken_ = 0;
    engine::EventToken claimCoinToken_ = 0;
    bool buyOfferListening_ = false;
    bool claimCoinListening_ = false;
    bool changing_ = false;
};
