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

void Slot::Sync() {
    if (BoardController* board = boardController.Get()) board->SyncCell(*this);
}

void Slot::SetIsFill(bool value) {
    isFill_ = value;
    SlotUI* ui = slotUI.Get();
    if (!value && ui && ui->ImgGuardGem) ui->ImgGuardGem->SetEnabled(false);
    if (ui && ui->ImgFill) {
        if (!value)
            ui->ImgFill->SetEnabled(false);
        else if (!GameConst::isTutorialGame)
            ui->ImgFill->SetEnabled(true);
    }
    Sync();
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
    SetIsFill(false);
    SlotUI* ui = slotUI.Get();
    EffectController* effects = effectController.Get();
    ClearBlockEffect* effect = effects ? effects->EffectAt(row_, col_) : nullptr;

    if (!isGem_ && gemLayer_ <= 0) {
        if (effect) effect->PlayEffect();
        return;
    }
    if (gemLayer_ > 1) {
        // A guard layer breaks; the gem stays for a later clear.
        gemLayer_ -= 1;
        if (gobjEffectClearLayerGem) gobjEffectClearLayerGem->SetActive(true);
        if (ui) ui->SetGuardGemImage(gemLayer_);
        isGem_ = true;
        SetIsFill(true);
        if (ui && ui->ImgFill) ui->ImgFill->SetEnabled(true);
        engine::Ref<engine::GameObject> burst = gobjEffectClearLayerGem;
        Invoke(
            [burst] {
                if (burst) burst->SetActive(false);
            },
            2.f, true);
        return;
    }
    const GemType colour = gemType_;
    if (effect)
        effect->PlayEffectGem(boardController ? boardController->GetSpriteGemByType(colour) : std::string());
    isGem_ = false;
    gemLayer_ = 0;
    gemType_ = GemType::NONE;
    Sync();
    Invoke([this, colour] { FlyCollectedGem(colour); }, 1.f, true);
}

void Slot::FlyCollectedGem(GemType colour) {
    BoardController* board = boardController.Get();
    if (!board) return;
    const PlayMode mode = GameState::playMode;
    const bool classic =
        !(mode == PlayMode::LevelMode || mode == PlayMode::DailyMode || mode == PlayMode::Journey);
    // The classic payout is counted from here, so the count must not hang on the flying copy.
    if (classic) board->SetCountGemClearClassic(board->CountGemClearClassic() + 1);

    FakeObjectFly* fly = fakeObj.Get();
    if (!fly || fly->lstObject.empty() || !fly->lstObject[0]) return;
    engine::Image& image = *fly->lstObject[0];
    engine::Transform* target = nullptr;
    if (!classic) {
        image.SetSprite(board->GetSpriteGemByType(colour));
        if (board->isCollectGemLevel) {
            if (missionController) target = missionController->TfmBlockTotal.Get();
        } else {
            const int index = ToInt(colour);
            const auto& targets = board->LstTfmBoardMs();
            if (index >= 0 && index < static_cast<int>(targets.size()))
                target = targets[static_cast<size_t>(index)].Get();
        }
    } else {
        image.SetSprite(coinSprite);
        target = board->TfmBoardCoin().Get();
    }
    if (!target) return;
    engine::Ref<engine::GameObject> flying(&image.gameObject());
    flying->SetActive(true);
    fly->PlaySingleObject(0, target->position(), [flying] {
        if (!flying) return;
        flying->SetActive(false);
        flying->transform().SetLocalPosition({0.f, 0.f, 0.f});
    });
}
