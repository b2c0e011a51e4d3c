// One level mode on the mode page: its picture, name, open or closed look, highlight, and the
// three-segment progress bar whose marker walks to the player's level.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/modes/model/ModeRules.h"

class SoundController;
class ScreenController;
class DBController;

class ModeItem : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnDestroy() override;

    int IdMode() const { return idMode; }
    void SetIdMode(int id) { idMode = id; }

    // The mode's picture on its picture button.
    void InitSpriteMode(const std::string& sprite);
    // Lays the item out from the saved progress: name, open or closed, highlight, bar.
    void InitMode(const std::vector<std::string>& names, engine::Color lockColour);
    // Animates the bar from empty up to `level` (restarting any run still going).
    void ProgressMode(int level);
    void ProgressModeFullLevel();
    // Empties the bar and puts the marker back at its start; stops every run of the bar,
    // including one still waiting to begin.
    void ProgressModeLock();
    // Follows the chosen mode: highlights on the chosen item, off on the other open ones.
    void ChangeStateMode();
    // Stores this mode as the chosen one and goes on to its level map.
    void OnSelectModeClick();

    mode_rules::BarGeometry Geometry() const;

    // Set in the scene.
    engine::Ref<engine::Button> btnMode;
    engine::Ref<engine::Image> imgBlockMode;
    engine::Ref<engine::Text> txtModeName;
    engine::Ref<engine::Button> btnSelectMode;
    engine::Ref<engine::GameObject> gobjModeLock;
    engine::Ref<engine::GameObject> gobjHighLightSelect;
    engine::Ref<engine::GameObject> gobjHighLightMode;
    engine::Ref<engine::Button> btnDotMode;
    engine::Ref<engine::GameObject> gobjLockEnd;
    std::vector<engine::Ref<engine::Image>> lstFill;  // the bar's three segments
    int idMode = 0;
    std::string sprLockMode = "mode_select_lock";
    std::string sprUnlockMode = "mode_select_open";

    // Seconds of real time before the highest open mode's bar starts to fill.
    static constexpr float kProgressDelay = 1.f;

private:
    void SetHighlights(bool on);
    void RunMarkerLeg(size_t index, mode_rules::ProgressPlan plan);
    void RunFillLeg(size_t index, mode_rules::ProgressPlan plan);
    void KillBar();
    engine::Image* Segment(int index) const;

    engine::Ref<SoundController> soundController_;
    engine::Ref<ScreenController> screenController_;
    engine::DelayedCallHandle pendingProgress_;
    engine::EventToken changeToken_{};
    bool listening_ = false;
};
