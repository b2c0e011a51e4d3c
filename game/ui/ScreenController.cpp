/*
 * Moves the player between the home scene's screens and from there into a game. Start runs
 * OpenMainScene, which prepares the scene and shows the first screen; after that the button
 * handlers set GameState::playMode and ask for a change. A change hides one screen and shows the
 * next from the hide's callback, with changing_ held in between so that a second request is
 * dropped. The screens call back in turn: SetCurrentScreen as they show, and the menu's bounce,
 * highlight and greying as they come and go.
 */
#include "game/ui/ScreenController.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"
#include "game/ui/ClassicScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PopUpController.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ShopController.h"

namespace {

const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig& Remote() {
    return Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
}

// The guided first game comes first while it has not been seen.
bool GuidedGameFirst(const DBController* db) {
    // Without a database the answer is false, so the normal game starts.
    return Remote().IsTutorial() && db && !db->IS_SHOW_TUTORIAL.Get();
}

}  // namespace

void ScreenController::Inject(engine::DiContainer& container) {
    sceneController_ = container.TryResolveRef<SceneController>();
    popUpController_ = container.TryResolveRef<PopUpController>();
    soundController_ = container.TryResolveRef<SoundController>();
    translateController_ = container.TryResolveRef<TranslateController>();
    shopController_ = container.TryResolveRef<ShopController>();
}

void ScreenController::Awake() {
    engine::Ref<ScreenController> self(this);
    // The listener holds a Ref rather than a bare this, so a call that arrives after the
    // controller is gone does nothing.
    buyOfferToken_ = EventHub::AddListener(EventId::LoadUIBuyOffer, [self](const std::any&) {
        if (self) self->LoadUIScreenBuyOffer();
    });
    // The flag, not the token's value, tells OnDestroy whether there is a listener to remove.
    buyOfferListening_ = true;
}

void ScreenController::Start() {
    StartRoutine(OpenMainScene(), "ScreenController.OpenMainScene");
}

void ScreenController::OnDestroy() {
    // The home scene is built again after every game: a listener left behind would call a
    // destroyed screen and pile up one more registration per game.
    if (buyOfferListening_) EventHub::RemoveListener(EventId::LoadUIBuyOffer, buyOfferToken_);
    // Has its own flag because this listener is added only in OpenMainScene, and only when the
    // scene has a main screen.
    if (claimCoinListening_) EventHub::RemoveListener(EventId::DailyRewardClaimCoin, claimCoinToken_);
    buyOfferListening_ = claimCoinListening_ = false;
}

// Runs as a routine so it can wait between steps. The language, the locks and the listener are
// dealt with before the first wait; the opening screen starts to show at least 0.6 s of real time
// later, after the 0.5 s and 0.1 s waits.
engine::Routine ScreenController::OpenMainScene() {
    if (mainScreen) {
        engine::Ref<MainScreen> home = mainScreen;
        claimCoinToken_ = EventHub::AddListener(EventId::DailyRewardClaimCoin, [home](const std::any&) {
            if (home) home->UpdateCoinUI();
        });
        claimCoinListening_ = true;
    }
    GameState::currentScene = SceneKind::MainMenu;
    if (btnCheatNoads) btnCheatNoads->SetActive(engine::Log::IsDebugEnabled());
    engine::EventSystem::current().singlePointer = true;
    // Comes before CheckUnlockGameMode, which writes the translated word for "Level" into the lock
    // captions.
    if (translateController_) translateController_->ChangeLanguage();
    CheckUnlockGameMode();
    engine::WaitForEndOfFrame endOfFrame;
    co_await endOfFrame;

    // No menu press may start a change while the scene is still opening. The buttons are set again
    // by HighLightButtonScreen, which the opening screen calls at the end of its show.
    for (const auto& button : lstButtonMenu)
        if (button) button->SetInteractable(false);
    ChangeUINonBanner();
    // Real-time waits: a game left from a paused popup may bring the time scale 0 along, and the
    // home screens must open all the same.
    engine::WaitForSecondsRealtime settle(0.5f);
    co_await settle;

    // Closes whichever panels the scene was saved with, so that only the opening one shows. The
    // casts give the list a single element type, since the main and classic screens are held under
    // their own classes.
    for (ScreenBase* s : {static_cast<ScreenBase*>(mainScreen.Get()), modeScreen.Get(), levelMapScreen.Get(),
                          dailyScreen.Get(), static_cast<ScreenBase*>(classicScreen.Get())})
        if (s && s->GobjPanel()) s->GobjPanel()->SetActive(false);
    engine::WaitForSecondsRealtime beforeShow(0.1f);
    co_await beforeShow;

    // The screen's own show: the mode the game was played in stays as it is.
    const ScreenId opening =
        OpeningScreen(GameState::playMode, Remote().IsStartMode(), GameState::isBackToHome);
    if (ScreenBase* screen = ScreenFor(opening)) {
        screen->ShowScreen();
    } else {
        engine::Log::Error("ScreenController: no " + ScreenIdName(opening) + " in this scene");
    }
}

