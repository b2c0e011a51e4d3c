/*
 * Carries a tray piece from press to drop. OnPointerDown records the press and, outside rotate
 * mode, lifts the piece; OnBeginDrag and OnDrag glide it to the finger and keep previewValid_ and
 * the board's currentSlotToCheck current. OnPointerUp takes the slot at the release, and OnEndDrag
 * commits the drop by starting the board's placement routine. OnPointerUp still reads dragging_,
 * which OnEndDrag clears, so the release is expected first. In rotate mode Update turns a long
 * hold into a lift, while a short tap starts a rotation through the spawner.
 */
#include "game/board/DraggableComponent.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Physics2D.h"
#include "game/board/BoardController.h"
#include "game/board/EffectStockUse.h"
#include "game/board/IDataCondition.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SpawnUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/PlayOnLogoAd.h"
#include "game/services/Tracking.h"
#include "game/services/model/TrackingEvents.h"

namespace {
void PushTurnOffAllHighlight() {
    EventHub::PushEvent(EventId::TurnOffAllHighlight);
}
}  // namespace

void DraggableComponent::Inject(engine::DiContainer& container) {
    effectStockUse = container.TryResolve<EffectStockUse>();
    rotateController = container.TryResolve<RotateController>();
    boardController = container.TryResolve<BoardController>();
    spawnerController = container.TryResolve<SpawnerController>();
    soundController = container.TryResolve<SoundController>();
}

void DraggableComponent::Start() {
    StartRoutine(StartRoutineBody(), "DraggableComponent.Start");
}

engine::Routine DraggableComponent::StartRoutineBody() {
    // The tray's layout has settled by the end of the first frame.
    co_await engine::WaitForEndOfFrame();
    dataCondition_ = IDataCondition::Current();
    if (shapeSpawnByData && !shapeSpawnByData->LstBabyShape().empty())
        anchorBlock_ = engine::Ref<engine::Transform>(shapeSpawnByData->LstBabyShape()[0].Get());
    // Stored before canDrag_ is raised, because MoveToSpawnPanel and an accepted drop both put the
    // piece back at this position.
    homePosition_ = transform().localPosition();
    canDrag_ = true;
}

float DraggableComponent::LiftOffsetFor(const ShapeData* shape) {
    if (!shape || shape->lstMatch.empty()) return 0.9f;
    const int x = static_cast<int>(shape->lstMatch.back().x);
    // A last block with x = 2 gives 0.45 * 2 + 0.45 = 1.35, so taller pieces are carried higher; x
    // = 1 gives 0.9, the same as a one-row piece.
    return x == 0 ? 0.9f : 0.45f * static_cast<float>(x) + 0.45f;
}

bool DraggableComponent::GameOver() const {
    return boardController && boardController->IsGameOver();
}

bool DraggableComponent::PieceGreyedOut() const {
    return shapeSpawnByData && shapeSpawnByData->IsHide();
}

void DraggableComponent::StopTweens() {
    engine::Tween::KillTarget(&transform());
}

engine::Transform* DraggableComponent::AnchorBlock() const {
    // While no anchor is cached, as before the start routine has finished, the piece's first block
    // is looked up directly.
    if (engine::Transform* anchor = anchorBlock_.Get()) return anchor;
    if (shapeSpawnByData && !shapeSpawnByData->LstBabyShape().empty())
        return shapeSpawnByData->LstBabyShape()[0].Get();
    return nullptr;
}

Slot* DraggableComponent::CastAt(engine::Vector2 world, bool& hit) {
    hit = false;
    // With a zero direction the cast does not travel, so it tests just this point. A collider that
    // carries no Slot still sets hit, which lets callers tell it from empty space.
    engine::RaycastHit2D result = engine::Physics2D::Raycast(world, {0.f, 0.f}, 100.f);
    if (!result) return nullptr;
    hit = true;
    return result.collider->GetComponent<Slot>();
}

Slot* DraggableComponent::CastAtAnchor(bool& hit) const {
    hit = false;
    engine::Transform* anchor = AnchorBlock();
    if (!anchor) return nullptr;
    return CastAt(anchor->position().xy(), hit);
}

engine::Vector3 DraggableComponent::FingerTarget(engine::Vector2 screen) const {
    const engine::Vector3 world = engine::Camera::main().ScreenToWorldPoint({screen.x, screen.y, 0.f});
    // Keeps the piece's own z, so following the finger moves it only in x and y.
    return {world.x, world.y + liftOffset_, transform().position().z};
}

