// Puts the localised picture of its id on an image when its object first becomes active,
// and again whenever the language changes.
#pragma once
#include "engine/base/Event.h"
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
    void OnDestroy() override;
    // Shows the content of the current language now.
    void Apply();

private:
    engine::Ref<TranslateController> translateController_;
    engine::EventToken languageToken_{};
    bool listening_ = false;
};
