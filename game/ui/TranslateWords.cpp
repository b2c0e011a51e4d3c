/*
 * Takes the translator at injection, then on start copies one picture's words to the label, once;
 * later language changes are not followed here.
 */
#include "game/ui/TranslateWords.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "game/foundation/TranslateController.h"

void TranslateWords::Inject(engine::DiContainer& container) {
    translateController_ = container.TryResolveRef<TranslateController>();
}

void TranslateWords::Start() {
    // Tested first, so with both references missing only the label's error is logged.
    if (!txtSelect) {
        engine::Log::Error("The game object " + gameObject().name() + " : text = null!!!");
        return;
    }
    if (!translateController_) {
        engine::Log::Error("TranslateWords on '" + gameObject().name() + "': no TranslateController to ask");
        return;
    }
    // Tests whether the optional is set, not its value, so a button id of 0 still beats spriteId.
    const LocalizedPicture* picture = buttonId ? translateController_->SprButtonNormal(*buttonId)
                                               : translateController_->SprSprite(spriteId);
    // A picture the language lacks leaves the label as the scene wrote it.
    if (picture && !picture->words.empty()) txtSelect->SetText(picture->words);
}
