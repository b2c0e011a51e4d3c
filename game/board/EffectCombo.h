// The combo banner of a move that clears two or more lines: the localised combo picture for its
// size, the animator's "isCombo" trigger and a combo sound, hidden 4 s later (real time).
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/LocalizeData.h"

class SoundController;
class TranslateController;

class EffectCombo : public engine::Behaviour {
public:
    static constexpr float kShowTime = 4.f;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

    void ShowCombo(int lines);
    // Takes the combo pictures of the current language.
    void LoadComboSprites();
    const std::vector<LocalizedPicture>& ComboSprites() const { return _comboSprites; }
    int LastSpriteIndex() const { return lastSprite_; }

    engine::Ref<SoundController> soundController;
    engine::Ref<TranslateController> translateController;
    // Set in the scene.
    engine::Ref<engine::GameObject> gobjCombo;
    engine::Ref<engine::Image> imgCombo;
    engine::Ref<engine::Image> imgShadowCombo;
    engine::Ref<engine::Animator> anim;
    // Shows the picture's words while the worded picture itself has not been drawn.
    engine::Ref<engine::Text> txtComboWords;
    std::vector<LocalizedPicture> _comboSprites;

private:
    engine::Routine LoadAfterFirstFrame();
    int lastSprite_ = -1;
};
