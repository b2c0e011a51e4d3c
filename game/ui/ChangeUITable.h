// Adjusts the game screen's layout on wide (tablet-shaped) screens: raises the level title and
// mission bar (or the tutorial's tiles and tray), widens the middle background, resizes the two
// booster buttons and lines the function buttons up once.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

class ChangeUITable : public engine::Behaviour {
public:
    // Width / height from which a screen is laid out as a tablet.
    static constexpr float kWideRatio = 0.625f;

    void Start() override;

    // Set in the scene.
    engine::Ref<engine::Transform> tfmLevel;
    engine::Ref<engine::Transform> tfmBarMission;
    engine::Ref<engine::Transform> tfmgGrid;
    engine::Ref<engine::Transform> tfmgBoard;
    engine::Ref<engine::Transform> tfmSpawn;
    engine::Ref<engine::Transform> tfmTileTutorial;
    engine::Ref<engine::RectTransform> rctMidBG;
    engine::Ref<engine::RectTransform> rctBtnRotate;
    engine::Ref<engine::RectTransform> rctBtnSpawn;
    engine::Ref<engine::VerticalLayoutGroup> groupBtnFunc;

private:
    engine::Routine ChangeLayout();
};
