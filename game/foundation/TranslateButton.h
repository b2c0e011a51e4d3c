// Puts the localised normal picture of its button id on an image and the pressed picture in the
// button's sprite swap, when its object first becomes active.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/model/LocalizeIds.h"

class TranslateController;

class TranslateButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgSelect;
    engine::Ref<engine::Button> btn;
    BtnId _btnId = BtnId::B_Play;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

private:
    engine::Ref<TranslateController> translateController_;
};
