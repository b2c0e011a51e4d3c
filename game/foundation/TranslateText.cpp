/*
 * Fetches the string of its id from the injected controller and writes it to the label, in Start
 * and again on each TranslateText event, until OnDestroy takes the listener away.
 */
#include "game/foundation/TranslateText.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/TranslateController.h"

void TranslateText::Inject(engine::DiContainer& container) {
    translateController_ = container.TryResolveRef<TranslateController>();
}

void TranslateText::Start() {
    Apply();
    if (!listening_) {
        languageToken_ = EventHub::AddListener(EventId::TranslateText, [this](const std::any&) { Apply(); });
        listening_ = true;
    }
}

void TranslateText::OnDestroy() {
    if (listening_ && EventHub::HasEvent(EventId::TranslateText))
        EventHub::RemoveListener(EventId::TranslateText, languageToken_);
    listening_ = false;
}

void TranslateText::Apply() {
    if (!txtSelect) {
        engine::Log::Error("The game object " + gameObject().name() + " : text = null!!!");
        return;
    }
    if (!translateController_) {
        engine::Log::Error("TranslateText on '" + gameObject().name() + "': no TranslateController to ask");
        return;
    }
    // StrText gives an empty string for an id without an entry, so the label goes blank instead of
    // keeping the previous language's words.
    txtSelect->SetText(translateController_->StrText(type));
}
