/*
 * Holds one board cell's state and turns each change into what the player sees. The setters store
 * a value and hand the cell to the board through Sync, while ShowPlacedBlock and ShowClear only
 * take over results that were worked out elsewhere. RemoveShapeOnSlot joins both ways: it works
 * out the clear, shows it, then syncs. A collected gem ends in FlyCollectedGem, one second after
 * the cell itself was emptied.
 */
#include "game/board/Slot.h"

#include "engine/base/Log.h"
#include "game/board/BoardController.h"
#include "game/board/ClearBlockEffect.h"
#include "game/board/EffectController.h"
#include "game/board/FakeObjectFly.h"
#include "game/board/MissionController.h"
#include "game/board/SlotUI.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

void Slot::Inject(engine::DiContainer& container) {
    missionController = container.TryResolve<MissionController>();
    effectController = container.TryResolve<EffectController>();
    boardController = container.TryResolve<BoardController>();
}

// Passes the whole slot, so the fields must be final before the call. Without a board the change
// stays in this slot.
void Slot::Sync() {
    if (BoardController* board = boardController.Get()) board->SyncCell(*this);
}

void Slot::ShowFill(bool value) {
    SlotUI* ui = slotUI.Get();
    // The guard is handled apart from ImgFill, so a slot without a fill image still loses its
    // overlay. Showing never brings the guard back; that is left to SetGuardGemImage.
    if (!value && ui && ui->ImgGuardGem) ui->ImgGuardGem->SetEnabled(false);
    if (ui && ui->ImgFill) {
        if (!value)
            ui->ImgFill->SetEnabled(false);
        else if (!GameConst::isTutorialGame)
            ui->ImgFill->SetEnabled(true);
    }
}

void Slot::SetIsFill(bool value) {
    isFill_ = value;
    ShowFill(value);
    Sync();
}

// gemType_ and gemLayer_ count only while both flags are set. A filled slot with isGem_ false and
// a leftover gemLayer_ of 3 still reads as {true, false, NONE, 0}.
CellContent Slot::Content() const {
    if (!isFill_) return CellContent{};
    if (!isGem_) return CellContent{true, false, GemType::NONE, 0};
    return CellContent{true, true, gemType_, gemLayer_};
}

void Slot::SetIsGem(bool value) {
    isGem_ = value;
    Sync();
}

void Slot::SetGemType(GemType value) {
    gemType_ = value;
    Sync();
}

void Slot::SetGemLayer(int value) {
    gemLayer_ = value;
    Sync();
}

void Slot::RemoveShapeOnSlot() {
    CellContent cell = Content();
    // The rule gets a local copy of the content, so the slot's own fields change only in
    // ShowClear. Sync has to come after that, or the board would be given the state from before
    // the clear.
    const SlotClear visit = ClearVisit({row_, col_}, cell);
    ShowClear(visit);
    Sync();
}

void Slot::ShowPlacedBlock(const std::string& sprite, const CellContent& block) {
    SlotUI* ui = slotUI.Get();
    isFill_ = true;
    isGem_ = block.isGem;
    // A placed block's view always shows, in the guided first game too.
    if (ui && ui->ImgFill) {
        ui->ImgFill->SetSprite(sprite);
        ui->ImgFill->SetEnabled(true);
    }
    // A plain block leaves the old gem type and layer in place; Content ignores them while isGem_
    // is false.
    if (!block.isGem) return;
    gemType_ = block.gemType;
    gemLayer_ = block.gemLayer;
    // Replaces the sprite set above; without a board the gem keeps the plain one.
    if (ui && ui->ImgFill && boardController)
        ui->ImgFill->SetSprite(boardController->GetSpriteGemByType(gemType_));
    // Layers 0 and 1 leave the overlay as it is, since emptying the slot through ShowFill(false)
    // has already hidden it.
    if (block.gemLayer > 1 && ui) ui->SetGuardGemImage(block.gemLayer);
}

void Slot::ShowClear(const SlotClear& visit) {
    SlotUI* ui = slotUI.Get();
    EffectController* effects = effectController.Get();
    ClearBlockEffect* effect = effects ? effects->EffectAt(row_, col_) : nullptr;

    if (visit.outcome == ClearOutcome::LayerStripped) {
        // A guard layer breaks; the gem stays for a later clear.
        isFill_ = true;
        isGem_ = true;
        // With layerLeft 2 the overlay changes to the two-layer guard; with layerLeft 1 it is
        // hidden and the gem stands bare.
        gemType_ = visit.gemType;
        gemLayer_ = visit.layerLeft;
        if (gobjEffectClearLayerGem) gobjEffectClearLayerGem->SetActive(true);
        if (ui) ui->SetGuardGemImage(gemLayer_);
        if (ui && ui->ImgFill) ui->ImgFill->SetEnabled(true);
        // The timer holds its own reference and tests it after the two seconds, as the burst
        // object may be gone by then.
        engine::Ref<engine::GameObject> burst = gobjEffectClearLayerGem;
        Invoke(
            [burst] {
                if (burst) burst->SetActive(false);
            },
            2.f, true);
        return;
    }
    isFill_ = false;
    isGem_ = false;
    gemType_ = GemType::NONE;
    gemLayer_ = 0;
    ShowFill(false);
    if (visit.outcome == ClearOutcome::Plain) {
        if (effect) effect->PlayEffect();
        return;
    }
    // Copied because the flight starts a second later, when `visit` may no longer exist and
    // gemType_ is already NONE.
    const GemType colour = visit.gemType;
    if (effect)
        effect->PlayEffectGem(boardController ? boardController->GetSpriteGemByType(colour) : std::string());
    Invoke([this, colour] { FlyCollectedGem(colour); }, 1.f, true);
}

void Slot::FlyCollectedGem(GemType colour) {
    BoardController* board = boardController.Get();
    if (!board) return;
    const PlayMode mode = GameState::playMode;
    // The coins of a classic gem are paid by the board's clear step; this flight only shows them.
    const bool classic =
        !(mode == PlayMode::LevelMode || mode == PlayMode::DailyMode || mode == PlayMode::Journey);

    FakeObjectFly* fly = fakeObj.Get();
    if (!fly || fly->lstObject.empty() || !fly->lstObject[0]) return;
    engine::Image& image = *fly->lstObject[0];
    engine::Transform* target = nullptr;
    if (!classic) {
        image.SetSprite(board->GetSpriteGemByType(colour));
        if (board->isCollectGemLevel) {
            if (missionController) target = missionController->TfmBlockTotal.Get();
        } else {
            // The colour's number picks the target in the board's list. One outside the list
            // leaves target null, and no flight starts.
            const int index = ToInt(colour);
            const auto& targets = board->LstTfmBoardMs();
            if (index >= 0 && index < static_cast<int>(targets.size()))
                target = targets[static_cast<size_t>(index)].Get();
        }
    } else {
        image.SetSprite(coinSprite);
        target = board->TfmBoardCoin().Get();
    }
    // Checked before the image is switched on; otherwise it would stay visible with no flight to
    // hide it at the end.
    if (!target) return;
    engine::Ref<engine::GameObject> flying(&image.gameObject());
    flying->SetActive(true);
    // On landing the image is hidden and put back at its local origin, ready for the next flight.
    fly->PlaySingleObject(0, target->position(), [flying] {
        if (!flying) return;
        flying->SetActive(false);
        flying->transform().SetLocalPosition({0.f, 0.f, 0.f});
    });
}
