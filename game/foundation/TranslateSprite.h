// Puts the localised picture of its id on an image when its object first becomes active.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/foundation/model/LocalizeIds.h"

class TranslateController;

class TranslateSprite : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgSelect;
    SpriteId _spriteId = SpriteId::S_LockMode;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

private:
    engine::Ref<TranslateController> translateController_;
};