Slot* DraggableComponent::CastUnderFinger(engine::Vector2 screen, bool& hit) const {
    hit = false;
    engine::Transform* anchor = AnchorBlock();
    if (!anchor) return nullptr;
    // The piece is still gliding towards the finger; its anchor block keeps its place in the piece,
    // so where the anchor will rest is the finger's target plus that offset.
    const engine::Vector3 offset = anchor->position() - transform().position();
    // With the piece drawn at (1, 1), its anchor at (0.5, 1.5) and the target at (3, 4), the
    // offset is (-0.5, 0.5) and the cast goes to (2.5, 4.5).
    const engine::Vector3 target = FingerTarget(screen);
    return CastAt({target.x + offset.x, target.y + offset.y}, hit);
}

void DraggableComponent::Lift() {
    if (GameOver() || PieceGreyedOut()) return;
    // Keeps Update from lifting the piece again during this press and OnPointerUp from taking the
    // release for a rotate tap. MoveToSpawnPanel clears it.
    lifted_ = true;
    holdTime_ = 0.f;
    const engine::Vector3 world = engine::Camera::main().ScreenToWorldPoint(pressPosition_);
    StopTweens();
    transform().SetLocalScale({1.f, 1.f, 1.f});
    engine::Ref<DraggableComponent> self(this);
    // The slot is looked up only when the lift ends, since CastAtAnchor reads the anchor where it
    // is drawn at that moment. The piece may be gone by then, hence the check on self.
    engine::Tween::MoveY(&transform(), world.y + liftOffset_, 0.15f).OnComplete([self] {
        if (!self) return;
        bool hit = false;
        Slot* slot = self->CastAtAnchor(hit);
        if (hit && self->boardController) self->boardController->currentSlotToCheck = slot;
    });
}

void DraggableComponent::MoveToFinger(engine::Vector2 screen) {
    // Ends the lift or the previous glide, so that two tweens do not pull the position in
    // different directions.
    StopTweens();
    // Full size first, so that the anchor's offset read by the casts is the carried piece's.
    transform().SetLocalScale({1.f, 1.f, 1.f});
    engine::Tween::Move(&transform(), FingerTarget(screen), 0.05f);
}

void DraggableComponent::OnPointerDown(engine::PointerEventData& eventData) {
    if ((GameOver() && !GameConst::isTutorialGame) || isOnBoard_) return;
    if (soundController) soundController->PlaySound(SoundId::PickBlock, false);
    pressed_ = true;
    pressPosition_ = {eventData.position.x, eventData.position.y, 0.f};
    // pressed_ is already set here on purpose: in rotate mode Update can then still time the hold
    // and raise canDrag_ again after a tap has lowered it.
    if (!canDrag_) return;
    if (PieceGreyedOut()) {
        canDrag_ = false;
        return;
    }
    canDrag_ = true;
    // Has to be set before Lift, which adds it to the finger's height.
    liftOffset_ = LiftOffsetFor(shapeSpawnByData ? shapeSpawnByData->GetShapeData() : nullptr);
    // In rotate mode the press may still turn out to be a tap, so the lift is left to Update's
    // hold timer or to OnBeginDrag.
    if (!GameConst::isRotateMode) Lift();
    // Every N placements a press asks for the audio logo ad; the ad decides whether it plays
    // (one ready, ads on, not removed).
    engine::Log::Info("==========> " + std::to_string(GameConst::logoAdPlaceCount));
    const int every = Kel::Analytic::GameAnalyticController::RemoteOrDefaults().NumShowLogoAd();
    // A value of 0 or less turns the request off. With a value of 5, the first press that finds
    // the counter at 5 or more resets it and asks for the ad; during the tutorial the counter is
    // left as it is.
    if (every > 0 && GameConst::logoAdPlaceCount >= every && !GameConst::isTutorialGame) {
        GameConst::logoAdPlaceCount = 0;
        if (auto logo = PlayOnLogoAd::Instance()) logo->ShowLogoAd();
    }
}

void DraggableComponent::Update() {
    if (GameConst::isRotateMode && pressed_)
        holdTime_ += engine::Time::deltaTime();
    else
        holdTime_ = 0.f;
    const bool rotating = shapeSpawnByData && shapeSpawnByData->IsRotating();
    // A piece that is still turning is not lifted, but its hold time keeps growing, so if the
    // finger stays down the lift follows as soon as the turn ends.
    if (GameConst::isRotateMode && holdTime_ > kHoldToLift && !lifted_ && !rotating && !PieceGreyedOut()) {
        canDrag_ = true;
        Lift();
    }
}

