/*
 * Runs the show and hide of a page in two steps: the immediate part starts the sound and
 * animation, and a delayed call finishes the job once the transition time is over. The screen
 * controller is told of the new screen in the first step, because the highlight in the second
 * reads it.
 */
#include "game/ui/ScreenBase.h"

#include "engine/core/Injection.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/ui/ScreenController.h"

void ScreenBase::Inject(engine::DiContainer& container) {
    screenController_ = container.TryResolveRef<ScreenController>();
    soundController_ = container.TryResolveRef<SoundController>();
    translateController_ = container.TryResolveRef<TranslateController>();
}

void ScreenBase::Start() {}

DBController* ScreenBase::Db() const {
    return DBController::Instance().Get();
}

void ScreenBase::ShowScreen(std::function<void()> onComplete) {
    if (soundController_) soundController_->PlaySound(SoundId::Show, false);
    if (gobjPanel) gobjPanel->SetActive(true);
    if (screenController_) screenController_->SetCurrentScreen(screen);
    if (anim) {
        anim->SetEnabled(true);
        anim->SetBool("isShow", true);
    }
    engine::Ref<ScreenBase> self(this);
    Invoke(
        [self, done = std::move(onComplete)] {
            // If the page is destroyed during the wait, onComplete does not run either.
            if (!self) return;
            if (ScreenController* controller = self->screenController_.Get()) {
                controller->BottomMenuAnimClick();
                controller->HighLightButtonScreen();
            }
            if (done) done();
        },
        kTransitionSeconds, true);
}

void ScreenBase::HideScreen(std::function<void()> onComplete) {
    if (soundController_) soundController_->PlaySound(SoundId::Hide, false);
    if (ScreenController* controller = screenController_.Get()) {
        controller->BottomMenuAnimClick();
        // This also disables the menu buttons; they come back with the highlight at the end of the
        // next ShowScreen.
        controller->ChangeNormalSpriteAllButton();
    }
    if (anim) anim->SetBool("isShow", false);
    engine::Ref<ScreenBase> self(this);
    Invoke(
        [self, done = std::move(onComplete)] {
            if (!self) return;
            // The panel closes before onComplete, so a screen shown from that callback does not
            // overlap this one.
            if (self->gobjPanel) self->gobjPanel->SetActive(false);
            if (done) done();
        },
        kTransitionSeconds, true);
}

void ScreenBase::LoadUI() {
    // A page without a coin text is skipped; without a database the balance reads 0.
    if (!txtCoin) return;
    const DBController* db = Db();
    txtCoin->SetText(FormatN0(db ? db->COIN.Get() : 0));
}
