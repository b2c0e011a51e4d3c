#include "game/ui/ModeTutoController.h"

void ModeTutoController::CheckCurrentModeTuto(const BoardDataModel& boardData) {
    (void)boardData;
    done_ = true;
}