void DraggableComponent::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!canDrag_ || PieceGreyedOut()) return;
    // In rotate mode this lifts a piece whose drag begins before the hold time is up.
    Lift();
    if (GameOver() && !GameConst::isTutorialGame) return;
    dragging_ = true;
    // Marks the gesture as a drag, so that OnPointerUp does not rotate the piece.
    isLockRotate_ = true;
    MoveToFinger(eventData.position);
}

void DraggableComponent::OnDrag(engine::PointerEventData& eventData) {
    if (!canDrag_ || PieceGreyedOut() || (GameOver() && !GameConst::isTutorialGame)) return;
    MoveToFinger(eventData.position);

    // The preview is taken where the piece comes to rest under the finger, not where the short
    // follow glide has it now: the same place the release will test.
    bool hit = false;
    Slot* slot = CastUnderFinger(eventData.position, hit);
    BoardController* board = boardController.Get();
    // Three outcomes follow: no collider clears the target slot, the highlights and the preview; a
    // collider that is not a slot clears the target slot only; a slot is tested against the board.
    if (!hit) {
        if (board) board->currentSlotToCheck = nullptr;
        PushTurnOffAllHighlight();
        previewValid_ = false;
        return;
    }
    if (!slot) {
        if (board) board->currentSlotToCheck = nullptr;
        return;
    }
    if (board) board->currentSlotToCheck = slot;
    // The previous slot's highlight goes before the new one is drawn, otherwise highlights would
    // pile up along the path of the drag.
    PushTurnOffAllHighlight();
    const ShapeData* shape = shapeSpawnByData ? shapeSpawnByData->GetShapeData() : nullptr;
    if (board && board->IsCanPlaceOnDrag(slot, shape)) {
        previewValid_ = true;
        board->HighLight(slot, shapeSpawnByData.Get());
    } else {
        previewValid_ = false;
        if (shapeSpawnByData && shapeSpawnByData->GetShapeUI())
            shapeSpawnByData->GetShapeUI()->TurnOffHighlight();
    }
}

void DraggableComponent::OnPointerUp(engine::PointerEventData& eventData) {
    if (GameOver()) return;
    PushTurnOffAllHighlight();
    // A carried piece is dropped where it rests under the finger, as the preview showed it.
    bool hit = false;
    // Without a drag there is no glide towards the finger to allow for, so the anchor's present
    // position is used.
    Slot* slot = dragging_ ? CastUnderFinger(eventData.position, hit) : CastAtAnchor(hit);
    BoardController* board = boardController.Get();
    // OnEndDrag reads this slot to decide the drop, so it is renewed from the release position
    // instead of being left from the last OnDrag.
    if (board) board->currentSlotToCheck = slot;
    if (soundController) soundController->PlaySound(SoundId::PutBlock, false);
    holdTime_ = 0.f;
    pressed_ = false;

    const bool rotating = shapeSpawnByData && shapeSpawnByData->IsRotating();
    // A tap in rotate mode means no drag, no lift and no turn under way. Dragging is switched off
    // before the turn starts; a later hold raises it again in Update.
    if (GameConst::isRotateMode && !isLockRotate_ && !rotating && !lifted_) {
        canDrag_ = false;
        if (SpawnerController* spawner = spawnerController.Get())
            spawner->StartRoutine(spawner->RotateShapeByIndex(shapeIndex), "RotateShapeByIndex");
        return;
    }
    const ShapeData* shape = shapeSpawnByData ? shapeSpawnByData->GetShapeData() : nullptr;
    if (!GameConst::isTutorialGame || (board && board->IsCanPlace(shape))) {
        // When the shape fits, the piece goes home at scale 0, so it does not flash up in the tray
        // just before OnEndDrag places it.
        const bool overFit = dragging_ && board && board->IsCanPlaceOnDrag(slot, shape);
        MoveToSpawnPanel(overFit);
        engine::Ref<DraggableComponent> self(this);
        // Settles the piece once the outcome of the drop is known: if OnEndDrag has set isOnBoard_
        // it stays hidden, otherwise it shows at the tray scale of 0.5.
        Invoke(
            [self] {
                if (self) self->MoveToSpawnPanel(self->isOnBoard_);
            },
            0.2f, true);
    } else {
        MoveToSpawnPanel(false);
    }
}

