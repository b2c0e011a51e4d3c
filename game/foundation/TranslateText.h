// Puts the localised text of its id on a text widget when its object first becomes active.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/LocalizeIds.h"

class TranslateController;

class TranslateText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtSelect;
    TextId type = TextId::T_Loading;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

private:
    engine::Ref<TranslateController> translateController_;
};
