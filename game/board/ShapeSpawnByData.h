// One tray piece view: shows a rotation of a shape as block images, keeps the shape's rotations
// for quarter turns, carries the gems the level puts on tray pieces and greys itself out when the
// piece fits nowhere.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/board/model/ShapeGrid.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/foundation/model/ShapeData.h"
#include "game/services/model/GameAnalyticRemoteConfig.h"

class ShapeUI;
class DraggableComponent;
class BoardController;
class RotateController;
class IDataCondition;

class ShapeSpawnByData : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;

    void SetDataShape(const ShapeData* shape, const ScriptableShapeData* asset);
    // Shows a shape for preview only (developer tools): no status, rotation or naming.
    void SetDataNormal(const ShapeData* shape);
    void HideShape();
    void ChangeShapeStatus(bool canPlace);
    void ActiveSpawnGem(bool on);
    void LoadGem(const DataGemOnShape& saved);
    void SpawnAnimation();
    void ClearLstGemCoor() { lstGemOnCoors.clear(); }
    engine::Routine RotateShape();
    engine::Routine AutoRotateBack();
    engine::Routine ResetStatus();
    void RemoveRotateFuncAfterShuffle() { isRotated_ = false; }

    void SetId(int value) { id = value; }
    int Id() const { return id; }
    engine::RectTransform* CurrentShape() const { return currentShape.Get(); }
    const ShapeData* GetShapeData() const { return shapeData_; }
    int GemType() const { return gemType_; }
    bool CanRotate() const { return canRotate_; }
    const std::vector<engine::Ref<engine::RectTransform>>& LstBabyShape() const { return lstBabyShape; }
    ShapeUI* GetShapeUI() const { return shapeUI.Get(); }
    bool IsUse() const { return isUse_; }
    bool IsRotated() const { return isRotated_; }
    bool IsHide() const { return isHide_; }
    bool IsRotating() const { return isRotating_; }
    DraggableComponent* GetDraggableComponent() const { return draggableComponent.Get(); }
    const std::vector<GemOnCoor>& LstGemOnCoors() const { return lstGemOnCoors; }
    int CurrentShapeId() const { return currentShapeId_; }
    int SpawnShapeId() const { return spawnShapeId_; }
    int BlockCount() const { return blockCount_; }
    int GemCount() const { return gemCount_; }
    const std::string& ShapeName() const { return shapeName_; }
    const ShapeGrid& GetShapeGrid() const { return shapeGrid_; }
    const std::vector<const ShapeData*>& LstShapeRotation() const { return lstShapeRotation_; }

    // Up to `count` items of the sequence, chosen uniformly (reservoir sampling) with the game's
    // random source. With count at least the length, the whole sequence in its order.
    template <class T>
    static std::vector<T> TakeRandom(const std::vector<T>& sequence, int count) {
        std::vector<T> result;
        if (count <= 0) return result;
        int k = 0;
        for (const T& item : sequence) {
            ++k;
            if (static_cast<int>(result.size()) < count) {
                result.push_back(item);
            } else {
                int j = engine::Random::Range(0, k);
                if (j < count) result[static_cast<size_t>(j)] = item;
            }
        }
        return result;
    }

    // Where the gem spawn reads its remote values ("gem_layer", the chance 1..100 that a gem gets
    // guard layers, and "showLayer", whether classic games show layers at all); none reads the
    // analytics controller's record, as the running game does.
    const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig* remoteConfig = nullptr;
    // The guided first game's step counter, once the tutorial exists; none reads as step 0.
    static inline int (*tutorialStep)() = nullptr;

    // Set in the scene.
    engine::Ref<engine::RectTransform> currentShape;
    std::vector<engine::Ref<engine::RectTransform>> lstBabyShape;
    engine::Ref<ShapeUI> shapeUI;
    engine::Ref<DraggableComponent> draggableComponent;
    std::vector<GemOnCoor> lstGemOnCoors;
    int id = 0;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<RotateController> rotateController;

private:
    // Lays out the block slots from the current rotation; returns how many are active.
    int LayoutBlocks();
    void NameView();
    void SpawnGemsOnPiece();
    // Builds the gem grid of the rotation shown from the piece's gems and logs its text form.
    void BuildShapeGrid();
    void ShowRotation(int index);
    // Reads the gems back from the turned grid and redraws the blocks.
    void TakeGemsFromGrid();
    bool InFirstTutorialSteps() const;

    const ShapeData* shapeData_ = nullptr;
    bool isUse_ = false;
    bool isHide_ = false;
    bool canRotate_ = false;
    bool isRotated_ = false;
    bool isRotating_ = false;
    std::vector<const ShapeData*> lstShapeRotation_;
    int currentShapeId_ = 0;
    int spawnShapeId_ = 0;
    int blockCount_ = 0;
    std::string shapeName_;
    ShapeGrid shapeGrid_;
    int gemCount_ = 0;
    int gemType_ = -1;
    bool isSpawnGem_ = false;
};
