#include "game/levels/DataCondition.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/store/Resources.h"
#include "game/board/BoardController.h"
#include "game/board/LevelGoals.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/BoardLevelLoader.h"
#include "game/levels/DailyLevelState.h"
#include "game/services/GameAnalyticController.h"

DataCondition::DataCondition() = default;

void DataCondition::Inject(engine::DiContainer& container) {
    boardController = container.TryResolve<BoardController>();
    spawnerController = container.TryResolve<SpawnerController>();
}

void DataCondition::InitSingleton() {
    IDataCondition::SetCurrent(this);
    IBoardLevelLoader::SetCurrent(&BoardLevelLoader::Shared());
    // The board drops gems and wood through these; each finds the running conditions itself.
    BoardSpawns::spawnGemOnBoard = [](BoardController& board) { board.SpawnGemOnBoard(); };
    BoardSpawns::spawnGemFitMission = [](BoardController& board) { board.SpawnGemFitMission(); };
    BoardSpawns::spawnWood = [](BoardController& board) { board.SpawnWood(); };
    ConnectTray();
}

void DataCondition::ConnectTray() {
    // Made outside a scene build (no injection), the scene's bindings still name the board and tray.
    if (engine::Engine* engine = engine::Engine::Current()) {
        if (!boardController) boardController = engine->sceneContext().TryResolve<BoardController>();
        if (!spawnerController) spawnerController = engine->sceneContext().TryResolve<SpawnerController>();
    }
    // The tray restores a resumed game from this board and takes a level's preset pieces from
    // this layout (consuming them).
    if (SpawnerController* spawner = spawnerController.Get()) {
        engine::Ref<DataCondition> self(this);
        spawner->savedBoardSource = [self]() -> const SaveBoardModel* {
            return self ? &self->SaveBoard() : nullptr;
        };
        spawner->hardSpawnSource = [self]() -> std::vector<HardSpawnShape>* {
            return self ? &self->BoardData().lstHardSpawn : nullptr;
        };
    }
}

void DataCondition::OnDestroy() {
    IDataCondition::ClearCurrent(this);
    IBoardLevelLoader::ClearCurrent(&BoardLevelLoader::Shared());
}

LevelRemoteValues DataCondition::ReadRemote() const {
    if (remoteSource) return remoteSource();
    return LevelRemoteValues::From(Kel::Analytic::GameAnalyticController::RemoteOrDefaults());
}

void DataCondition::CheckBoardDataJson() {
    ConnectTray();
    remote_ = ReadRemote();
    LayoutPathInput in;
    in.playMode = GameState::playMode;
    in.currentLevel = GameState::currentLevel;
    in.firstDataLoad = remote_.firstDataLoad;
    in.journeyCollection = GameState::journeyCollection;
    in.journeyLevel = GameState::journeyLevel;
    in.dailyLevel = DailyLevelState::levelId;
    if (auto db = DBController::Instance()) in.curMode = db->CUR_MODE;
    dataPath_ = LayoutPath::ForLevel(in);
}

engine::Routine DataCondition::LoadAssetData() {
    loadStatus_ = LayoutStatus::Ok;
    if (dataPath_.empty()) co_return;
    const std::string path = dataPath_;
    std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(path);
    // The wait holds a plain pointer (the frame's `request` keeps the load alive): g++ 12 loses
    // a shared pointer captured by a lambda inside a co_await expression.
    const engine::ResourceRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    // A file that is missing or broken gives an empty board rather than whatever was loaded
    // before: a level must never be played on another level's cells.
    LayoutLoadResult result = LayoutLoader::ParseLevel(request->Text(), path);
    loadStatus_ = result.status;
    model_.SetBoardData(std::move(result.layout));
}

engine::Routine DataCondition::SetFinalCondition() {
    SaveBoardModel stored = SaveBoardModel::Empty();
    if (GameState::playMode == PlayMode::ClassicContinue && !GameConst::isTutorialGame) {
        if (auto db = DBController::Instance())
            stored = db->SAVE_BOARD.Get();
        else
            engine::Log::Error("DataCondition: no data store; the classic game starts on an empty board");
        // A stored board of the wrong size (an older save) would leave slots without cells.
        if (static_cast<int>(stored.boardData.size()) != LayoutCellCount()) {
            engine::Log::Error("DataCondition: the saved board holds " +
                               std::to_string(stored.boardData.size()) +
                               " cells; the classic game starts on an empty board");
            stored = SaveBoardModel::Empty();
        }
    }
    model_.SetFinalCondition(GameState::playMode, remote_, stored, GameConst::isTutorialGame);
    saveBoard_ = model_.SaveBoard();
    // The board's win test reads the goals from here; the classic modes have none.
    LevelGoals::Reset();
    if (!IsClassicMode(GameState::playMode)) {
        LevelGoals& goals = LevelGoals::Current();
        goals.isGem = model_.IsGem();
        goals.isScore = model_.IsScore();
        goals.scoreCondition = model_.ScoreCondition();
    }
    co_return;
}

