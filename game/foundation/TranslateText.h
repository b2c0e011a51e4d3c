// Puts the localised text of its id on a text widget when its object first becomes active,
// and again whenever the language changes.
#pragma once
#include "engine/base/Event.h"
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
    void OnDestroy() override;
    // Shows the content of the current language now.
    void Apply();

private:
    engine::Ref<TranslateController> translateController_;
    engine::EventToken languageToken_{};
    bool listening_ = false;
};
