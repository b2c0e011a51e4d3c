/*
 * Plays one level to its end with a one-move-ahead greedy search and reports whether its goals
 * were met. DataConditionModel decides which gems are still to come, MissionProgress clears lines
 * and counts goals, and BotBoard holds the cells that both the bot and the spawns change. A move
 * places the best-scoring piece, clears lines, tests for a win, may spawn gems or blocks, and
 * refills the tray once it is used up. That order matters, because spawns must see the board after
 * the clear. The game state and log switch are shared by the whole program, so games must not run
 * in parallel.
 */
#include "game/levels/model/LevelBot.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/base/Log.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/model/DataConditionModel.h"
#include "game/levels/model/GemSpawnPlanner.h"
#include "game/board/model/MissionProgress.h"

namespace {

// Position relative to the corner where the piece is placed. That corner itself may be empty, as
// in the pieces that start with {0, 1}.
struct Offset {
    int row, col;
};
using Piece = std::vector<Offset>;

// An ordinary spread of pieces: dots, lines to five, squares, corners, T, S and Z.
const std::vector<Piece>& BotPieces() {
    // Built once and kept for the program's lifetime, so the pointers held by TrayPiece stay
    // valid.
    static const std::vector<Piece> pieces = {
        {{0, 0}},
        {{0, 0}, {0, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
        {{0, 0}, {0, 1}, {1, 0}},
        {{0, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {1, 1}},
        {{0, 1}, {1, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}},
        {{0, 0}, {0, 1}, {1, 1}, {1, 2}},
        {{0, 1}, {0, 2}, {1, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
    };
    return pieces;
}

// Two, three and four lines at once give 3, 6 and 10; other counts give the count itself. The
// caller multiplies by 10, so three lines add 60 points.
int LineBonus(int lines) {
    return (lines >= 2 && lines <= 4) ? lines * (lines + 1) / 2 : lines;
}

struct TrayPiece {
    const Piece* piece = nullptr;
    int gemType = kLayoutNoGem;
    int gems = 0;  // the first `gems` blocks carry a bare gem
    bool used = false;
};

// Owns its copy of the cells, stored row by row. There must be boardSize * boardSize of them,
// since Index is used without a check.
class BotBoard {
public:
    explicit BotBoard(std::vector<DataOnBoard> cells) : n_(GameConst::boardSize), cells_(std::move(cells)) {}

    std::vector<DataOnBoard>& Cells() { return cells_; }
    bool Fits(const Piece& p, int r, int c) const {
        for (const Offset& o : p) {
            const int rr = r + o.row, cc = c + o.col;
            if (rr < 0 || rr >= n_ || cc < 0 || cc >= n_ || cells_[Index(rr, cc)].isFill) return false;
        }
        return true;
    }
    // Appends to the lists, so callers pass empty ones. Nothing is cleared here, so a row and a
    // column that cross are both found.
    void FullLines(std::vector<int>& rows, std::vector<int>& cols) const {
        for (int i = 0; i < n_; ++i) {
            bool row = true, col = true;
            for (int j = 0; j < n_; ++j) {
                row = row && cells_[Index(i, j)].isFill;
                col = col && cells_[Index(j, i)].isFill;
            }
            if (row) rows.push_back(i);
            if (col) cols.push_back(i);
        }
    }
    // Value of placing `p` at (r, c): lines first, then bare gems in them, then packing. Only
    // the rows and columns the piece touches can complete.
    int Value(const Piece& p, int r, int c) {
        // Fills the piece in for the count and takes it out again before returning. Call this only
        // after Fits: on an occupied cell, the final reset would empty a block that was already
        // there.
        for (const Offset& o : p) cells_[Index(r + o.row, c + o.col)].isFill = true;
        // Gems with a gemGuard of 2 or more earn nothing here. A bare gem where a full row and a
        // full column cross is counted twice.
        auto bare = [&](int i) { return cells_[i].IsGemCell() && cells_[i].gemGuard <= 1 ? 1 : 0; };
        // One bit per row and column, so a line touched by several blocks is tested once. The
        // board can therefore have at most 32 rows.
        uint32_t rowsSeen = 0, colsSeen = 0;
        int lines = 0, gems = 0;
        for (const Offset& o : p) {
            const int row = r + o.row, col = c + o.col;
            if (!(rowsSeen & (1u << row))) {
                rowsSeen |= 1u << row;
                bool full = true;
                for (int j = 0; j < n_ && full; ++j) full = cells_[Index(row, j)].isFill;
                if (full) {
                    ++lines;
                    for (int j = 0; j < n_; ++j) gems += bare(Index(row, j));
                }
            }
            if (!(colsSeen & (1u << col))) {
                colsSeen |= 1u << col;
                bool full = true;
                for (int j = 0; j < n_ && full; ++j) full = cells_[Index(j, col)].isFill;
                if (full) {
                    ++lines;
                    for (int j = 0; j < n_; ++j) gems += bare(Index(j, col));
                }
            }
        }
        // Counts block sides that meet the edge or a filled cell, including the piece's own
        // blocks. On an empty board a flat two-block piece scores 2 in the open and 5 in the top
        // left corner.
        int touching = 0;
        static constexpr std::array<Offset, 4> kSides = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (const Offset& o : p)
            for (const Offset& s : kSides) {
                const int rr = r + o.row + s.row, cc = c + o.col + s.col;
                touching +=
                    (rr < 0 || rr >= n_ || cc < 0 || cc >= n_ || cells_[Index(rr, cc)].isFill) ? 1 : 0;
            }
        for (const Offset& o : p) cells_[Index(r + o.row, c + o.col)].isFill = false;
        // The largest piece has 9 blocks and so at most 36 touching sides. That is below the 300
        // of a single gem, so packing decides only between places with equal line and gem values.
        return 1000 * lines + 300 * gems + touching;
    }
    int Index(int r, int c) const { return r * n_ + c; }
    int Size() const { return n_; }

private:
    int n_;
    std::vector<DataOnBoard> cells_;
};

}  // namespace

LevelBotResult LevelBot::PlayGreedy(const BoardDataModel& layout, PlayMode mode, engine::RandomSource& random,
                                    int maxMoves) {
    const bool logWas = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);
    // The destructor puts the log switch back on whichever return ends the game.
    struct Restore {
        bool on;
        ~Restore() { engine::Log::SetEnabled(on); }
    } restore{logWas};

    const LevelRemoteValues remote;
    // Reset comes before the mode is set, so that it cannot undo it.
    GameState::Reset();
    GameState::playMode = mode;
    DataConditionModel plan(&random);
    plan.SetBoardData(layout);
    plan.SetFinalCondition(mode, remote, SaveBoardModel::Empty(), false);
    MissionProgress goals;
    // Set up after SetFinalCondition, so the goals follow the plan's conditions and not the raw
    // layout.
    goals.SetUp(plan.BoardData(), plan.IsGem(), plan.IsScore(), plan.ScoreCondition());
    plan.SetUpGem(mode, remote);

    BotBoard board(plan.BoardData().boardData);
    std::vector<TrayPiece> tray;
    auto refill = [&] {
        plan.RandomMaxGemWillSpawn();
        plan.GetGemTypeSpawn(mode);
        tray.clear();
        for (int i = 0; i < 3; ++i)
            tray.push_back({&BotPieces()[static_cast<size_t>(
                random.RangeInt(0, static_cast<int>(BotPieces().size())))]});
        if (!plan.IsAutoSpawnField()) return;
        // The upper bound is exclusive, so two or three pieces may carry gems, fewer when the plan
        // runs out.
        const int flagged = random.RangeInt(2, 4);
        for (int i = 0; i < flagged && !plan.OutOfGem(); ++i) {
            const auto current = plan.CurrentGemCondition();
            // A piece cannot carry more gems than it has blocks.
            const int n = std::min(plan.GemOnFieldSpawn(), static_cast<int>(tray[i].piece->size()));
            if (!current || n <= 0) break;
            tray[i].gemType = current->gemType;
            tray[i].gems = n;
            // Booked inside the loop, so that the next pass sees the reduced supply in OutOfGem
            // and CurrentGemCondition.
            plan.UseGem(n);
        }
    };
    refill();

    int score = 0, placedSinceRoll = 0, movesSinceGem = 0;
    for (int move = 0; move < maxMoves; ++move) {
        int best = -1, bestPiece = -1, bestRow = 0, bestCol = 0;
        for (int t = 0; t < static_cast<int>(tray.size()); ++t) {
            if (tray[t].used) continue;
            for (int r = 0; r < board.Size(); ++r)
                for (int c = 0; c < board.Size(); ++c) {
                    if (!board.Fits(*tray[t].piece, r, c)) continue;
                    const int v = board.Value(*tray[t].piece, r, c);
                    // Value is at least 0, so any fitting place beats the starting -1. Ties keep
                    // the first place found: lowest tray index, then row, then column.
                    if (v > best) {
                        best = v;
                        bestPiece = t;
                        bestRow = r;
                        bestCol = c;
                    }
                }
        }
        // No unused piece fits anywhere, which loses the game; `move` then equals the number of
        // pieces placed.
        if (bestPiece < 0) return {false, move, score};

        TrayPiece& tp = tray[static_cast<size_t>(bestPiece)];
        const Piece& p = *tp.piece;
        for (size_t k = 0; k < p.size(); ++k) {
            DataOnBoard& cell = board.Cells()[board.Index(bestRow + p[k].row, bestCol + p[k].col)];
            cell = {true, kLayoutNoGem, 0};
            if (static_cast<int>(k) < tp.gems) cell.gemType = tp.gemType;
        }
        tp.used = true;
        std::vector<int> rows, cols;
        // Lines are collected before ClearLines changes the cells, because the score needs their
        // number. Three blocks that complete two lines give 30 + 10 * 3 = 60.
        board.FullLines(rows, cols);
        score +=
            10 * static_cast<int>(p.size()) + 10 * LineBonus(static_cast<int>(rows.size() + cols.size()));
        goals.ClearLines(board.Cells(), rows, cols, mode);
        goals.SetScore(score);
        if (goals.IsWon(mode, false)) return {true, move + 1, score};

        // The draw happens only once enough pieces have been placed. A failed draw does not reset
        // the counter, so the next move tries again.
        if (++placedSinceRoll >= remote.shapePlaceCountToSpawnGem &&
            random.RangeInt(0, 100) < remote.spawnGemProp) {
            placedSinceRoll = 0;
            BoardGemInput in;
            in.isAutoBoard = plan.IsAutoBoard();
            in.playMode = mode;
            in.is2Layer = plan.BoardData().is2Layer;
            in.is3Layer = plan.BoardData().is3Layer;
            in.freeCells = GemSpawnPlanner::FreeCells(board.Cells());
            in.conditions = plan.BoardData().lstGemCondition;
            in.gemTargets = goals.Targets();
            // The piece just placed is already marked used, so its gems are not reported to the
            // planner as still in the tray.
            for (const auto& t : tray)
                if (!t.used && t.gems > 0) in.trayPieces.push_back({t.gemType, t.gems});
            const BoardGemPlan gems = GemSpawnPlanner::PlanBoardGems(in, remote, random);
            for (const auto& g : gems.gems)
                board.Cells()[static_cast<size_t>(g.cell)] = {true, g.gemType, g.layer};
            if (!gems.gems.empty()) {
                movesSinceGem = 0;
                plan.UseGem(static_cast<int>(gems.gems.size()), gems.gemType);
            }
            // A gem spawned just above has reset the counter, so this fallback is skipped on that
            // move. After such a reset it can run from the sixth following move onwards.
            if (movesSinceGem > 5 && plan.OutOfGem()) {
                FitGemInput fit;
                fit.isAutoBoardSpawn = plan.BoardData().isAutoBoardSpawn;
                fit.playMode = mode;
                fit.board = board.Cells();
                fit.gemTargets = goals.Targets();
                if (auto g = GemSpawnPlanner::PlanFitGem(fit))
                    board.Cells()[static_cast<size_t>(g->cell)] = {true, g->gemType, 0};
            }
            if (random.RangeInt(0, 100) < remote.spawnGemProp) {
                // Free cells are read again because the gems above may have taken some.
                WoodInput wood{false, false, plan.BoardData().numOfBlockSpawn,
                               GemSpawnPlanner::FreeCells(board.Cells()), 1};
                const auto blocks = GemSpawnPlanner::PlanWood(wood, remote, random);
                for (const auto& b : blocks)
                    board.Cells()[static_cast<size_t>(b.cell)] = {true, kLayoutNoGem, 0};
                // Lowers the level's remaining number of blocks, which the next WoodInput is built
                // from.
                plan.BoardData().numOfBlockSpawn -= static_cast<int>(blocks.size());
            }
        }
        if (std::all_of(tray.begin(), tray.end(), [](const TrayPiece& t) { return t.used; })) {
            refill();
        }
        ++movesSinceGem;
    }
    return {false, maxMoves, score};
}
