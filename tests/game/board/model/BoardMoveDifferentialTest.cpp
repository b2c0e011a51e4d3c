// The game's move on the board model (BoardModel::Place: the piece, then the clearing walk)
// against a plain board that follows the rules slot by slot, on random boards with wood, bare and
// guarded gems, and pieces carrying gems of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "game/board/model/BoardModel.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {

struct PlainCell {
    bool fill = false;
    bool gem = false;
    GemType type = GemType::NONE;
    int layer = 0;
};

struct PlainVisit {
    BoardCell cell;
    ClearOutcome outcome = ClearOutcome::Plain;
    GemType type = GemType::NONE;
    bool wasFill = false;
    int layerLeft = 0;
};

// The move as the rules tell it, one slot at a time.
struct PlainBoard {
    int n;
    std::array<std::array<PlainCell, BoardBits::kMaxSize>, BoardBits::kMaxSize> at{};

    bool RowFull(int r) const {
        for (int c = 0; c < n; ++c) {
            if (!at[r][c].fill) return false;
        }
        return true;
    }
    bool ColFull(int c) const {
        for (int r = 0; r < n; ++r) {
            if (!at[r][c].fill) return false;
        }
        return true;
    }

    struct Move {
        bool placed = false;
        std::vector<BoardCell> targets;
        std::vector<PlainCell> blocks;
        std::vector<int> rows, cols;
        std::vector<PlainVisit> visits;
        std::array<int, kGemColourCount> collectedByColour{};
        int collected = 0;
    };

    // Block i lands on anchor + (cell i - cell 0); each block in list order is laid, then its
    // column and row are tested; the lines are cleared rows first (each from column 0), then per
    // row index every listed column; a guarded gem loses a layer, a bare one is collected.
    Move Place(const ShapeData& p, int row, int col, const std::vector<GemOnCoor>& gems, GemType type,
               const std::vector<int>& layers) {
        Move m;
        const BlockCell a = p.cells.front();
        for (const BlockCell& b : p.cells) {
            const int r = row + b.x - a.x, c = col + b.y - a.y;
            if (r < 0 || c < 0 || r >= n || c >= n || at[r][c].fill) return m;
        }
        m.placed = true;
        for (size_t i = 0; i < p.cells.size(); ++i) {
            const int r = row + p.cells[i].x - a.x, c = col + p.cells[i].y - a.y;
            PlainCell cell{true, false, GemType::NONE, 0};
            for (const GemOnCoor& g : gems) {
                const float dx = g.coordinate.x - p.lstMatch[i].x, dy = g.coordinate.y - p.lstMatch[i].y;
                if (dx * dx + dy * dy < 1e-10f) {
                    cell.gem = true;
                    cell.type = type;
                    cell.layer = i < layers.size() ? layers[i] : 0;
                }
            }
            at[r][c] = cell;
            m.targets.push_back({r, c});
            m.blocks.push_back(cell);
            if (ColFull(c) && std::find(m.cols.begin(), m.cols.end(), c) == m.cols.end()) m.cols.push_back(c);
            if (RowFull(r) && std::find(m.rows.begin(), m.rows.end(), r) == m.rows.end()) m.rows.push_back(r);
        }
        auto clear = [&](int r, int c) {
            PlainCell& cell = at[r][c];
            PlainVisit v{{r, c}, ClearOutcome::Plain, GemType::NONE, cell.fill, 0};
            if (cell.fill && cell.gem && cell.layer > 1) {
                cell.layer -= 1;
                v.outcome = ClearOutcome::LayerStripped;
                v.type = cell.type;
                v.layerLeft = cell.layer;
            } else {
                if (cell.fill && cell.gem) {
                    v.outcome = ClearOutcome::Collected;
                    v.type = cell.type;
                    ++m.collected;
                    if (ToInt(cell.type) >= 0) ++m.collectedByColour[static_cast<size_t>(ToInt(cell.type))];
                }
                cell = PlainCell{};
            }
            m.visits.push_back(v);
        };
        for (int r : m.rows) {
            for (int c = 0; c < n; ++c) clear(r, c);
        }
        for (int r = 0; r < n && !m.cols.empty(); ++r) {
            for (int c : m.cols) clear(r, c);
        }
        return m;
    }
};

