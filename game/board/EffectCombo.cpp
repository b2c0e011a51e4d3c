/*
 * Shows a banner and plays a sound for a number of cleared lines. Start loads the localized
 * pictures after the first frame; ShowCombo lets ComboFor choose picture and sound, triggers the
 * banner's animation and hides the banner again after kShowTime.
 */
#include "game/board/EffectCombo.h"

#include "game/board/model/ComboRules.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"

void EffectCombo::Inject(engine::DiContainer& container) {
    if (!soundController) soundController = container.TryResolveRef<SoundController>();
    if (!translateController) translateController = container.TryResolveRef<TranslateController>();
}

void EffectCombo::Start() {
    StartRoutine(LoadAfterFirstFrame(), "EffectCombo.LoadComboSprites");
}

engine::Routine EffectCombo::LoadAfterFirstFrame() {
    // The language is settled once the first frame has run.
    auto endOfFrame = engine::WaitForEndOfFrame();
    co_await endOfFrame;
    LoadComboSprites();
}

void EffectCombo::LoadComboSprites() {
    if (!translateController) return;
    if (const auto* list = translateController->LstSprite(ListSpriteId::LS_Combo)) _comboSprites = *list;
}

void EffectCombo::ShowCombo(int lines) {
    // Tries the load again when the start routine has not run yet or found no pictures.
    if (_comboSprites.empty()) LoadComboSprites();
    const int sounds = soundController ? static_cast<int>(soundController->lstSoundCombo.size()) : 0;
    // Both list sizes go in, so the choice can respect what is loaded. A negative index means no
    // picture or no sound, and without a banner the sound may still play.
    const ComboFeedback feedback = ComboFor(lines, static_cast<int>(_comboSprites.size()), sounds);
    if (!feedback.banner) {
        if (feedback.soundIndex >= 0 && soundController) soundController->PlaySoundCombo(feedback.soundIndex);
        return;
    }
    lastSprite_ = feedback.spriteIndex;
    if (feedback.spriteIndex >= 0) {
        const LocalizedPicture& picture = _comboSprites[static_cast<size_t>(feedback.spriteIndex)];
        if (imgCombo) TranslateController::ShowPicture(*imgCombo, picture);
        if (imgShadowCombo) TranslateController::ShowPicture(*imgShadowCombo, picture);
        // The words are shown as text only when the atlas name equals the picture's own sprite
        // name; any other name counts as a drawn picture and the text is emptied.
        const bool drawn = TranslateController::AtlasNameFor(picture) != picture.sprite;
        if (txtComboWords) txtComboWords->SetText(drawn ? std::string() : picture.words);
    }
    engine::Ref<engine::GameObject> banner = gobjCombo;
    if (banner) banner->SetActive(true);
    if (anim) anim->SetTrigger("isCombo");
    if (feedback.soundIndex >= 0 && soundController) soundController->PlaySoundCombo(feedback.soundIndex);
    // The callback holds just the banner and checks it, as the object may be gone when the time is
    // up.
    Invoke(
        [banner] {
            if (banner) banner->SetActive(false);
        },
        kShowTime, true);
}
