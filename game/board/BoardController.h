// The board: the grid of slots, the fit tests, the drop preview and the move (placing, clearing,
// scoring and the end of the game). The rules run on a BoardModel: the move is decided there and
// copied onto the slots, and anything else that changes a slot (layouts, drops) writes through to
// it, so every test reads plain bits instead of walking slot objects.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/board/model/BoardModel.h"
#include "game/board/model/GemType.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/foundation/model/ShapeData.h"

class Slot;
class SlotUI;
class ShapeSpawnByData;
class SpawnerController;
class MissionController;
class IPopUpOpener;
class EffectCombo;
class EffectScore;
class RotateController;
class PlayScreen;
class ClassicExp;
class IDataCondition;
class DBController;

class BoardController : public engine::Behaviour {
public:
    struct GridData {
        engine::Ref<Slot> slot;
    };

    // The grid array exists from here on, empty until CreateGrid.
    BoardController();
    ~BoardController() override;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- grid and slots ----
    // Creates width x height slots row by row under gridParent through the slot factory.
    void CreateGrid(int width, int height);
    std::string GetSpriteGemByType(GemType type) const;
    // [row, column]; an empty record outside the grid.
    const GridData& GridAt(int row, int col) const;
    Slot* SlotAt(int row, int col) const;
    const std::vector<GridData>& BoardGrid() const { return boardGrid_; }
    void SetBoardGrid(std::vector<GridData> grid);
    int GridSize() const { return gridSize_; }

    // The slots' state as the rules see it. Slots write through here whenever they change.
    const BoardModel& Model() const { return model_; }
    void SyncCell(const Slot& slot);

    // ---- placement test and drag preview ----
    bool IsCanPlace(const ShapeData* shapeData) const;
    bool IsCanPlaceOnDrag(const Slot* slot, const ShapeData* shapeData) const;
    // The drop preview of `piece` anchored on `slot` (the fit has been tested by the caller).
    void HighLight(Slot* slot, ShapeSpawnByData* piece);
    void HighLightClearableBlock();
    std::vector<Slot*> GetNonFillSlots() const;
    // Completion tests: true when every slot of the line is filled, which also lists it once.
    bool CheckFullFillRow(int row);
    bool CheckFullFillCol(int col);

    // ---- placing, clearing and scoring (BoardControllerPlace.cpp) ----
    engine::Routine PlaceShapeOnBoard(engine::Ref<Slot> slot, engine::Ref<ShapeSpawnByData> piece);
    void CheckFail();
    // The lose test: ends the game when the tray holds pieces and none of them fits. Run after
    // every move and whenever the tray changes outside a move.
    void CheckLose();
    void ShowFailPopUp();
    void ShowWinPopUp();

    // ---- level layout and board drops (BoardControllerLoad.cpp) ----
    // Fills the grid from the level's layout (then sets up its goals) or from the saved classic
    // board; nothing in the guided first game.
    engine::Routine LoadBoardData();
    // Lays a cell list (row by row) onto the slots.
    void LayOutBoard(const std::vector<DataOnBoard>& cells);
    // After a lucky roll: a batch of gems, one gem the goal still needs, wood. Each pops in.
    void SpawnGemOnBoard();
    void SpawnGemFitMission();
    void SpawnWood();

