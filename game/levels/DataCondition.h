// Turns what is being played into the rules of the game: the layout's path, the layout itself,
// the goals and gem-spawn switches, the classic saved board, and during play the gem plan (how
// many gems the next gem piece holds and of which colour). The rules live in DataConditionModel;
// this component feeds it the scene's state (GameState, remote values, the data store, the board
// and the tray) and registers itself as the board's current conditions while it lives.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/board/IDataCondition.h"
#include "game/foundation/Singleton.h"
#include "game/levels/model/DataConditionModel.h"
#include "game/levels/model/LayoutLoader.h"
#include "game/levels/model/LevelRemoteValues.h"

class BoardController;
class SpawnerController;

class DataCondition : public Utils::Singleton<DataCondition>, public IDataCondition {
public:
    DataCondition();

    void Inject(engine::DiContainer& container) override;
    void OnDestroy() override;

    // ---- set-up, in the order the start-up routine calls them ----
    // Takes the remote values and chooses the layout's resource path (empty in the classic modes).
    void CheckBoardDataJson();
    // Loads the layout at the path over a later frame. A file that is missing or unusable is
    // logged and gives an empty board with no goals; the classic modes load nothing.
    engine::Routine LoadAssetData();
    // Goals and spawn switches; in the classic modes the saved board (stored or fresh).
    engine::Routine SetFinalCondition();
    // The level's gem plan, once per game after the preview (not in the classic modes).
    void SetUpGem();

    // ---- the gem plan during play ----
    void RandomMaxGemWillSpawn() override;
    void GetGemTypeSpawn() override;
    int GemOnFieldSpawn() override;
    std::optional<GemCondition> CurrentUseGem() const override;
    void UseGem(int count, int gemType) override;
    void UseGem(int count);
    // A tray piece turned grey: after enough of them the board's next gem roll waits a placement.
    void CheckBlackShape() override;
    void ResetBlackShapeCount() override { model_.ResetBlackShapeCount(); }
    void ResetWillSpawn() override { model_.ResetWillSpawn(remote_); }
    void ResetNoLoadFromClient() override { model_.ResetNoLoadFromClient(); }

    // ---- the classic saved board ----
    // Takes the board, the classic score and the tray into SaveBoard and stores it under
    // SAVE_BOARD; nothing outside the classic modes. Guard layers come from the slots.
    void SaveDataToPref() override;
    // An empty board in memory; stored by the next SaveDataToPref.
    void ResetSaveBoard() override;

    // ---- accessors ----
    bool HoldsLevel() const override { return true; }
    const BoardDataModel& BoardData() const override { return model_.BoardData(); }
    BoardDataModel& BoardData() override { return model_.BoardData(); }
    const SaveBoardModel& SaveBoard() const override { return saveBoard_; }
    bool IsAutoBoard() const { return model_.IsAutoBoard(); }
    bool IsAutoSpawnField() const override { return model_.IsAutoSpawnField(); }
    bool IsGem() const override { return model_.IsGem(); }
    bool IsScore() const override { return model_.IsScore(); }
    int ScoreCondition() const override { return model_.ScoreCondition(); }
    bool IsLoadFromClient() const override { return model_.IsLoadFromClient(); }
    int WillSpawnGem() const override { return model_.WillSpawnGem(); }
    void SetWillSpawnGem(int value) override { model_.SetWillSpawnGem(value); }
    bool OutOfGem() const override { return model_.OutOfGem(); }
    bool Is2Layer() const override { return model_.BoardData().is2Layer; }
    bool Is3Layer() const override { return model_.BoardData().is3Layer; }
    void SetLayerSwitches(bool is2Layer, bool is3Layer) override;
    const std::string& DataPath() const { return dataPath_; }
    // How the last layout load went (Ok when nothing was loaded).
    LayoutStatus LoadStatus() const { return loadStatus_; }
    const LevelRemoteValues& Remote() const { return remote_; }
    const DataConditionModel& Model() const { return model_; }
    DataConditionModel& Model() { return model_; }

    // Where the remote values come from; empty reads the remote configuration controller.
    std::function<LevelRemoteValues()> remoteSource;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;

protected:
    void InitSingleton() override;

private:
    // Finds the board and the tray when nothing injected them, and points the tray's restore and
    // preset sources at this component.
    void ConnectTray();
    LevelRemoteValues ReadRemote() const;
    SaveBoardCapture CaptureBoard() const;

    DataConditionModel model_;
    // The model's board with the slots' guard layers: what SAVE_BOARD holds.
    SaveBoardModel saveBoard_ = SaveBoardModel::Empty();
    LevelRemoteValues remote_;
    std::string dataPath_;
    LayoutStatus loadStatus_ = LayoutStatus::Ok;
};
