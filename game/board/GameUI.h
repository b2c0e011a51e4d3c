// The game screen's mission preview. Until the preview exists it is off at once.
#pragma once
#include "engine/core/Behaviour.h"
#include "game/foundation/model/LayoutRecords.h"

class GameUI : public engine::Behaviour {
public:
    void SetUpPreview(const BoardDataModel& boardData);
    void OffPreview();
    bool turnOffPreview = false;
};