// Boards from a third to nine tenths full of wood (plain blocks) and gems of every colour, bare
// and under one or two guards; every other board has rows and columns a few slots short of
// full, so that moves complete lines, often a row and a column through a gem at once.
void RandomBoard(int n, int trial, std::mt19937& rng, BoardModel& model, PlainBoard& plain) {
    plain.n = n;
    const int fill = 30 + (trial * 17) % 61;
    auto put = [&](int r, int c) {
        if (rng() % 4 == 0) {
            const GemType type = kGemColours[rng() % 4];
            const int layer = static_cast<int>(rng() % 4);
            model.SetGem(r, c, type, layer);
            plain.at[r][c] = {true, true, type, layer};
        } else {
            model.SetBlock(r, c);
            plain.at[r][c] = {true, false, GemType::NONE, 0};
        }
    };
    auto empty = [&](int r, int c) {
        model.SetEmpty(r, c);
        plain.at[r][c] = PlainCell{};
    };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (static_cast<int>(rng() % 100) < fill) put(r, c);
        }
    }
    if (trial % 2 == 1) {
        for (int k = 0; k < 4; ++k) {
            const int line = static_cast<int>(rng() % n);
            const bool row = rng() % 2;
            for (int i = 0; i < n; ++i) put(row ? line : i, row ? i : line);
            for (int g = 0, gaps = 1 + static_cast<int>(rng() % 3); g < gaps; ++g) {
                const int i = static_cast<int>(rng() % n);
                empty(row ? line : i, row ? i : line);
            }
        }
    }
}

// Random pieces beyond the shipped ones: up to the largest box a mask holds, many with more
// blocks than any shipped piece.
std::vector<ShapeData> BigPieces(std::mt19937& rng) {
    std::vector<ShapeData> out;
    while (out.size() < 12) {
        std::vector<BlockCell> cells;
        const int rows = 2 + static_cast<int>(rng() % 5), cols = 2 + static_cast<int>(rng() % 5);
        for (int x = 0; x < rows; ++x) {
            for (int y = 0; y < cols; ++y) {
                if (rng() % 3 != 0) cells.push_back({x, y});
            }
        }
        if (cells.empty()) continue;
        std::shuffle(cells.begin(), cells.end(), rng);
        out.push_back(ShapeData::FromCells(0, cells));
    }
    return out;
}

std::string Where(const std::string& what, int n, int r, int c) {
    return what + " on " + std::to_string(n) + " at " + std::to_string(r) + "," + std::to_string(c);
}

void ExpectSameMove(const MoveResult& got, const PlainBoard::Move& want, const std::string& at) {
    ASSERT_EQ(got.placed, want.placed) << at;
    ASSERT_EQ(got.targets.size(), static_cast<int>(want.targets.size())) << at;
    for (int i = 0; i < got.targets.size(); ++i) {
        ASSERT_EQ(got.targets[i], want.targets[static_cast<size_t>(i)]) << at << " block " << i;
        const PlainCell& b = want.blocks[static_cast<size_t>(i)];
        ASSERT_EQ(got.blocks[i], (CellContent{b.fill, b.gem, b.type, b.layer})) << at << " block " << i;
    }
    ASSERT_EQ(std::vector<int>(got.fullRows.begin(), got.fullRows.end()), want.rows) << at;
    ASSERT_EQ(std::vector<int>(got.fullCols.begin(), got.fullCols.end()), want.cols) << at;
    ASSERT_EQ(got.lines, static_cast<int>(want.rows.size() + want.cols.size())) << at;
    ASSERT_EQ(got.clear.visits.size(), static_cast<int>(want.visits.size())) << at;
    for (int i = 0; i < got.clear.visits.size(); ++i) {
        const SlotClear& v = got.clear.visits[i];
        const PlainVisit& w = want.visits[static_cast<size_t>(i)];
        ASSERT_EQ(v.cell, w.cell) << at << " visit " << i;
        ASSERT_EQ(v.outcome, w.outcome) << at << " visit " << i;
        ASSERT_EQ(v.gemType, w.type) << at << " visit " << i;
        ASSERT_EQ(v.wasFill, w.wasFill) << at << " visit " << i;
        ASSERT_EQ(v.layerLeft, w.layerLeft) << at << " visit " << i;
    }
    ASSERT_EQ(got.clear.collected, want.collected) << at;
    ASSERT_EQ(got.clear.collectedByColour, want.collectedByColour) << at;
}