ScreenBase* ScreenController::ScreenFor(ScreenId id) const {
    switch (id) {
        case ScreenId::HomeScreen:
            return mainScreen.Get();
        case ScreenId::ModeScreen:
            return modeScreen.Get();
        case ScreenId::LevelMapScreen:
            return levelMapScreen.Get();
        case ScreenId::ClassicScreen:
            return classicScreen.Get();
        case ScreenId::DailyScreen:
            return dailyScreen.Get();
        // The shop is not one of the screens changed here, so it gives null, which callers take as
        // "nothing to show or hide".
        case ScreenId::ShopScreen:
            break;
    }
    return nullptr;
}

MainScreen* ScreenController::GetMainScreen() const {
    return mainScreen.Get();
}

ScreenBase* ScreenController::GetDailyScreen() const {
    return dailyScreen.Get();
}

void ScreenController::SetCurrentScreen(ScreenId id) {
    // The old value has to be saved before it is overwritten. Showing the same screen twice in a
    // row makes both ids equal.
    preScreen = curScreen;
    curScreen = id;
}

// The play mode is set before the screen's own ShowScreen runs, and even if the scene lacks that
// screen.
void ScreenController::ShowScreen(ScreenId id) {
    switch (id) {
        case ScreenId::HomeScreen:
        case ScreenId::ModeScreen:
        case ScreenId::LevelMapScreen:
            GameState::playMode = PlayMode::LevelMode;
            break;
        case ScreenId::ClassicScreen:
        case ScreenId::DailyScreen:
            break;
        case ScreenId::ShopScreen:
            return;
        default:
            return;
    }
    if (ScreenBase* screen = ScreenFor(id)) screen->ShowScreen();
}

void ScreenController::HideCurScreen(std::function<void()> onHidden) {
    if (ScreenBase* screen = ScreenFor(curScreen)) screen->HideScreen(std::move(onHidden));
}

// The current screen is checked before changing_ is set: HideCurScreen would drop the callback
// when there is no screen, and the flag would then stay on and block later changes.
void ScreenController::ChangeScreen(ScreenId id) {
    // A second change while the first still hides would show two screens at once.
    if (changing_ || !ScreenFor(curScreen)) return;
    changing_ = true;
    engine::Ref<ScreenController> self(this);
    HideCurScreen([self, id] {
        if (!self) return;
        // Released as soon as the old screen is hidden, before the new one has finished animating
        // in. The menu buttons stay disabled until that show ends.
        self->changing_ = false;
        self->ShowScreen(id);
    });
}

void ScreenController::LoadModeScreen() {
    // From any other screen the call does nothing.
    if (curScreen == ScreenId::HomeScreen || curScreen == ScreenId::LevelMapScreen)
        ChangeScreen(ScreenId::ModeScreen);
}

