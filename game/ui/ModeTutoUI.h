// The goal tutorial popup's view: the dimming panel, the sliding panel, the title, the guide
// text, the page counter and the Back / Next buttons. The controller drives it; every slide and
// fade it awaits is killed with the routine that awaits it, and with the view.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class ModeTutoUI : public engine::Behaviour {
public:
    static constexpr float kPanelAlpha = 0.7f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHiddenY = -2000.f;

    engine::Ref<engine::GameObject> gobjBack;
    engine::Ref<engine::GameObject> gobjNext;
    engine::Ref<engine::Text> txtTutoMode;
    engine::Ref<engine::Text> txtModeName;
    engine::Ref<engine::Text> txtGuide;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Image> imgBlackPanel;
    engine::Ref<engine::Transform> tfmPopupUp;

    // Dims the screen, then slides the panel in (back-out ease); the fairy starts talking.
    engine::Routine OpenPopup();
    // Slides the panel out (back-in ease), then lifts the dimming and hides it.
    engine::Routine ClosePopup();
    // Whether the dimming and the panel catch taps: from the opening until the closing slide.
    void SetTakesTaps(bool on);
    // Ends any slide or fade at once (the popup is being closed over a running page).
    void KillTweens();

    void SetModeNameAndGuide(const std::string& title, const std::string& text);
    void SetTutoModeText(const std::string& text);
    void ActiveBtnNext();
    void DeActiveBtnNext();
    void ActiveBtnBack();
    void DeActiveBtnBack();
    void SetBtnStatus(bool next, bool back);

    void OnDestroy() override { KillTweens(); }
};