void ExpectSameBoard(const BoardModel& model, const PlainBoard& plain, const std::string& at) {
    for (int r = 0; r < plain.n; ++r) {
        for (int c = 0; c < plain.n; ++c) {
            const PlainCell& p = plain.at[r][c];
            ASSERT_EQ(model.At(r, c), (CellContent{p.fill, p.gem, p.type, p.layer}))
                << at << " cell " << r << "," << c;
            ASSERT_EQ(model.IsFill(r, c), p.fill) << at << " cell " << r << "," << c;
        }
    }
}

TEST(BoardMove, TheGamesMoveAgreesWithThePlainRulesOnRandomBoards) {
    std::mt19937 rng(2027);
    std::vector<const ShapeData*> pieces;
    for (const ScriptableShapeData& s : ShapeLibrary::Shipped().Shapes()) {
        for (const ShapeData& r : s.lstShapeData) pieces.push_back(&r);
    }
    const std::vector<ShapeData> big = BigPieces(rng);
    for (const ShapeData& p : big) pieces.push_back(&p);
    ASSERT_TRUE(std::any_of(big.begin(), big.end(),
                            [](const ShapeData& p) { return p.BlockCount() > PieceMask::kFitBlocks; }));

    int moves = 0, withLines = 0, crossings = 0, stripped = 0, collected = 0, pieceGems = 0;
    for (int n : {10, 10, 10, 8, 16}) {
        for (int trial = 0; trial < 24; ++trial) {
            BoardModel start(n);
            PlainBoard plainStart;
            RandomBoard(n, trial, rng, start, plainStart);
            ASSERT_NO_FATAL_FAILURE(ExpectSameBoard(start, plainStart, "start"));
            for (const ShapeData* piece : pieces) {
                // A few anchors per piece: where it fits (most of them) and where it does not.
                const auto fits = start.Bits().AllFits(piece->mask);
                std::vector<BoardCell> anchors;
                for (int k = 0; k < 2 && !fits.empty(); ++k) anchors.push_back(fits[rng() % fits.size()]);
                anchors.push_back(
                    {static_cast<int>(rng() % (n + 2)) - 1, static_cast<int>(rng() % (n + 2)) - 1});
                for (const BoardCell& anchor : anchors) {
                    // Some blocks carry a gem of one colour; the layer list is sometimes short.
                    std::vector<GemOnCoor> gems;
                    std::vector<int> layers;
                    if (rng() % 2) {
                        for (const Vector2f& cell : piece->lstMatch) {
                            if (rng() % 3 == 0) gems.push_back({cell, 0});
                        }
                        const size_t count = piece->lstMatch.size() - rng() % 2;
                        for (size_t i = 0; i < count; ++i) layers.push_back(static_cast<int>(rng() % 4));
                    }
                    const GemType type = kGemColours[rng() % 4];
                    BoardModel model = start;
                    PlainBoard plain = plainStart;
                    const MoveResult got = model.Place(*piece, anchor.row, anchor.col, gems, type, layers);
                    const PlainBoard::Move want =
                        plain.Place(*piece, anchor.row, anchor.col, gems, type, layers);
                    const std::string at =
                        Where("piece of " + std::to_string(piece->BlockCount()), n, anchor.row, anchor.col);
                    ASSERT_NO_FATAL_FAILURE(ExpectSameMove(got, want, at));
                    ASSERT_NO_FATAL_FAILURE(ExpectSameBoard(model, plain, at));
                    moves += want.placed;
                    withLines += !want.rows.empty() || !want.cols.empty();
                    crossings += !want.rows.empty() && !want.cols.empty();
                    pieceGems += want.placed && !gems.empty();
                    collected += want.collected;
                    for (const PlainVisit& v : want.visits)
                        stripped += v.outcome == ClearOutcome::LayerStripped;
                }
            }
        }
    }
    // The random boards reach every rule of the move.
    EXPECT_GT(moves, 5000);
    EXPECT_GT(withLines, 500);
    EXPECT_GT(crossings, 50);
    EXPECT_GT(stripped, 200);
    EXPECT_GT(collected, 200);
    EXPECT_GT(pieceGems, 1000);
}

}  // namespace
