// The one-time tutorial of a mode or mission kind. Until it exists every tutorial is done at once.
#pragma once
#include "engine/core/Behaviour.h"
#include "game/foundation/model/LayoutRecords.h"

class ModeTutoController : public engine::Behaviour {
public:
    void CheckCurrentModeTuto(const BoardDataModel& boardData);
    bool IsDone() const { return done_; }

private:
    bool done_ = true;
};
