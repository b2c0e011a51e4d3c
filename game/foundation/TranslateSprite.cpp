/*
 * Asks the injected controller for the picture of its id and puts it on the image, once in Start
 * and again on each TranslateSprite event. Injection has to come before Start, or the first Apply
 * only logs an error.
 */
#include "game/foundation/TranslateSprite.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/TranslateController.h"

void TranslateSprite::Inject(engine::DiContainer& container) {
    translateController_ = container.TryResolveRef<TranslateController>();
}

void TranslateSprite::Start() {
    Apply();
    if (!listening_) {
        // The listener captures this object's address, so OnDestroy has to remove it before the
        // object goes; `listening_` keeps a repeated Start from adding a second one.
        languageToken_ =
            EventHub::AddListener(EventId::TranslateSprite, [this](const std::any&) { Apply(); });
        listening_ = true;
    }
}

void TranslateSprite::OnDestroy() {
    if (listening_ && EventHub::HasEvent(EventId::TranslateSprite))
        EventHub::RemoveListener(EventId::TranslateSprite, languageToken_);
    listening_ = false;
}

void TranslateSprite::Apply() {
    if (!imgSelect) {
        engine::Log::Error("The game object " + gameObject().name() + " : image = null!!!");
        return;
    }
    if (!translateController_) {
        engine::Log::Error("TranslateSprite on '" + gameObject().name() + "': no TranslateController to ask");
        return;
    }
    // No entry means no picture, as the look-up answers.
    if (const LocalizedPicture* picture = translateController_->SprSprite(_spriteId)) {
        TranslateController::ShowPicture(*imgSelect, *picture);
    } else {
        imgSelect->ClearSprite();
    }
}