void DataCondition::SetUpGem() {
    model_.SetUpGem(GameState::playMode, remote_);
}

void DataCondition::RandomMaxGemWillSpawn() {
    model_.RandomMaxGemWillSpawn();
}

void DataCondition::GetGemTypeSpawn() {
    model_.GetGemTypeSpawn(GameState::playMode);
}

int DataCondition::GemOnFieldSpawn() {
    return model_.GemOnFieldSpawn();
}

std::optional<GemCondition> DataCondition::CurrentUseGem() const {
    return model_.CurrentUseGem();
}

void DataCondition::UseGem(int count, int gemType) {
    model_.UseGem(count, gemType);
}

void DataCondition::UseGem(int count) {
    model_.UseGem(count);
}

void DataCondition::CheckBlackShape() {
    if (model_.CheckBlackShape(remote_) && boardController) boardController->SetCountShapeToSpawnGem(-1);
}

void DataCondition::SetLayerSwitches(bool is2Layer, bool is3Layer) {
    model_.BoardData().is2Layer = is2Layer;
    model_.BoardData().is3Layer = is3Layer;
}

SaveBoardCapture DataCondition::CaptureBoard() const {
    SaveBoardCapture capture;
    capture.cells = EmptyLayoutCells();
    if (BoardController* board = boardController.Get()) {
        const int size = GameConst::boardSize;
        for (int row = 0; row < size; ++row) {
            for (int col = 0; col < size; ++col) {
                const Slot* slot = board->SlotAt(row, col);
                if (!slot) continue;
                DataOnBoard& cell = capture.cells[static_cast<size_t>(row * size + col)];
                cell.isFill = slot->IsFill();
                cell.gemType = ToInt(slot->GetGemType());
                cell.gemGuard = slot->IsFill() && slot->IsGem() ? slot->GemLayer() : 0;
            }
        }
    }
    if (auto db = DBController::Instance()) capture.currentScore = db->CUR_SCORE_CLASSIC;
    if (SpawnerController* spawner = spawnerController.Get()) {
        capture.tray = spawner->LstShapeSpawned();
        const auto& views = spawner->LstShape();
        capture.slotGems.resize(std::max(views.size(), capture.tray.size()));
        for (size_t slot = 0; slot < views.size(); ++slot) {
            const ShapeSpawnByData* view = views[slot].Get();
            // A placed piece has an empty record at once, while its view keeps the gems until
            // the move ends: it saves no gems.
            const bool placed = slot >= capture.tray.size() || capture.tray[slot].shapeStaticId == -1 ||
                                capture.tray[slot].shapeId == -1;
            if (!view || placed || view->LstGemOnCoors().empty()) continue;
            DataGemOnShape gems;
            gems.shapeId = view->Id();
            for (const GemOnCoor& g : view->LstGemOnCoors()) {
                gems.lstGemOnCoors.push_back(SavedGemOnCoor{{g.coordinate.x, g.coordinate.y}, g.layer});
                gems.lstGemLayer.push_back(g.layer);
            }
            gems.gemType = view->GemType();
            if (!capture.gemPiece) capture.gemPiece = gems;
            capture.slotGems[slot] = std::move(gems);
        }
    }
    return capture;
}

void DataCondition::SaveDataToPref() {
    if (!IsClassicMode(GameState::playMode)) return;
    // A classic game ends only when it is lost, and a lost game must not be continued: once the
    // board is over, the save holds an empty board instead of the last one.
    if (boardController && boardController->IsGameOver()) {
        model_.ResetSaveBoard();
        saveBoard_ = model_.SaveBoard();
        if (auto db = DBController::Instance()) db->SAVE_BOARD = saveBoard_;
        return;
    }
    const SaveBoardCapture capture = CaptureBoard();
    if (!model_.SaveDataToPref(GameState::playMode, capture)) return;
    saveBoard_ = model_.SaveBoard();
    // The guard layers are taken from the slots as well: a resumed guarded gem keeps its guard.
    if (boardController) {
        const size_t n = std::min(saveBoard_.boardData.size(), capture.cells.size());
        for (size_t i = 0; i < n; ++i) saveBoard_.boardData[i].gemGuard = capture.cells[i].gemGuard;
    }
    if (auto db = DBController::Instance())
        db->SAVE_BOARD = saveBoard_;
    else
        engine::Log::Error("DataCondition: no data store; the classic board is not saved");
}

void DataCondition::ResetSaveBoard() {
    model_.ResetSaveBoard();
    saveBoard_ = model_.SaveBoard();
}