void ScreenController::LoadMainScreen() {
    if (!modeScreen || changing_) return;
    changing_ = true;
    engine::Ref<ScreenController> self(this);
    // Hides the mode screen itself, whatever curScreen says, but shares changing_ with
    // ChangeScreen so that the two cannot overlap.
    modeScreen->HideScreen([self] {
        if (!self) return;
        self->changing_ = false;
        self->ShowScreen(ScreenId::HomeScreen);
    });
}

void ScreenController::LoadLevelScreen() {
    if (!modeScreen || changing_) return;
    changing_ = true;
    engine::Ref<ScreenController> self(this);
    modeScreen->HideScreen([self] {
        if (!self) return;
        self->changing_ = false;
        self->ShowScreen(ScreenId::LevelMapScreen);
    });
}

void ScreenController::LoadPlayScreen() {
    if (!levelMapScreen || changing_) return;
    changing_ = true;
    engine::Ref<ScreenController> self(this);
    levelMapScreen->HideScreen([self] {
        if (!self) return;
        self->changing_ = false;
        // Read for the log line only; a missing database prints mode 0 and the game starts all the
        // same.
        const DBController* db = DBController::Instance().Get();
        engine::Log::Info("Play Mode: " + std::to_string(db ? db->CUR_MODE.Get() : 0) + " - Level " +
                          std::to_string(GameState::currentLevel));
        // False because the guided game was already ruled out in PlayChosenLevel, which starts
        // that game without coming here.
        self->StartGameScene(false);
    });
}

void ScreenController::PlayChosenLevel() {
    if (!GuidedGameFirst(DBController::Instance().Get())) {
        LoadPlayScreen();
        return;
    }
    // Set before the scene change, and the scene is changed at once: unlike LoadPlayScreen, this
    // path does not wait for the map to hide.
    GameConst::isTutorialGame = true;
    StartGameScene(true);
}

void ScreenController::LoadPlayScreenGame() {
    switch (curScreen) {
        case ScreenId::DailyScreen: {
            GameState::playMode = PlayMode::DailyMode;
            // Asked once and kept, so that the flag and the scene agree.
            const bool tutorial = GuidedGameFirst(DBController::Instance().Get());
            if (tutorial) GameConst::isTutorialGame = true;
            StartGameScene(tutorial);
            break;
        }
        case ScreenId::LevelMapScreen:
            GameState::playMode = PlayMode::LevelMode;
            break;
        // From home the button does not start a game yet; it leads on to the mode screen.
        case ScreenId::HomeScreen:
            ChangeScreen(ScreenId::ModeScreen);
            break;
        default:
            break;
    }
}

void ScreenController::StartGameScene(bool tutorial) {
    if (!sceneController_) {
        engine::Log::Error("ScreenController: no SceneController; the game cannot start");
        return;
    }
    sceneController_->ChangeScene(tutorial ? SceneName::Tutorial : SceneName::GamePlay);
}

void ScreenController::LoadUIScreenBuyOffer() {
    // LoadUI is virtual, so each screen refreshes whatever it shows, with the coin balance as the
    // base behaviour.
    if (ScreenBase* screen = ScreenFor(curScreen)) screen->LoadUI();
}

void ScreenController::ChangeUINonBanner() {
    EventHub::PushEvent(EventId::ChangeUIRemoveAds);
    EventHub::PushEvent(EventId::ChangeUIUseAds);
}

