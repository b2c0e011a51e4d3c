// One cell of the board: empty, a plain block, a gem of one colour, or a gem under guard layers.
// Every change of its state is written through to the board's model.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "game/board/model/BoardModel.h"
#include "game/board/model/GemType.h"

class SlotUI;
class BoardController;
class EffectController;
class MissionController;
class FakeObjectFly;

class Slot : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;

    // Setting false also hides the guard overlay. ImgFill follows the flag, except that in the
    // guided first game marking a slot filled leaves ImgFill to the tutorial.
    bool IsFill() const { return isFill_; }
    void SetIsFill(bool value);
    bool IsGem() const { return isGem_; }
    void SetIsGem(bool value);
    GemType GetGemType() const { return gemType_; }
    void SetGemType(GemType value);
    // 0 or 1 = bare gem, 2 or 3 = guarded.
    int GemLayer() const { return gemLayer_; }
    void SetGemLayer(int value);
    int Row() const { return row_; }
    void SetRow(int value) { row_ = value; }
    int Col() const { return col_; }
    void SetCol(int value) { col_ = value; }
    SlotUI* GetSlotUI() const { return slotUI.Get(); }
    // The slot as the board's rules see it: an empty slot holds nothing, whatever else it keeps.
    CellContent Content() const;

    // Clears the slot for a completed line by the board's clear rule (ClearCell) and shows it:
    // a block goes, a guarded gem loses one layer, a bare gem is collected and flies to its
    // target.
    void RemoveShapeOnSlot();

    // The move's results, copied from the board's model, which already holds them (so nothing
    // is written back). A placed block: `sprite` unless it carries a gem, then its gem sprite and
    // guard overlay.
    void ShowPlacedBlock(const std::string& sprite, const CellContent& block);
    // One visit of the clearing walk: the state it left and its effects (the clear flash, the
    // broken guard, the collected gem's flight, which is only a picture).
    void ShowClear(const SlotClear& visit);

    // Set in the scene.
    engine::Ref<SlotUI> slotUI;
    engine::Ref<FakeObjectFly> fakeObj;
    std::string coinSprite = "coin";
    engine::Ref<engine::GameObject> gobjEffectClearLayerGem;

    // Injected.
    engine::Ref<MissionController> missionController;
    engine::Ref<EffectController> effectController;
    engine::Ref<BoardController> boardController;

private:
    void Sync();
    // The fill image follows `value` (left to the tutorial when it shows); false hides the guard.
    void ShowFill(bool value);
    void FlyCollectedGem(GemType colour);

    int row_ = 0;
    int col_ = 0;
    bool isGem_ = false;
    GemType gemType_ = GemType::NONE;
    bool isFill_ = false;
    int gemLayer_ = 0;
};