void DraggableComponent::OnEndDrag(engine::PointerEventData&) {
    dragging_ = false;
    BoardController* board = boardController.Get();
    Slot* slot = board ? board->currentSlotToCheck.Get() : nullptr;
    const ShapeData* shape = shapeSpawnByData ? shapeSpawnByData->GetShapeData() : nullptr;

    // A drop that arrives once the game is over places nothing: the piece goes back.
    const bool over = GameOver() && !GameConst::isTutorialGame;
    // Two conditions must both hold: the board accepts the shape at the slot found on release, and
    // the last preview was valid. Failing either sends the piece home and leaves the board
    // untouched.
    if (over || !board || !board->IsCanPlaceOnDrag(slot, shape) || !previewValid_) {
        if (slot || over) PushTurnOffAllHighlight();
        isLockRotate_ = false;
        previewValid_ = false;
        MoveToSpawnPanel(false);
        return;
    }

    PushTurnOffAllHighlight();
    // The gem type and layers are handed to the board ahead of the placement routine, so they are
    // in place when it starts.
    board->SetGemTypeOnShapeDragging(shapeSpawnByData->GemType());
    ShapeUI* shapeUI = shapeSpawnByData->GetShapeUI();
    board->SetLstGemLayerOnShapeDragging(shapeUI ? shapeUI->LstLayer() : std::vector<int>{});

    if (SpawnerController* spawner = spawnerController.Get())
        spawner->HideShapeByIndex(shapeIndex);
    else
        shapeSpawnByData->HideShape();
    transform().SetLocalPosition(homePosition_);
    transform().SetLocalScale({0.f, 0.f, 1.f});
    canDrag_ = false;
    // From here on OnPointerDown ignores this piece until SetIsOnBoard clears the flag.
    isOnBoard_ = true;
    previewValid_ = false;
    isLockRotate_ = false;
    engine::Ref<DraggableComponent> self(this);
    // Checks the flag again after the delay: if it has been cleared in the meantime, the piece is
    // left alone and not hidden.
    Invoke(
        [self] {
            if (self && self->isOnBoard_) self->MoveToSpawnPanel(true);
        },
        0.1f, true);

    // The charge falls on an accepted drop; a piece that was sent back has already returned above
    // and costs nothing here.
    if (GameConst::isRotateMode && !GameConst::isTutorialGame) SpendRotation();

    engine::Ref<Slot> anchor(slot);
    engine::Ref<ShapeSpawnByData> piece(shapeSpawnByData);
    board->StartRoutine(board->PlaceShapeOnBoard(anchor, piece), "PlaceShapeOnBoard");
}

void DraggableComponent::SpendRotation() {
    if (shapeSpawnByData && shapeSpawnByData->IsRotated()) {
        GameState::rotateCount += 1;
        if (DBController* db = DBController::Instance().Get()) {
            db->NUM_ROTATE_USE += 1;
            if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackUseRotate(db->NUM_ROTATE_USE);
            // Stock is used before coins: with 2 rotations in stock the drop leaves 1 and no coin
            // event is sent, while at 0 the price goes out as a negative CoinChange.
            if (db->ROTATE_STOCK <= 0)
                EventHub::PushEvent(EventId::CoinChange, -GameConst::rotatePrice);
            else
                db->ROTATE_STOCK -= 1;
        } else {
            // Without a database there is no stock to read, so the rotation is paid in coins.
            EventHub::PushEvent(EventId::CoinChange, -GameConst::rotatePrice);
        }
        AnalyticsEventSender::TrackResourceEvent(AnalyticsEventSender::ResourceFlow::Sink, "COIN",
                                                 static_cast<float>(GameConst::rotatePrice), "ItemRotate",
                                                 TrackingEvents::PlayModeName(GameState::playMode));
        if (effectStockUse) effectStockUse->ShowStockRotateUse();
    }
    // Refreshed after the charge, because the coins left may no longer cover another rotation or
    // respawn.
    if (spawnerController && spawnerController->GetSpawnUI()) {
        spawnerController->GetSpawnUI()->SetRotOutOfMoney();
        spawnerController->GetSpawnUI()->SetReSpawnOutOfMoney();
    }
}

void DraggableComponent::MoveToSpawnPanel(bool hide) {
    transform().SetLocalScale({0.f, 0.f, 1.f});
    if (shapeSpawnByData && shapeSpawnByData->GetShapeUI())
        shapeSpawnByData->GetShapeUI()->TurnOffHighlight();
    // A leftover lift or glide would pull the piece away from the home position set below. While
    // the piece is turning, its tweens are left to run.
    if (!(shapeSpawnByData && shapeSpawnByData->IsRotating())) StopTweens();
    if (!hide) transform().SetLocalScale({kTrayScale, kTrayScale, 1.f});
    transform().SetLocalPosition(homePosition_);
    isLockRotate_ = false;
    lifted_ = false;
}
