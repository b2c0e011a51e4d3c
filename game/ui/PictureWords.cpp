/*
 * Writes a picture's words as text when the sprite carrying them is absent from the atlas. Start
 * picks the picture by kind, once, and leaves the text untouched when there is no translator.
 */
#include "game/ui/PictureWords.h"

#include "engine/core/Injection.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/TranslateController.h"

void PictureWords::Inject(engine::DiContainer& container) {
    translateController_ = container.TryResolveRef<TranslateController>();
}

void PictureWords::ShowWordsOf(engine::Text& text, const LocalizedPicture& picture) {
    const bool drawn = !picture.atlasName.empty() && engine::UISystem::Sprites().Has(picture.atlasName);
    text.SetText(drawn ? std::string() : picture.words);
}

void PictureWords::Start() {
    if (!txtWords || !translateController_) return;
    const LocalizedPicture* picture = kind == Kind::Sprite ? translateController_->SprSprite(spriteId)
                                                           : translateController_->SprButtonNormal(btnId);
    // An id with no picture clears the text, so whatever the scene put there does not stay
    // visible.
    if (picture)
        ShowWordsOf(*txtWords, *picture);
    else
        txtWords->SetText({});
}
