// Turns touches on a tray piece into moves: a press lifts the piece above the finger, dragging
// previews the drop under its first block, and the release places it or sends it back. With the
// rotate booster armed a tap turns the piece instead and a hold of more than 0.3 s lifts it.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/model/ShapeData.h"

class EffectStockUse;
class RotateController;
class BoardController;
class SpawnerController;
class ShapeSpawnByData;
class Slot;
class IDataCondition;
class SoundController;

class DraggableComponent : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    static constexpr float kHoldToLift = 0.3f;
    static constexpr float kTrayScale = 0.5f;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Back to the tray position at scale 0; unless `hide`, at the tray size.
    void MoveToSpawnPanel(bool hide);

    bool CanDrag() const { return canDrag_; }
    void SetCanDrag(bool value) { canDrag_ = value; }
    bool IsOnBoard() const { return isOnBoard_; }
    void SetIsOnBoard(bool value) { isOnBoard_ = value; }
    bool IsLockRotate() const { return isLockRotate_; }
    void SetIsLockRotate(bool value) { isLockRotate_ = value; }
    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }
    int ShapeIndex() const { return shapeIndex; }

    bool IsLifted() const { return lifted_; }
    bool IsDragging() const { return dragging_; }
    bool IsPressed() const { return pressed_; }
    bool IsPreviewValid() const { return previewValid_; }
    float HoldTime() const { return holdTime_; }
    float LiftOffset() const { return liftOffset_; }
    engine::Vector3 HomePosition() const { return homePosition_; }
    // How far above the finger a piece is carried: 0.9 for a one-row piece, else
    // 0.45 * (row offset of the last block) + 0.45.
    static float LiftOffsetFor(const ShapeData* shape);

    // Set in the scene.
    engine::Ref<ShapeSpawnByData> shapeSpawnByData;
    int shapeIndex = 0;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> canvas;

    // Injected.
    engine::Ref<EffectStockUse> effectStockUse;
    engine::Ref<RotateController> rotateController;
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<SoundController> soundController;

private:
    engine::Routine StartRoutineBody();
    bool GameOver() const;
    bool PieceGreyedOut() const;
    void Lift();
    engine::Transform* AnchorBlock() const;
    // The slot under a world point: hit is false when no collider is there at all.
    static Slot* CastAt(engine::Vector2 world, bool& hit);
    // The slot under the anchor block where it is drawn now.
    Slot* CastAtAnchor(bool& hit) const;
    // Where the piece comes to rest for a finger at `screen`, and the slot under its anchor block there.
    engine::Vector3 FingerTarget(engine::Vector2 screen) const;
    Slot* CastUnderFinger(engine::Vector2 screen, bool& hit) const;
    void MoveToFinger(engine::Vector2 screen);
    void StopTweens();
    void SpendRotation();

    engine::Ref<engine::Transform> anchorBlock_;
    bool isLockRotate_ = false;
    bool isOnBoard_ = false;
    bool previewValid_ = false;
    engine::Vector3 homePosition_;
    engine::Vector3 pressPosition_;
    float liftOffset_ = 0.9f;
    bool dragging_ = false;
    float holdTime_ = 0.f;
    bool pressed_ = false;
    bool lifted_ = false;
    IDataCondition* dataCondition_ = nullptr;
    bool canDrag_ = false;
};
