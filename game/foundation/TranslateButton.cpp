#include "game/foundation/TranslateButton.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/TranslateController.h"

void TranslateButton::Inject(engine::DiContainer& container) {
    translateController_ = container.TryResolveRef<TranslateController>();
}

void TranslateButton::Start() {
    Apply();
    if (!listening_) {
        languageToken_ =
            EventHub::AddListener(EventId::TranslateSprite, [this](const std::any&) { Apply(); });
        listening_ = true;
    }
}

void TranslateButton::OnDestroy() {
    if (listening_ && EventHub::HasEvent(EventId::TranslateSprite))
        EventHub::RemoveListener(EventId::TranslateSprite, languageToken_);
    listening_ = false;
}

void TranslateButton::Apply() {
    if (!translateController_) {
        engine::Log::Error("TranslateButton on '" + gameObject().name() + "': no TranslateController to ask");
        return;
    }
    const LocalizedPicture* normal = translateController_->SprButtonNormal(_btnId);
    const LocalizedPicture* pressed = translateController_->SprButtonPressed(_btnId);
    if (!imgSelect || !btn) {
        if (imgSelect) {
            if (normal)
                TranslateController::ShowPicture(*imgSelect, *normal);
            else
                imgSelect->ClearSprite();
        }
        engine::Log::Error("The game object " + gameObject().name() + " : image = null!!!");
        return;
    }
    if (normal)
        TranslateController::ShowPicture(*imgSelect, *normal);
    else
        imgSelect->ClearSprite();
    // The button's picture states: only the pressed one; highlighted, selected and disabled none.
    btn->transition = engine::Selectable::Transition::SpriteSwap;
    btn->pressedSprite = pressed ? TranslateController::AtlasNameFor(*pressed) : std::string();
    btn->disabledSprite.clear();
    // The button took its normal picture from its image when it woke; take it again, or the first
    // release would put the old, untranslated picture back.
    if (btn->targetGraphic.IsEmpty() || btn->targetGraphic.Get() == imgSelect.Get()) btn->Awake();
}
