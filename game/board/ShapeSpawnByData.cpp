/*
 * Runs one tray piece from spawn to placement. SetDataShape takes a rotation and its asset, lays
 * out the block objects and resets most of the per-piece state; ActiveSpawnGem or LoadGem then
 * adds gems, which are kept both as a list and as a grid that can be turned. RotateShape and
 * AutoRotateBack animate the picture, swap in the data of the new rotation and carry the gems
 * over. Both leave isRotating_ set, so ResetStatus has to run before the next turn. HideShape ends
 * the piece and reports its gems.
 */
#include "game/board/ShapeSpawnByData.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardController.h"
#include "game/board/DraggableComponent.h"
#include "game/board/IDataCondition.h"
#include "game/board/IGuidedGame.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeUI.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"

namespace {

// Whole numbers print without decimals ("0-2"), others as the shortest form.
std::string Number(float v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Gives -1 when no block has the cell; with duplicate cells the lowest index wins.
int FirstBlockWithCell(const ShapeData& shape, const Vector2f& cell) {
    for (size_t i = 0; i < shape.lstMatch.size(); ++i)
        if (shape.lstMatch[i] == cell) return static_cast<int>(i);
    return -1;
}

}  // namespace

void ShapeSpawnByData::Inject(engine::DiContainer& container) {
    boardController = container.TryResolve<BoardController>();
    rotateController = container.TryResolve<RotateController>();
}

bool ShapeSpawnByData::InFirstTutorialSteps() const {
    if (!GameConst::isTutorialGame) return false;
    // Without the hook the step reads as 0, so a whole tutorial game counts as its first steps.
    const int step = tutorialStep ? tutorialStep() : 0;
    return step <= 2;
}

// Block objects are reused between shapes: with nine of them and a three-block shape, the first
// three are placed and the other six switched off. Positions beyond the number of objects are
// neither shown nor counted.
int ShapeSpawnByData::LayoutBlocks() {
    int active = 0;
    const size_t blocks = shapeData_ ? shapeData_->lstPos.size() : 0;
    for (size_t i = 0; i < lstBabyShape.size(); ++i) {
        engine::RectTransform* block = lstBabyShape[i].Get();
        if (!block) continue;
        const bool on = i < blocks;
        block->gameObject().SetActive(on);
        if (!on) continue;
        ++active;
        const Vector2f match = i < shapeData_->lstMatch.size() ? shapeData_->lstMatch[i] : Vector2f{};
        block->gameObject().SetName(Number(match.x) + "-" + Number(match.y));
        const Vector2f pos = shapeData_->lstPos[i];
        block->SetLocalPosition({pos.x, pos.y, 0.f});
    }
    return active;
}

void ShapeSpawnByData::NameView() {
    gameObject().SetName("shape: " + shapeName_ +
                         " -- id: " + std::to_string(shapeData_ ? shapeData_->shapeID : 0));
}

void ShapeSpawnByData::SetDataShape(const ShapeData* shape, const ScriptableShapeData* asset) {
    if (!shape || !asset) {
        engine::Log::Error("ShapeSpawnByData: SetDataShape without a shape; the view is hidden");
        HideShape();
        return;
    }
    isUse_ = true;
    shapeData_ = shape;
    gemCount_ = 0;
    gemType_ = -1;
    isHide_ = false;
    isRotated_ = false;
    blockCount_ = 0;
    // A new piece carries no gems yet: a grid left from the previous piece must not be turned.
    shapeGrid_ = ShapeGrid();

    // The list holds pointers into the asset's own vector, so the asset must outlive their use and
    // its vector must not be reallocated. Shape ids double as indices into this list, so the
    // shapeID of a rotation has to equal its position there.
    lstShapeRotation_.clear();
    for (const ShapeData& rotation : asset->lstShapeData) lstShapeRotation_.push_back(&rotation);
    currentShapeId_ = spawnShapeId_ = shape->shapeID;

    // The count has to be known before SetShapeImg, which gives sprites to that many blocks.
    // Without a board the piece counts as placeable.
    blockCount_ = LayoutBlocks();
    ChangeShapeStatus(boardController ? boardController->IsCanPlace(shape) : true);
    if (shapeUI) shapeUI->SetShapeImg(blockCount_);

    canRotate_ = asset->lstShapeData.size() > 1;
    if (draggableComponent) draggableComponent->SetIsOnBoard(false);
    shapeName_ = asset->name;
    NameView();
    if (shapeUI) shapeUI->TurnOffHighlight();
}

void ShapeSpawnByData::SetDataNormal(const ShapeData* shape) {
    shapeData_ = shape;
    blockCount_ = LayoutBlocks();
    if (shapeUI) shapeUI->SetShapeImg(blockCount_);
}

void ShapeSpawnByData::ChangeShapeStatus(bool canPlace) {
    isHide_ = !canPlace;
    if (draggableComponent) draggableComponent->SetCanDrag(canPlace);
    // In these steps the drag setting and isHide_ still follow canPlace; only the condition check
    // and the change of colour are skipped.
    if (InFirstTutorialSteps()) return;
    if (!canPlace)
        if (IDataCondition* conditions = IDataCondition::Current()) conditions->CheckBlackShape();
    if (!shapeUI) return;
    if (isHide_)
        shapeUI->HideCanPlaceShape();
    else
        shapeUI->ShowCanPlaceShape();
}

void ShapeSpawnByData::HideShape() {
    const bool hadGems = !lstGemOnCoors.empty() || gemType_ >= 0;
    isUse_ = false;
    isHide_ = true;
    if (currentShape) currentShape->SetLocalScale({0.f, 0.f, 1.f});
    if (hadGems && shapeUI) shapeUI->ChangeAllImgToNormal();
    // The count is cleared once reported, so hiding the piece again does not report the same gems
    // twice.
    if (gemCount_ != 0) {
        if (IDataCondition* conditions = IDataCondition::Current()) conditions->UseGem(gemCount_, gemType_);
        gemCount_ = 0;
        gemType_ = -1;
    }
}

void ShapeSpawnByData::SpawnAnimation() {
    // A scale tween still running would fight the reset to zero below. The piece then grows to
    // half size in 0.3 seconds.
    engine::Tween::KillTarget(&transform());
    gameObject().SetActive(true);
    transform().SetLocalScale({0.f, 0.f, 1.f});
    engine::Tween::Scale(&transform(), 0.5f, 0.3f);
}

void ShapeSpawnByData::ActiveSpawnGem(bool on) {
    // The flag is stored even when no gems follow, which is why the rotation routines also test
    // whether the grid is empty.
    isSpawnGem_ = on;
    if (!on) {
        lstGemOnCoors.clear();
        shapeGrid_ = ShapeGrid();  // no gems left to carry through a turn
        return;
    }
    if (GameConst::isTutorialGame) return;
    IDataCondition* conditions = IDataCondition::Current();
    if (!conditions) return;
    const auto goal = conditions->CurrentUseGem();
    if (goal && goal->value != -1) SpawnGemsOnPiece();
}

void ShapeSpawnByData::SpawnGemsOnPiece() {
    IDataCondition* conditions = IDataCondition::Current();
    if (!conditions || !shapeData_) return;
    gemCount_ = conditions->GemOnFieldSpawn();
    if (gemCount_ <= 0) {
        gemCount_ = 0;
        return;
    }
    const int blocks = static_cast<int>(shapeData_->lstMatch.size());
    // A block holds at most one gem, so five gems on a three-block piece become three.
    if (blocks < gemCount_) gemCount_ = blocks;

    const std::vector<Vector2f> chosen = TakeRandom(shapeData_->lstMatch, gemCount_);
    lstGemOnCoors.clear();
    const bool classic =
        GameState::playMode == PlayMode::ClassicContinue || GameState::playMode == PlayMode::ClassicNew;
    const auto& remote =
        remoteConfig ? *remoteConfig : Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
    const int gemLayerChance = remote.GemLayer();
    const bool showLayer = remote.ShowLayer();
    for (const Vector2f& cell : chosen) {
        const int index = FirstBlockWithCell(*shapeData_, cell);
        lstGemOnCoors.push_back(GemOnCoor{cell, 0});
        const int roll = engine::Random::Range(1, 101);
        const auto goal = conditions->CurrentUseGem();
        gemType_ = goal ? goal->gemType : -1;
        if (shapeUI) shapeUI->SetGemImgByIndex(index, gemType_, 0);
        // A roll at or below the chance earns guard layers: with a chance of 30, rolls 1 to 30
        // pass. Classic games also need showLayer. A gem that fails stays at layer 0, as it was
        // stored and drawn above.
        if (roll > gemLayerChance || (classic && !showLayer)) continue;
        // Two layers win when both conditions hold.
        const int layer = conditions->Is2Layer() ? 2 : (conditions->Is3Layer() ? 3 : 0);
        if (layer == 0) continue;
        lstGemOnCoors.back().layer = layer;
        if (shapeUI) shapeUI->SetGemImgByIndex(index, gemType_, layer);
    }
    // Built after the loop so that the grid takes over the final layers.
    BuildShapeGrid();
}

void ShapeSpawnByData::BuildShapeGrid() {
    shapeGrid_ = shapeData_ ? ShapeGrid::Build(*shapeData_, lstGemOnCoors) : ShapeGrid();
    engine::Log::Info(shapeGrid_.ToLogText());
}

void ShapeSpawnByData::LoadGem(const DataGemOnShape& saved) {
    if (!shapeData_) return;
    for (const SavedGemOnCoor& gem : saved.lstGemOnCoors)
        lstGemOnCoors.push_back(GemOnCoor{Vector2f{gem.coordinate.x, gem.coordinate.y}, gem.layer});
    BuildShapeGrid();
    gemType_ = saved.gemType;
    for (size_t i = 0; i < lstGemOnCoors.size(); ++i) {
        const int index = FirstBlockWithCell(*shapeData_, lstGemOnCoors[i].coordinate);
        if (index < 0) continue;
        // Index i pairs the piece's gem list with the saved layers. The loop above appends, so the
        // list must be empty before the call for the two to line up.
        const int layer = i < saved.lstGemLayer.size() ? saved.lstGemLayer[i] : 0;
        if (shapeUI) shapeUI->SetGemImgByIndex(index, gemType_, layer);
    }
}

// Swaps in another rotation without animation; an index outside the list changes nothing.
// blockCount_ is not updated, so the rotations of a shape need equal block counts. isRotated_
// turns false again when the turns come round to the spawn rotation.
void ShapeSpawnByData::ShowRotation(int index) {
    if (index < 0 || index >= static_cast<int>(lstShapeRotation_.size())) return;
    shapeData_ = lstShapeRotation_[static_cast<size_t>(index)];
    currentShapeId_ = shapeData_->shapeID;
    isRotated_ = currentShapeId_ != spawnShapeId_;
    LayoutBlocks();
    NameView();
}

// An empty grid leaves the gem list alone. Plain blocks are redrawn as well, since a block that
// held a gem before the turn may be an ordinary one after it.
void ShapeSpawnByData::TakeGemsFromGrid() {
    if (shapeGrid_.Empty()) return;
    std::vector<int> plain;
    const std::vector<GemOnBlock> gems = shapeGrid_.Gems(&plain);
    lstGemOnCoors.clear();
    if (shapeUI)
        for (int k : plain) shapeUI->SetShapeImgByIndex(k);
    for (const GemOnBlock& g : gems) {
        lstGemOnCoors.push_back(g.gem);
        if (shapeUI) shapeUI->SetGemImgByIndex(g.blockIndex, gemType_, g.gem.layer);
    }
}

// Ends at once for a shape with a single rotation or while a turn is under way. Otherwise dragging
// and the booster buttons are locked before the first wait, so nothing can grab the piece halfway
// through.
engine::Routine ShapeSpawnByData::RotateShape() {
    if (lstShapeRotation_.size() <= 1 || isRotating_) co_return;
    if (draggableComponent) draggableComponent->SetCanDrag(false);
    if (rotateController) rotateController->IsLockFunc = true;
    isRotating_ = true;
    if (shapeUI) shapeUI->HideShadow(blockCount_);

    // As long as the fade in HideShadow, so the shadow is gone when the turn starts.
    co_await engine::WaitForSeconds(0.1f);
    if (currentShape) {
        // Named first, not a temporary (see engine/core/Routine.h).
        engine::Ref<engine::Transform> target(currentShape.Get());
        engine::Tween turn = engine::Tween::RotateLocal(target, -90.f, 0.3f);
        turn.SetEase(engine::Ease::Linear);
        co_await turn;
    }

    // This also switches on the shadows under gems. TakeGemsFromGrid switches those off again, so
    // it has to come later.
    if (shapeUI) shapeUI->ShowShadow(blockCount_, 1.f);
    // With four rotations, 0 leads to 1, and 3 leads to 4, which wraps to 0.
    int next = currentShapeId_ + 1;
    if (next == static_cast<int>(lstShapeRotation_.size())) next = 0;
    // The picture now stands at -90 degrees. Laying out the turned blocks and setting the angle
    // back to 0 gives the same image, and the next turn starts from 0 again.
    ShowRotation(next);
    // The new rotation may fit where the old one did not, or the reverse, so dragging and the grey
    // look are decided afresh.
    ChangeShapeStatus(boardController ? boardController->IsCanPlace(shapeData_) : true);
    if (currentShape) currentShape->SetLocalRotation(0.f);

    if (GameConst::isTutorialGame) {
        if (rotateController) rotateController->DeActiveRotateMode();
        // Guided first game: the turned piece brings its guide text and the rotate-then-place hint.
        if (IGuidedGame* guided = IGuidedGame::Current()) guided->OnPieceRotated();
    } else if (isSpawnGem_ && !shapeGrid_.Empty()) {
        shapeGrid_.TurnClockwise();
        TakeGemsFromGrid();
    }
}

engine::Routine ShapeSpawnByData::AutoRotateBack() {
    if (lstShapeRotation_.size() <= 1 || isRotating_ || currentShapeId_ == spawnShapeId_) co_return;
    if (draggableComponent) draggableComponent->SetCanDrag(false);
    if (rotateController) rotateController->IsLockFunc = true;
    isRotating_ = true;
    if (shapeUI) shapeUI->HideShadow(blockCount_);

    // The grid turns clockwise only, while the picture takes the signed difference. From rotation
    // 3 back to 0 the difference is -3: the picture turns by 270 degrees and the grid by -3 + 4 =
    // 1 clockwise step, which ends in the same place. From 1 back to 0 it is 90 degrees and 3
    // steps.
    int turns = spawnShapeId_ - currentShapeId_;
    if (turns < 0) turns += 4;
    const float angle = static_cast<float>(spawnShapeId_ - currentShapeId_) * -90.f;

    co_await engine::WaitForSeconds(0.1f);
    if (currentShape) {
        // Named first, not a temporary (see engine/core/Routine.h).
        engine::Ref<engine::Transform> target(currentShape.Get());
        engine::Tween turn = engine::Tween::RotateLocal(target, angle, 0.3f);
        turn.SetEase(engine::Ease::Linear);
        co_await turn;
    }

    if (shapeUI) shapeUI->ShowShadow(blockCount_, 1.f);
    ShowRotation(spawnShapeId_);
    ChangeShapeStatus(boardController ? boardController->IsCanPlace(shapeData_) : true);
    if (currentShape) currentShape->SetLocalRotation(0.f);

    if (isSpawnGem_ && !shapeGrid_.Empty()) {
        shapeGrid_.TurnClockwise(turns);
        TakeGemsFromGrid();
    }
}

// Frees the piece for dragging and for another turn. It awaits nothing, and it leaves the rotate
// controller's IsLockFunc as it is.
engine::Routine ShapeSpawnByData::ResetStatus() {
    isRotating_ = false;
    if (draggableComponent) {
        draggableComponent->SetIsLockRotate(false);
        draggableComponent->SetCanDrag(true);
    }
    co_return;
}
