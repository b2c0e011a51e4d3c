/*
 * Lays out the board and adds gems and plain blocks to it. LoadBoardData writes the cells of the
 * saved board or of the level and, for a level, sets up its missions. The Spawn functions copy
 * board and level state into a plain input, let GemSpawnPlanner choose the cells, then write the
 * result to the slots and animate it with PopIn. Cells travel as one number, row * GridSize + col,
 * which SlotOfCell turns back into a slot. Loader offers these functions through
 * IBoardLevelLoader.
 */
#include "game/levels/BoardLevelLoader.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/board/BlockMission.h"
#include "game/board/BoardController.h"
#include "game/board/MissionController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DataCondition.h"
#include "game/levels/model/GemSpawnPlanner.h"
#include "game/services/Tracking.h"

namespace BoardLevelLoader {
namespace {

// Layouts pick plain blocks among the first nine sprites only.
constexpr int kLayoutBlockSprites = 9;

// The pick is capped by both limit and list length: of 20 sprites with limit 9, the first nine
// take part. An empty list gives an empty name, which SetFillSprite ignores.
std::string PickSprite(const std::vector<std::string>& sprites, int limit) {
    const int count = std::min(limit, static_cast<int>(sprites.size()));
    if (count <= 0) return {};
    return sprites[static_cast<size_t>(engine::Random::Range(0, count))];
}

void SetFillSprite(Slot& slot, const std::string& sprite) {
    if (SlotUI* ui = slot.GetSlotUI(); ui && ui->ImgFill && !sprite.empty()) ui->ImgFill->SetSprite(sprite);
}

void ShowGuard(Slot& slot, int layer) {
    if (SlotUI* ui = slot.GetSlotUI()) ui->SetGuardGemImage(layer);
}

// On a board 8 wide, cell 19 is row 19 / 8 = 2 and column 19 % 8 = 3. The size test comes first
// because a zero size would divide by zero. Callers must handle null.
Slot* SlotOfCell(const BoardController& board, int cell) {
    const int size = board.GridSize();
    if (size <= 0 || cell < 0) return nullptr;
    return board.SlotAt(cell / size, cell % size);
}

std::vector<int> FreeCells(const BoardController& board) {
    std::vector<int> cells;
    for (Slot* s : board.GetNonFillSlots()) cells.push_back(s->Row() * board.GridSize() + s->Col());
    return cells;
}

// Turns a slot into a gem in state and picture together. It doesn't animate: the Spawn functions
// call PopIn afterwards, while LayOutCells leaves the gem as drawn.
void MakeGem(BoardController& board, Slot& slot, int gemType, int layer) {
    const GemType colour = GemTypeFromInt(gemType);
    slot.SetIsGem(true);
    slot.SetIsFill(true);
    slot.SetGemType(colour);
    slot.SetGemLayer(layer);
    ShowGuard(slot, layer);
    SetFillSprite(slot, board.GetSpriteGemByType(colour));
}

float PopInDelay(const BoardController& board) {
    return board.ClearedThisMove() ? kPopInDelayAfterClear : 0.f;
}

}  // namespace

// Overwrites slots in row-major order, so an 8 by 8 board needs 64 cells. A list of any other
// length is dropped whole, since its indices would land on wrong cells or run past its end.
void LayOutCells(BoardController& board, const std::vector<DataOnBoard>& given) {
    const int size = board.GridSize();
    const size_t expected = static_cast<size_t>(size * size);
    const std::vector<DataOnBoard>* cells = &given;
    std::vector<DataOnBoard> empty;
    if (given.size() != expected) {
        engine::Log::Error("Board layout holds " + std::to_string(given.size()) + " cells, not " +
                           std::to_string(expected) + "; laying out an empty board");
        empty.assign(expected, DataOnBoard{});
        cells = &empty;
    }
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            Slot* slot = board.SlotAt(row, col);
            if (!slot) continue;
            const DataOnBoard& cell = (*cells)[static_cast<size_t>(row * size + col)];
            if (!cell.isFill) {
                slot->SetIsGem(false);
                slot->SetGemType(GemType::NONE);
                slot->SetGemLayer(0);
                slot->SetIsFill(false);
                continue;
            }
            if (IsLayoutGemColour(cell.gemType)) {
                MakeGem(board, *slot, cell.gemType, cell.gemGuard);
            } else {
                // Any other colour value is a plain block, as the layout defines it.
                slot->SetIsGem(false);
                slot->SetGemType(GemType::NONE);
                slot->SetGemLayer(0);
                ShowGuard(*slot, 0);
                slot->SetIsFill(true);
                SetFillSprite(*slot, PickSprite(board.lstSprHasShadow, kLayoutBlockSprites));
            }
        }
    }
}

