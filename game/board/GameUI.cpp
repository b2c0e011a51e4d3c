#include "game/board/GameUI.h"

void GameUI::SetUpPreview(const BoardDataModel& boardData) {
    (void)boardData;
    turnOffPreview = true;
}

void GameUI::OffPreview() {
    turnOffPreview = true;
}
