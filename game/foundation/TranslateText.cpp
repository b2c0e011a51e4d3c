#include "game/foundation/TranslateText.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "game/foundation/TranslateController.h"

void TranslateText::Inject(engine::DiContainer& container) {
    translateController_ = container.TryResolveRef<TranslateController>();
}

void TranslateText::Start() {
    if (!txtSelect) {
        engine::Log::Error("The game object " + gameObject().name() + " : text = null!!!");
        return;
    }
    if (!translateController_) {
        engine::Log::Error("TranslateText on '" + gameObject().name() + "': no TranslateController to ask");
        return;
    }
    txtSelect->SetText(translateController_->StrText(type));
}