// The board is taken by value so that the coroutine's frame holds its own Ref. There is no
// suspension point in the body, so once it runs it finishes in one go.
engine::Routine LoadBoardData(engine::Ref<BoardController> board) {
    if (!board || GameConst::isTutorialGame) co_return;
    if (auto tracking = Tracking::Instance())
        tracking->StartSessionGamePlay();
    else
        GameState::gameStartTime = engine::Time::realtimeSinceStartup();
    engine::Ref<DataCondition> conditions = DataCondition::Instance();
    if (!conditions) {
        engine::Log::Error("LoadBoardData: no DataCondition in the scene; the board stays empty");
        co_return;
    }
    const PlayMode mode = GameState::playMode;
    // Both classic modes take the saved board's cells, a new game included, and leave before
    // missions are set up.
    if (mode == PlayMode::ClassicContinue || mode == PlayMode::ClassicNew) {
        LayOutCells(*board, conditions->SaveBoard().boardData);
        co_return;
    }
    LayOutCells(*board, conditions->BoardData().boardData);
    SetUpMissions(*board, *conditions);
    co_return;
}

// Fills the board's target list twice: first for the mission calls, then again with fresh entries.
// A collect-gem level passes on one total and skips the per-colour missions even if IsGem() holds;
// a score mission can join either.
void SetUpMissions(BoardController& board, const DataCondition& conditions) {
    const BoardDataModel& layout = conditions.BoardData();
    std::vector<GemCondition>& targets = board.LstGemTarget();
    targets.clear();
    for (const GemCondition& c : layout.lstGemCondition)
        if (c.value != 0) targets.push_back(c);
    board.isCollectGemLevel = layout.isCollectGem;
    MissionController* missions = board.missionController.Get();
    if (layout.isCollectGem) {
        // Summed wide: a layout may hold any int.
        int64_t total = 0;
        for (const GemCondition& c : layout.lstGemCondition) total += c.value;
        // Two conditions of 2,000,000,000 sum to 4,000,000,000, which the clamp brings down to
        // 2,147,483,647 before narrowing to int.
        const int count = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
        board.SetCollectGemCount(count);
        if (missions) missions->InitMissionCountBlock(count);
    } else if (conditions.IsGem()) {
        if (missions) missions->InitDataBlockMision(targets);
    }
    if (conditions.IsScore() && missions) missions->InitDataScoreMission(conditions.ScoreCondition());
    if (missions) {
        // Collected gems fly to the badge of their colour.
        const auto& badges = missions->LstBlockMission();
        for (size_t i = 0; i < badges.size(); ++i) {
            if (!badges[i] || !badges[i]->gameObject().activeSelf()) continue;
            // Entry i must stay the badge at index i, so the list grows to fit and skipped badges
            // leave their entries untouched. If badge 2 is the first active one, an empty list
            // grows to three.
            if (board.lstTfmBoardMs.size() <= i) board.lstTfmBoardMs.resize(i + 1);
            board.lstTfmBoardMs[i] = engine::Ref<engine::Transform>(&badges[i]->transform());
        }
    }
    // Fresh copies: the board counts these down, the gem plan consumes the layout's own.
    targets.clear();
    for (const GemCondition& c : layout.lstGemCondition)
        if (c.value != 0) targets.push_back(GemCondition{c.gemType, c.value, false});
}

// Plans over the free cells and the gems waiting in the tray, then returns the number placed,
// which can be lower than planned because a cell without a slot is skipped.
int SpawnGemOnBoard(BoardController& board) {
    DataCondition* conditions = DataCondition::Instance().Get();
    if (!conditions) return 0;
    BoardGemInput in;
    in.isGameOver = board.IsGameOver();
    in.isTutorialGame = GameConst::isTutorialGame;
    in.isAutoBoard = conditions->IsAutoBoard();
    in.playMode = GameState::playMode;
    in.is2Layer = conditions->BoardData().is2Layer;
    in.is3Layer = conditions->BoardData().is3Layer;
    in.conditions = conditions->BoardData().lstGemCondition;
    in.gemTargets = board.LstGemTarget();
    if (in.isGameOver || in.isTutorialGame || !in.isAutoBoard) return 0;
    in.freeCells = FreeCells(board);
    if (SpawnerController* spawner = board.spawnerController.Get()) {
        for (const auto& view : spawner->LstShape()) {
            if (!view || view->LstGemOnCoors().empty()) continue;
            in.trayPieces.push_back({view->GemType(), static_cast<int>(view->LstGemOnCoors().size())});
        }
    }
    const BoardGemPlan plan =
        GemSpawnPlanner::PlanBoardGems(in, conditions->Remote(), engine::Random::Source());
    const float delay = PopInDelay(board);
    int placed = 0;
    for (const GemPlacement& gem : plan.gems) {
        Slot* slot = SlotOfCell(board, gem.cell);
        if (!slot) continue;
        MakeGem(board, *slot, gem.gemType, gem.layer);
        PopIn(*slot, delay);
        ++placed;
    }
    // Reports the gems really placed, not those planned, under the plan's single colour.
    if (placed > 0) conditions->UseGem(placed, plan.gemType);
    return placed;
}