// Gathers the saved progress and the remote thresholds, lets the rule function decide, stores new
// unlocks and then redraws both locks. Without a database both modes show as locked.
void ScreenController::CheckUnlockGameMode() {
    DBController* db = DBController::Instance().Get();
    const auto& remote = Remote();
    if (db) {
        ModeUnlockInput in;
        in.highestModeUnlock = db->HIGHEST_MODE_UNLOCK;
        in.level = db->LEVEL.Get();
        in.levelUnlockDaily = remote.LevelUnlockDaily();
        in.levelUnlockClassic = remote.LevelUnlockClassic();
        in.unlockDaily = db->UNLOCK_DAILY.Get();
        in.unlockClassic = db->UNLOCK_CLASSIC.Get();
        in.levelsPerMode = GameConst::levelCount;
        // The leading :: is needed: inside this class the plain name would find this method
        // instead of the free function.
        const ModeUnlocks unlocks = ::CheckUnlockGameMode(in);
        // Written only when a mode opens for the first time. A saved unlock is not taken back,
        // even if the remote level is raised later.
        if (unlocks.daily && !in.unlockDaily) db->UNLOCK_DAILY = true;
        if (unlocks.classic && !in.unlockClassic) db->UNLOCK_CLASSIC = true;
    }
    // The flag is read again after the write above, so a mode unlocked in this very call shows as
    // open at once.
    ShowLock(kMenuDaily, db && db->UNLOCK_DAILY.Get(), gobjLockDaily, txtLevelUnLockDaily,
             remote.LevelUnlockDaily());
    ShowLock(kMenuClassic, db && db->UNLOCK_CLASSIC.Get(), gobjLockClassic, txtLevelUnLockClassic,
             remote.LevelUnlockClassic());
}

void ScreenController::ShowLock(size_t buttonIndex, bool unlocked, engine::Ref<engine::GameObject> lock,
                                engine::Ref<engine::Text> caption, int unlockLevel) {
    const MenuLockState state = MenuLock(unlocked);
    if (buttonIndex < lstButtonMenu.size() && lstButtonMenu[buttonIndex]) {
        engine::Button& button = *lstButtonMenu[buttonIndex];
        button.SetInteractable(state.interactable);
        if (engine::Graphic* image = button.targetGraphic.Get()) image->SetEnabled(state.imageShown);
    }
    if (caption) {
        const std::string word =
            translateController_ ? translateController_->StrText(TextId::T_Level) : "Level";
        // Written whether or not the mode is open; an unlock level of 20 gives "Level 20" in
        // English.
        caption->SetText(word + " " + std::to_string(unlockLevel));
    }
    if (lock) lock->SetActive(state.lockShown);
}

void ScreenController::SetButtonSprite(size_t index, const std::vector<std::string>& sprites) {
    // The sprite lists run parallel to lstButtonMenu. An index that either list lacks leaves the
    // picture as it was.
    if (index >= lstButtonMenu.size() || index >= sprites.size() || !lstButtonMenu[index]) return;
    // targetGraphic may be some other kind of Graphic; only an Image takes a sprite here.
    if (auto* image = dynamic_cast<engine::Image*>(lstButtonMenu[index]->targetGraphic.Get()))
        image->SetSprite(sprites[index]);
}

void ScreenController::HighLightButtonScreen() {
    // A screen without a menu button of its own leaves the whole bar untouched.
    if (MenuButtonForScreen(curScreen) < 0) return;
    for (size_t i = 0; i < lstButtonMenu.size(); ++i) {
        if (!lstButtonMenu[i]) continue;
        const MenuButtonLook look = MenuButtonLookFor(static_cast<int>(i), curScreen);
        SetButtonSprite(i, look.highlighted ? lstSprBtnHighLight : lstSprBtnHighNormal);
        lstButtonMenu[i]->SetInteractable(look.interactable);
    }
}

void ScreenController::ChangeNormalSpriteAllButton() {
    for (size_t i = 0; i < lstButtonMenu.size(); ++i) {
        if (!lstButtonMenu[i]) continue;
        SetButtonSprite(i, lstSprBtnHighNormal);
        // Keeps the menu from being pressed while a screen is leaving.
        lstButtonMenu[i]->SetInteractable(false);
    }
}