    int ShapeRemain() const { return shapeRemain_; }
    void SetShapeRemain(int value) { shapeRemain_ = value; }
    int ScoreMission() const { return scoreMission_; }
    void SetScoreMission(int value) { scoreMission_ = value; }
    int LastGain() const { return lastGain_; }
    int CoinAdd() const { return coinAdd_; }
    int CollectGemCount() const { return collectGemCount_; }
    void SetCollectGemCount(int value) { collectGemCount_ = value; }
    int GemCount() const { return gemCount_; }
    void SetGemCount(int value) { gemCount_ = value; }
    int CountShapeToSpawnGem() const { return countShapeToSpawnGem_; }
    void SetCountShapeToSpawnGem(int value) { countShapeToSpawnGem_ = value; }
    int CountGemClearClassic() const { return countGemClearClassic_; }
    void SetCountGemClearClassic(int value) { countGemClearClassic_ = value; }
    bool ClearedThisMove() const { return clearedThisMove_; }
    int LinesThisMove() const { return linesThisMove_; }
    int MovesSinceGem() const { return movesSinceGem_; }
    bool IsGameOver() const { return isGameOver_; }
    void SetIsGameOver(bool value) { isGameOver_ = value; }
    std::vector<GemCondition>& LstGemTarget() { return lstGemTarget_; }
    int GemTypeOnShapeDragging() const { return gemTypeOnShapeDragging_; }
    void SetGemTypeOnShapeDragging(int value) { gemTypeOnShapeDragging_ = value; }
    const std::vector<int>& LstGemLayerOnShapeDragging() const { return lstGemLayerOnShapeDragging_; }
    void SetLstGemLayerOnShapeDragging(std::vector<int> layers) {
        lstGemLayerOnShapeDragging_ = std::move(layers);
    }
    IDataCondition* DtCont() const;
    engine::Ref<ClassicExp> GetClassicExp() const { return classicExp; }
    engine::Ref<engine::Transform> TfmBoardCoin() const { return tfmBoardCoin; }
    const std::vector<engine::Ref<engine::Transform>>& LstTfmBoardMs() const { return lstTfmBoardMs; }
    engine::Ref<engine::GameObject> GobjBoardBG() const { return gobjBoardBG; }
    engine::Ref<Slot> CurrentSlotToCheck() const { return currentSlotToCheck; }

    // ---- set in the scene ----
    engine::Ref<engine::Transform> gridParent;
    std::vector<std::string> lstSprtDiamond;   // gem sprites by colour
    std::vector<std::string> lstSprHasShadow;  // block sprites; [0] also for colour NONE
    std::vector<engine::Ref<engine::Transform>> lstTfmBoardMs;
    engine::Ref<engine::Transform> tfmBoardCoin;
    engine::Ref<ClassicExp> classicExp;
    engine::Ref<engine::GameObject> gobjBoardBG;
    std::vector<engine::Ref<engine::GameObject>> lstShape;

    // ---- shared with the drag and the placement ----
    engine::Ref<Slot> currentSlotToCheck;
    std::vector<int> lstFullFillRow;
    std::vector<int> lstFullFillCol;
    std::vector<engine::Ref<SlotUI>> lstTutoHighlight;
    // The level's gems are counted into one total (collected gems fly to the mission's counter).
    bool isCollectGemLevel = false;

    // ---- injected ----
    engine::Factory<Slot>* slotFactory = nullptr;
    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<MissionController> missionController;
    engine::Ref<IPopUpOpener> popUpController;
    engine::Ref<EffectCombo> effectCombo;
    engine::Ref<RotateController> rotateController;
    engine::Ref<EffectScore> effectScore;
    engine::Ref<PlayScreen> playScreen;

protected:
    // Steps of the move, shared by the placement routine and its tests.
    void ScoreMove(int blocks, int lines);
    void ClearCompleteLines();
    // The classic payout of the gems cleared by a move of `lines` lines.
    void PayClassicGemCoins(int lines);
    bool CheckWin();
    void RefillTray();

private:
    int gridSize_ = 0;
    std::vector<GridData> boardGrid_;
    BoardModel model_;
    // The last clearing walk; kept so that a move needs no room of its own for it.
    ClearResult lastClear_;
    GridData emptyGrid_;
    // The cells the last preview tinted; kept so a preview reuses its storage.
    std::vector<BoardCell> previewCells_;

    int shapeRemain_ = 3;
    int scoreMission_ = 0;
    int lastGain_ = 0;
    int coinAdd_ = 0;
    int collectGemCount_ = 0;
    int gemCount_ = 0;
    int countShapeToSpawnGem_ = 0;
    int countGemClearClassic_ = 0;
    bool clearedThisMove_ = false;
    int linesThisMove_ = 0;
    int movesSinceGem_ = 0;
    bool isGameOver_ = false;
    std::vector<GemCondition> lstGemTarget_;
    int gemTypeOnShapeDragging_ = -1;
    std::vector<int> lstGemLayerOnShapeDragging_;
    engine::EventToken expClosedToken_{};
    bool expClosedListening_ = false;
};
