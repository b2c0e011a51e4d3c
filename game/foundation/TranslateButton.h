// Puts the localised normal picture of its button id on an image and the pressed picture in the
// button's sprite swap, when its object first becomes active,
// and again whenever the language changes.
#pragma once
#include "engine/base/Event.h"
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
    void OnDestroy() override;
    // Shows the content of the current language now.
    void Apply();

private:
    engine::Ref<TranslateController> translateController_;
    engine::EventToken languageToken_{};
    bool listening_ = false;
};
