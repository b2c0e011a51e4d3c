// The start-of-level goal preview: a dark panel fades in, a card with the level's goals slides to
// the middle, each goal flies into its panel on the game screen, the card leaves and the panel
// fades out. The start-up sequence deals the first tray only once the preview is off.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/board/model/HudRules.h"
#include "game/foundation/model/LayoutRecords.h"

class MissionController;
class BoardController;
class MSItemUI;

class GameUI : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;

    // Fills the card with the layout's goals and starts the preview; returns at once.
    void SetUpPreview(const BoardDataModel& boardData);
    // No preview (the endless game): the dark panel goes at once.
    void OffPreview();
    // True once the preview has ended (or none runs).
    bool TurnOffPreview() const { return _turnOffPreview; }
    bool IsPreviewRunning() const { return preview_.IsRunning(); }
    // What the card was filled with.
    const hud::PreviewPlan& Plan() const { return plan_; }

    // Injected (the scene may set them instead).
    engine::Ref<MissionController> missionController;
    engine::Ref<BoardController> board;
    // Set in the scene.
    engine::Ref<engine::Image> imgBlackPanel;
    engine::Ref<engine::Transform> tfmMsPreview;
    std::vector<engine::Ref<MSItemUI>> lstMsItem;
    std::vector<std::string> lstSprGem;  // by gem colour
    std::string sprCollectGem;
    std::string scoreSpr;
    engine::Ref<engine::HorizontalLayoutGroup> hrzGroup;

private:
    engine::Routine PreviewRoutine();
    // One goal item flies to a world position, shrinks, flashes and hides.
    engine::Routine FlyItem(engine::Ref<MSItemUI> item, engine::Vector3 target);
    MSItemUI* Item(int slot) const;
    // Where a goal item flies; none (logged) when the scene lacks that panel.
    bool TargetOf(const hud::PreviewItem& item, engine::Vector3& out) const;

    bool _turnOffPreview = false;
    int _itemCount = 0;
    BoardDataModel _boardData;
    hud::PreviewPlan plan_;
    bool settled_ = false;
    engine::RoutineHandle preview_;
};