// Places at most one gem. The planner gets a full picture of the board instead of a list of free
// cells, and no random source.
bool SpawnGemFitMission(BoardController& board) {
    DataCondition* conditions = DataCondition::Instance().Get();
    if (!conditions) return false;
    FitGemInput in;
    in.isGameOver = board.IsGameOver();
    in.isTutorialGame = GameConst::isTutorialGame;
    in.isAutoBoardSpawn = conditions->BoardData().isAutoBoardSpawn;
    in.playMode = GameState::playMode;
    in.gemTargets = board.LstGemTarget();
    if (in.isGameOver || in.isTutorialGame || !in.isAutoBoardSpawn) return false;
    const int size = board.GridSize();
    in.board.assign(static_cast<size_t>(size * size), DataOnBoard{});
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const Slot* s = board.SlotAt(row, col);
            if (!s) continue;
            DataOnBoard& cell = in.board[static_cast<size_t>(row * size + col)];
            cell.isFill = s->IsFill();
            // A non-gem slot is passed as kLayoutNoGem whatever colour it still stores, so the
            // planner can't take it for a gem.
            cell.gemType = s->IsGem() ? ToInt(s->GetGemType()) : kLayoutNoGem;
            cell.gemGuard = s->GemLayer();
        }
    }
    const std::optional<GemPlacement> gem = GemSpawnPlanner::PlanFitGem(in);
    if (!gem) return false;
    Slot* slot = SlotOfCell(board, gem->cell);
    if (!slot) return false;
    MakeGem(board, *slot, gem->gemType, 0);
    PopIn(*slot, kPopInDelayAfterClear);
    return true;
}

// Works through the level's remaining block count: numOfBlockSpawn drops by the blocks placed, so
// with 5 left and 3 placed the next call starts from 2. At 0 or below nothing spawns.
int SpawnWoodOnBoard(BoardController& board) {
    DataCondition* conditions = DataCondition::Instance().Get();
    if (!conditions) return 0;
    WoodInput in;
    in.isGameOver = board.IsGameOver();
    in.isTutorialGame = GameConst::isTutorialGame;
    in.numOfBlockSpawn = conditions->BoardData().numOfBlockSpawn;
    in.spriteCount = static_cast<int>(board.lstSprHasShadow.size());
    if (in.isGameOver || in.isTutorialGame || in.numOfBlockSpawn <= 0) return 0;
    in.freeCells = FreeCells(board);
    const std::vector<WoodPlacement> blocks =
        GemSpawnPlanner::PlanWood(in, conditions->Remote(), engine::Random::Source());
    const float delay = PopInDelay(board);
    int placed = 0;
    for (const WoodPlacement& wood : blocks) {
        Slot* slot = SlotOfCell(board, wood.cell);
        if (!slot) continue;
        slot->SetIsGem(false);
        slot->SetGemType(GemType::NONE);
        slot->SetGemLayer(0);
        ShowGuard(*slot, 0);
        slot->SetIsFill(true);
        // An index outside the sprite list still fills the slot and just leaves its picture as it
        // was.
        if (wood.spriteIndex >= 0 && wood.spriteIndex < static_cast<int>(board.lstSprHasShadow.size()))
            SetFillSprite(*slot, board.lstSprHasShadow[static_cast<size_t>(wood.spriteIndex)]);
        PopIn(*slot, delay);
        ++placed;
    }
    conditions->BoardData().numOfBlockSpawn -= placed;
    return placed;
}

// Grows the slot's images from nothing to full size. Call it after the slot's pictures are set,
// since the guard image joins in only if it is enabled by then.
void PopIn(Slot& slot, float delay) {
    SlotUI* ui = slot.GetSlotUI();
    if (!ui) return;
    auto grow = [delay](engine::Image* image) {
        if (!image) return;
        engine::Ref<engine::Transform> t(&image->transform());
        // A tween still running on the image must end first, or it would go on writing the scale
        // that is reset here.
        engine::Tween::KillTarget(t);
        t->SetLocalScale({0.f, 0.f, 1.f});
        engine::Tween::Scale(t, 1.f, kPopInDuration).SetDelay(delay);
    };
    grow(ui->ImgFill.Get());
    if (ui->ImgGuardGem && ui->ImgGuardGem->enabled()) grow(ui->ImgGuardGem.Get());
}

namespace {

// Holds no state and forwards to the namespace functions. The BoardLevelLoader:: prefix is needed:
// unqualified, the same names would find the members and call themselves.
class Loader final : public IBoardLevelLoader {
public:
    engine::Routine LoadBoardData(engine::Ref<BoardController> board) override {
        return BoardLevelLoader::LoadBoardData(std::move(board));
    }
    void LayOutCells(BoardController& board, const std::vector<DataOnBoard>& cells) override {
        BoardLevelLoader::LayOutCells(board, cells);
    }
    int SpawnGemOnBoard(BoardController& board) override { return BoardLevelLoader::SpawnGemOnBoard(board); }
    bool SpawnGemFitMission(BoardController& board) override {
        return BoardLevelLoader::SpawnGemFitMission(board);
    }
    int SpawnWoodOnBoard(BoardController& board) override {
        return BoardLevelLoader::SpawnWoodOnBoard(board);
    }
};

}  // namespace

// Built on first use; callers share the one instance and must not delete it.
IBoardLevelLoader& Shared() {
    static Loader loader;
    return loader;
}

}  // namespace BoardLevelLoader