// Shrinks the bar from 250 to 220 in 0.1 s and brings it back in another 0.1 s, the second tween
// starting when the first completes.
void ScreenController::BottomMenuAnimClick() {
    if (!rctBottomMenu) return;
    engine::Ref<engine::RectTransform> bar = rctBottomMenu;
    // A change bounces the bar on hide and again on show. Ending the running tween first keeps two
    // of them from writing the height at once.
    engine::Tween::KillTarget(bar);
    // Only the height changes; the width is read afresh on each step. The Ref is captured by value
    // because the tweens outlive this call.
    auto setHeight = [bar](float h) {
        if (bar) bar->SetSizeDelta({bar->sizeDelta().x, h});
    };
    engine::Tween::Value(kMenuHeight, kMenuPressedHeight, kBounceStepSeconds, setHeight)
        .SetEase(engine::Ease::Linear)
        .SetTarget(bar)
        .OnComplete([bar, setHeight] {
            // Sets the exact end height before the way back begins, whatever the last step left.
            setHeight(kMenuPressedHeight);
            if (!bar) return;
            engine::Tween::Value(kMenuPressedHeight, kMenuHeight, kBounceStepSeconds, setHeight)
                .SetEase(engine::Ease::Linear)
                .SetTarget(bar)
                .OnComplete([setHeight] { setHeight(kMenuHeight); });
        });
}

void ScreenController::NotOpenYet(const char* what) {
    engine::Log::Info(std::string("ScreenController: the ") + what + " cannot be opened yet");
}

void ScreenController::PlayClick() {
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
}

void ScreenController::OnModeClick() {
    PlayClick();
    GameState::playMode = PlayMode::LevelMode;
    // The remote switch decides whether this button leads to the mode screen or to home.
    ChangeScreen(Remote().IsStartMode() ? ScreenId::ModeScreen : ScreenId::HomeScreen);
}

void ScreenController::OnClassicClick() {
    const DBController* db = DBController::Instance().Get();
    // Tested here as well as on the lock, because HighLightButtonScreen sets the buttons by index
    // and current screen, with no regard to unlocks. A locked press returns before the click
    // sound.
    if (!db || !db->UNLOCK_CLASSIC.Get()) return;
    PlayClick();
    // Has to be set here, since ShowScreen leaves the mode alone for classic and daily.
    GameState::playMode = PlayMode::ClassicContinue;
    ChangeScreen(ScreenId::ClassicScreen);
}

void ScreenController::OnDailyClick() {
    const DBController* db = DBController::Instance().Get();
    // The same guard as for classic: without a database the mode counts as locked.
    if (!db || !db->UNLOCK_DAILY.Get()) return;
    PlayClick();
    GameState::playMode = PlayMode::DailyMode;
    ChangeScreen(ScreenId::DailyScreen);
}

void ScreenController::OnPlayClick() {
    PlayClick();
    LoadPlayScreenGame();
}

void ScreenController::OnPlayClassic(int newGame) {
    PlayClick();
    // 1 starts a new game and 0 continues the saved one.
    GameState::playMode = (newGame % 2 != 0) ? PlayMode::ClassicNew : PlayMode::ClassicContinue;
    DBController* db = DBController::Instance().Get();
    // The guided game returns before the score is cleared, so the saved classic score survives it.
    if (GuidedGameFirst(db)) {
        GameConst::isTutorialGame = true;
        StartGameScene(true);
        return;
    }
    if (newGame != 0 && db) db->CUR_SCORE_CLASSIC = 0;
    StartGameScene(false);
}

void ScreenController::OnBackToModeClick() {
    PlayClick();
    LoadModeScreen();
}

void ScreenController::OnBackToMainClick() {
    PlayClick();
    LoadMainScreen();
}

void ScreenController::OnShopClick() {
    PlayClick();
    // Opened through its own controller: ChangeScreen would hide the current screen and then find
    // nothing to show for the shop.
    if (shopController_)
        shopController_->ShowShop();
    else
        NotOpenYet("shop");
}

void ScreenController::OnOpenTrophyClick() {
    PlayClick();
    // The popup opens over the current screen, so curScreen and changing_ are not touched here.
    if (popUpController_)
        popUpController_->ShowTrophy();
    else
        NotOpenYet("trophy popup");
}

void ScreenController::OnOpenSettingClick() {
    PlayClick();
    if (popUpController_)
        popUpController_->ShowSetting();
    else
        NotOpenYet("settings popup");
}

void ScreenController::OnShowPopupNoadsClick() {
    PlayClick();
    if (popUpController_)
        popUpController_->ShowPopupNoads();
    else
        NotOpenYet("no-ads popup");
}
