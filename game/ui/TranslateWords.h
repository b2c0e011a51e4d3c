// Puts the words of a localised picture or button picture on a text label, when its object first
// becomes active: a label over a plain button or a title reads in the player's language even
// where the worded picture itself is not drawn.
#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/LocalizeIds.h"

class TranslateController;

class TranslateWords : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtSelect;
    // The picture whose words are shown; a button id when set, else the sprite id.
    SpriteId spriteId = SpriteId::S_Mode;
    std::optional<BtnId> buttonId;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

private:
    engine::Ref<TranslateController> translateController_;
};
