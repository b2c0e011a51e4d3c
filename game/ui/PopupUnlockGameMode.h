// The popup that presents a newly available mode after a game: a new daily mode, else a new
// classic mode, else (every few games) the journey. Its mode buttons lead home to that mode
// through the popup controller.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/model/UnlockAnnounce.h"

class PopupUnlockGameMode : public PopUpBase {
public:
    void Start() override;
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;

    // Picks what to announce from the stored unlocks and the run, and shows it.
    void LoadUI();
    UnlockAnnounce Shown() const { return shown_; }

    engine::Ref<engine::Button> btnDaily;
    engine::Ref<engine::Button> btnClassic;
    engine::Ref<engine::Button> btnJourney;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Image> imgMode;
    std::string sprDaily = "icon_calendar";
    std::string sprClassic = "icon_trophy";
    std::string sprJourney = "icon_map";

private:
    // `unlockLevel`: the level at which the announced mode opens, which ends its title.
    void Present(UnlockAnnounce what, int unlockLevel);

    UnlockAnnounce shown_ = UnlockAnnounce::None;
    // The unlocks announced already (or owned before this run): never announced again.
    bool seenDaily_ = false;
    bool seenClassic_ = false;
    bool started_ = false;
};
