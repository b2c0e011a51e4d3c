/*
 * Keeps the two switches in step with the saved settings and runs the popup's cover and slide. A
 * click flips the value in DBController and then redraws that switch from the stored value, while
 * Start and every show redraw both. ShowSwitch does all the drawing, so colour, picture and words
 * change together.
 */
#include "game/ui/PopUpSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/services/Tracking.h"
#include "game/ui/PictureWords.h"

void PopUpSetting::Start() {
    // The handlers may be subscribed only once: with two subscriptions a click would flip the
    // setting twice and leave it as it was.
    if (bound_) return;
    bound_ = true;
    engine::Ref<PopUpSetting> self(this);
    if (btnSound)
        btnSound->onClick.Subscribe([self] {
            if (self) self->OnSoundClick();
        });
    if (btnVibrate)
        btnVibrate->onClick.Subscribe([self] {
            if (self) self->OnVibrateClick();
        });
    RefreshSwitches();
}

bool PopUpSetting::ShowsRestartIn(const std::string& sceneName) {
    // The main scene has two names, one for each value of the flag, and the button must be hidden
    // in both.
    return sceneName != SceneVariantName(SceneName::Main, true) &&
           sceneName != SceneVariantName(SceneName::Main, false);
}

void PopUpSetting::ShowPopUp(float y, float duration, Callback onComplete) {
    // The settings may have changed since the last opening, so the switches are read again before
    // the popup is seen.
    RefreshSwitches();
    open_ = true;
    engine::Ref<PopUpSetting> self(this);
    ShowCover(0.5f, [self, y, duration, onComplete] {
        // Closed while the cover came up: no slide-in.
        if (!self || !self->open_) return;
        // The scene is checked at each opening, once the cover is up, and the button is turned on
        // as well as off, so a result from an earlier opening does not linger.
        if (self->btnRestart)
            self->btnRestart->gameObject().SetActive(
                ShowsRestartIn(engine::SceneManager::GetActiveSceneName()));
        self->PopUpBase::ShowPopUp(y, duration, onComplete);
    });
}

void PopUpSetting::HidePopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopUpSetting> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        // The caller's callback runs first, even if the popup is gone, and before the panel is
        // switched off.
        if (onComplete) onComplete();
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}

void PopUpSetting::OnSoundClick() {
    PlaySound(static_cast<int>(SoundId::Click));
    // The click is tracked before the database check, so it is reported even when no setting can
    // change. Sound sends 1 and vibration sends 2.
    if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackingSetting(1);
    DBController* db = DBController::Instance().Get();
    if (!db) return;
    db->IS_SOUND = !db->IS_SOUND.Get();
    ShowSwitch(btnSound, db->IS_SOUND.Get());
}

void PopUpSetting::OnVibrateClick() {
    PlaySound(static_cast<int>(SoundId::Click));
    if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackingSetting(2);
    DBController* db = DBController::Instance().Get();
    if (!db) return;
    db->IS_VIBRATE = !db->IS_VIBRATE.Get();
    ShowSwitch(btnVibrate, db->IS_VIBRATE.Get());
}

void PopUpSetting::RefreshSwitches() {
    const DBController* db = DBController::Instance().Get();
    // Without the database the switches keep the look they already have.
    if (!db) return;
    ShowSwitch(btnSound, db->IS_SOUND.Get());
    ShowSwitch(btnVibrate, db->IS_VIBRATE.Get());
}

void PopUpSetting::ShowSwitch(const engine::Ref<engine::Button>& button, bool on) {
    if (!button) return;
    // The switch is drawn on the button's target graphic; if that is not an image, nothing
    // changes, words included.
    auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
    if (!image) return;
    const SpriteId id = on ? SpriteId::S_On : SpriteId::S_Off;
    const TranslateController* translate = Translate();
    const LocalizedPicture* picture = translate ? translate->SprSprite(id) : nullptr;
    // The colour tells on from off as well, whatever the picture carries.
    image->color = on ? engine::Color::FromHex(0x7ED957) : engine::Color::FromHex(0xB8B8B8);
    if (picture) TranslateController::ShowPicture(*image, *picture);
    if (PictureWords* words = image->gameObject().GetComponentInChildren<PictureWords>(true)) {
        // Records the state's picture id even when no picture was found. In that case the words
        // are emptied, so "on" wording cannot stay beside an "off" colour.
        words->spriteId = id;
        if (words->txtWords) {
            if (picture)
                PictureWords::ShowWordsOf(*words->txtWords, *picture);
            else
                words->txtWords->SetText({});
        }
    }
}
