// The move on the board: the minimal form (fill, score, clear, refill, lose). The full placement
// with gems, coins, experience, missions and the win progression replaces these bodies.
#include <algorithm>

#include "engine/base/Log.h"
#include "game/board/BoardController.h"
#include "game/board/ClassicExp.h"
#include "game/board/DraggableComponent.h"
#include "game/board/EffectCombo.h"
#include "game/board/EffectScore.h"
#include "game/board/PlayScreen.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/SpawnerController.h"
#include "game/board/model/BoardRules.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/PopUpController.h"

void BoardController::Awake() {
    lstFullFillRow.clear();
    lstFullFillCol.clear();
    isGameOver_ = false;
}

void BoardController::OnEnable() {}

void BoardController::OnDisable() {}

engine::Routine BoardController::PlaceShapeOnBoard(engine::Ref<Slot> slot,
                                                   engine::Ref<ShapeSpawnByData> piece) {
    if (!slot || !piece || !piece->GetShapeData()) co_return;
    const ShapeData& shape = *piece->GetShapeData();
    ShapeUI* shapeUI = piece->GetShapeUI();
    const BlockCell anchor = shape.cells.front();
    for (size_t i = 0; i < shape.cells.size(); ++i) {
        Slot* target =
            SlotAt(slot->Row() + shape.cells[i].x - anchor.x, slot->Col() + shape.cells[i].y - anchor.y);
        if (!target) co_return;
        if (SlotUI* ui = target->GetSlotUI();
            ui && ui->ImgFill && shapeUI && i < shapeUI->LstSprHasShadow().size())
            ui->ImgFill->SetSprite(shapeUI->LstSprHasShadow()[i]);
        target->SetIsFill(true);
        CheckFullFillCol(target->Col());
        CheckFullFillRow(target->Row());
    }
    const int lines = static_cast<int>(lstFullFillRow.size() + lstFullFillCol.size());
    ScoreMove(static_cast<int>(shape.cells.size()), lines);
    if (effectScore) effectScore->ShowEffectScore(false, lastGain_, slot->transform().localPosition());
    ClearCompleteLines();
    shapeRemain_ -= 1;
    piece->ClearLstGemCoor();
    if (spawnerController) spawnerController->ReCheckCanPlaceShape();
    CheckLose();
    if (!isGameOver_ && shapeRemain_ == 0) RefillTray();
}

void BoardController::ScoreMove(int blocks, int lines) {
    lastGain_ = MoveScore(blocks, lines);
    scoreMission_ += lastGain_;
    if (playScreen) playScreen->AddScore(lastGain_);
}

void BoardController::ClearCompleteLines() {
    clearedThisMove_ = false;
    for (int row : lstFullFillRow)
        for (int col = 0; col < GridSize(); ++col)
            if (Slot* s = SlotAt(row, col)) s->RemoveShapeOnSlot();
    for (int row = 0; row < GridSize(); ++row)
        for (int col : lstFullFillCol)
            if (Slot* s = SlotAt(row, col)) s->RemoveShapeOnSlot();
    linesThisMove_ = static_cast<int>(lstFullFillRow.size() + lstFullFillCol.size());
    if (linesThisMove_ > 1 && effectCombo) effectCombo->ShowCombo(linesThisMove_);
    if (linesThisMove_ > 0) clearedThisMove_ = true;
    lstFullFillRow.clear();
    lstFullFillCol.clear();
}

bool BoardController::CheckWin() {
    return false;
}

void BoardController::CheckLose() {
    if (!spawnerController) return;
    std::vector<TraySlotState> tray;
    const auto& records = spawnerController->LstShapeSpawned();
    const auto& views = spawnerController->LstShape();
    for (size_t i = 0; i < records.size(); ++i)
        tray.push_back({records[i].shapeId, i < views.size() && views[i] ? views[i]->IsHide() : true});
    if (!IsGameLost(shapeRemain_, tray)) return;
    isGameOver_ = true;
    engine::Ref<BoardController> self(this);
    Invoke(
        [self] {
            if (self) self->ShowFailPopUp();
        },
        1.f, true);
}

void BoardController::RefillTray() {
    if (rotateController && GameConst::isRotateMode && !GameConst::isTutorialGame)
        rotateController->DeActiveRotateNonAnim();
    shapeRemain_ = GameConst::trayShapeCount;
    if (!spawnerController) return;
    for (auto& view : spawnerController->LstShape()) {
        if (!view) continue;
        if (DraggableComponent* drag = view->GetDraggableComponent()) {
            drag->SetCanDrag(true);
            drag->SetIsOnBoard(false);
            drag->SetIsLockRotate(false);
            drag->MoveToSpawnPanel(false);
        }
        view->transform().SetLocalRotation(0.f);
    }
    spawnerController->SpawnShapeWithCondition();
}

void BoardController::CheckFail() {
    ShowFailPopUp();
}

void BoardController::ShowFailPopUp() {
    if (GameConst::isTutorialGame) return;
    if (rotateController) rotateController->DeActiveRotateMode();
    engine::Ref<engine::GameObject> grid;
    if (gridParent) grid = engine::Ref<engine::GameObject>(&gridParent->gameObject());
    if (popUpController) popUpController->ShowFailPopUp(grid, gobjBoardBG, lstShape);
}

void BoardController::ShowWinPopUp() {
    if (GameConst::isTutorialGame) return;
    if (rotateController) rotateController->DeActiveRotateMode();
    if (popUpController) popUpController->ShowWinPopUp();
}
