#include "game/board/model/BoardModel.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/foundation/model/GameConst.h"

namespace {

bool CarriesGem(const ShapeData& piece, int block, std::span<const GemOnCoor> gems) {
    if (gems.empty() || block >= static_cast<int>(piece.lstMatch.size())) return false;
    const Vector2f& at = piece.lstMatch[static_cast<size_t>(block)];
    for (const GemOnCoor& gem : gems) {
        const float dx = gem.coordinate.x - at.x;
        const float dy = gem.coordinate.y - at.y;
        if (dx * dx + dy * dy < 1e-10f) return true;
    }
    return false;
}

// The completed lines in the order the blocks complete them: a line is found at the last block
// of the piece lying in it, the block whose placing fills it. `done` holds the lines; `targets`
// the blocks' cells in block order.
template <class Targets, class Lines>
void OrderLines(const Targets& targets, LineSet done, Lines& rows, Lines& cols) {
    if (done.Empty()) return;
    std::array<int8_t, BoardBits::kMaxSize> lastInRow{};
    std::array<int8_t, BoardBits::kMaxSize> lastInCol{};
    const int count = static_cast<int>(targets.size());
    for (int i = 0; i < count; ++i) {
        lastInRow[static_cast<size_t>(targets[i].row)] = static_cast<int8_t>(i);
        lastInCol[static_cast<size_t>(targets[i].col)] = static_cast<int8_t>(i);
    }
    for (int i = 0; i < count; ++i) {
        const BoardCell& t = targets[i];
        if (done.HasRow(t.row) && lastInRow[static_cast<size_t>(t.row)] == i) rows.push_back(t.row);
        if (done.HasCol(t.col) && lastInCol[static_cast<size_t>(t.col)] == i) cols.push_back(t.col);
    }
}

}  // namespace

namespace {

// Fills the visit in place: the clearing walk writes straight into its result list.
void FillVisit(BoardCell at, CellContent& cell, SlotClear& visit) {
    visit.cell = at;
    visit.wasFill = cell.isFill;
    const GemType colour = cell.gemType;
    visit.outcome = ClearCell(cell);
    visit.gemType = visit.outcome != ClearOutcome::Plain ? colour : GemType::NONE;
    visit.layerLeft = static_cast<int8_t>(cell.gemLayer);  // at most 7 as stored
}

}  // namespace

namespace {

// The visits of row 0 when all of it is filled; 16-byte aligned for the loads below.
struct alignas(16) AlignedVisit {
    SlotClear visit;
};
const std::array<AlignedVisit, BoardBits::kMaxSize> kFullRowVisits = [] {
    std::array<AlignedVisit, BoardBits::kMaxSize> t{};
    for (int c = 0; c < BoardBits::kMaxSize; ++c)
        t[static_cast<size_t>(c)].visit = SlotClear{{0, c}, GemType::NONE, ClearOutcome::Plain, true, 0};
    return t;
}();

// The visits of a row without gems, as most cleared rows are: no cell needs unpacking, and the
// row's fill bits (bit c = column c) tell wasFill.
void PlainRowVisits(int r, int n, unsigned fills, SlotClear* out) {
#if defined(__SSE2__)
    static_assert(sizeof(SlotClear) == 16 && offsetof(SlotClear, cell) == 0 && sizeof(BoardCell) == 8 &&
                  offsetof(SlotClear, gemType) == 8 && offsetof(SlotClear, outcome) == 12 &&
                  offsetof(SlotClear, wasFill) == 13 && offsetof(SlotClear, layerLeft) == 14 &&
                  static_cast<int>(ClearOutcome::Plain) == 0);
    const __m128i rowLane = _mm_cvtsi32_si128(r);
    if (fills == (1u << n) - 1u) {
        // A full row, as every row a move completes: row 0's visits moved to row r.
        auto copy = [&](int c) {
            const __m128i v =
                _mm_load_si128(reinterpret_cast<const __m128i*>(&kFullRowVisits[static_cast<size_t>(c)]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), _mm_add_epi32(v, rowLane));
        };
        if (n == BoardBits::kFastSize) {
            for (int c = 0; c < BoardBits::kFastSize; ++c) copy(c);
        } else {
            for (int c = 0; c < n; ++c) copy(c);
        }
        return;
    }
    // One visit is one 16-byte store: (row, column), no colour, a plain clear, and wasFill in
    // byte 13 (bit 8 of the last lane).
    __m128i visit = _mm_setr_epi32(r, 0, ToInt(GemType::NONE), 0);
    const __m128i nextColumn = _mm_setr_epi32(0, 1, 0, 0);
    for (int c = 0; c < n; ++c) {
        const __m128i fill = _mm_setr_epi32(0, 0, 0, static_cast<int>(((fills >> c) & 1u) << 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), _mm_or_si128(visit, fill));
        visit = _mm_add_epi32(visit, nextColumn);
    }
#else
    for (int c = 0; c < n; ++c)
        ::new (static_cast<void*>(out + c))
            SlotClear{{r, c}, GemType::NONE, ClearOutcome::Plain, ((fills >> c) & 1u) != 0, 0};
#endif
}

}  // namespace

// The blocks of a piece of at most kFitBlocks blocks without gems, with its box origin on
// (r0, c0): their cells into `targets` and plain block contents into `blocks` (both lists with
// room for kFitBlocks + 3 items). The cells themselves need nothing: the move's kernel has set
// their fill bits, and their gem bits are clear, as on every empty cell.
void BoardModel::PlainBlocks(const PieceMask& mask, int r0, int c0, BoardCell* targets, CellContent* blocks) {
#if defined(__SSE2__)
    static_assert(sizeof(BoardCell) == 8 && sizeof(CellContent) == 12 &&
                  offsetof(CellContent, gemType) == 4 && offsetof(CellContent, gemLayer) == 8);
    static_assert(PieceMask::kFitBlocks <= 12 && PieceMask::kMaxBlocks >= 16 && BoardBits::kMaxSize == 16 &&
                  PieceResult::kRoom >= 12);
    const __m128i zero = _mm_setzero_si128();
    const __m128i dx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask.dx.data()));
    const __m128i dy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask.dy.data()));
    // Blocks 0..7 and 8..15 as 16-bit lanes.
    const __m128i dxLow = _mm_unpacklo_epi8(dx, zero), dyLow = _mm_unpacklo_epi8(dy, zero);
    const __m128i dxHigh = _mm_unpackhi_epi8(dx, zero), dyHigh = _mm_unpackhi_epi8(dy, zero);
    // A target is (r0 + dx, c0 + dy) as two ints: two targets per store.
    const __m128i origin = _mm_setr_epi32(r0, c0, r0, c0);
    auto storeTargets = [&](int first, __m128i pairs) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(targets + first),
                         _mm_add_epi32(_mm_unpacklo_epi16(pairs, zero), origin));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(targets + first + 2),
                         _mm_add_epi32(_mm_unpackhi_epi16(pairs, zero), origin));
    };
    storeTargets(0, _mm_unpacklo_epi16(dxLow, dyLow));
    storeTargets(4, _mm_unpackhi_epi16(dxLow, dyLow));
    storeTargets(8, _mm_unpacklo_epi16(dxHigh, dyHigh));
    // The contents repeat every four blocks (48 bytes): a filled plain block is the bytes
    // 01 00 00 00, FF FF FF FF (no colour), 00 00 00 00.
    const __m128i a = _mm_setr_epi32(1, -1, 0, 1), b = _mm_setr_epi32(-1, 0, 1, -1),
                  c = _mm_setr_epi32(0, 1, -1, 0);
    auto* room = reinterpret_cast<__m128i*>(blocks);
    _mm_storeu_si128(room + 0, a);
    _mm_storeu_si128(room + 1, b);
    _mm_storeu_si128(room + 2, c);
    _mm_storeu_si128(room + 3, a);
    _mm_storeu_si128(room + 4, b);
    _mm_storeu_si128(room + 5, c);
    _mm_storeu_si128(room + 6, a);
#else
    for (int i = 0; i < PieceMask::kFitBlocks; ++i) {
        const int row = r0 + mask.dx[static_cast<size_t>(i)];
        const int col = c0 + mask.dy[static_cast<size_t>(i)];
        ::new (static_cast<void*>(targets + i)) BoardCell{row, col};
        ::new (static_cast<void*>(blocks + i)) CellContent{true, false, GemType::NONE, 0};
    }
#endif
}

SlotClear ClearVisit(BoardCell at, CellContent& cell) {
    SlotClear visit;
    FillVisit(at, cell, visit);
    return visit;
}

ClearOutcome ClearCell(CellContent& cell) {
    if (cell.isFill && cell.isGem && cell.gemLayer > 1) {
        // A guard breaks; the gem itself stays on the board.
        cell.gemLayer -= 1;
        return ClearOutcome::LayerStripped;
    }
    const bool collected = cell.isFill && cell.isGem;
    cell = CellContent{};
    return collected ? ClearOutcome::Collected : ClearOutcome::Plain;
}

BoardModel::BoardModel() : BoardModel(GameConst::boardSize) {}

BoardModel::BoardModel(int size) : bits_(size) {}

BoardModel::Stored BoardModel::Pack(const CellContent& cell) {
    if (!cell.isGem) return cell.isFill ? kStoredBlock : 0;
    const int colour = ToInt(cell.gemType);
    const int colourBits = colour >= -1 && colour <= 6 ? colour + 1 : 0;
    const int layer = std::clamp(cell.gemLayer, 0, 7);
    return static_cast<Stored>((cell.isFill ? 0x80 : 0) | (cell.isGem ? 0x40 : 0) | (colourBits << 3) |
                               layer);
}

CellContent BoardModel::Unpack(Stored cell) {
    return {(cell & 0x80) != 0, (cell & 0x40) != 0, static_cast<GemType>(((cell >> 3) & 7) - 1), cell & 7};
}

CellContent BoardModel::At(int row, int col) const {
    if (!Inside(row, col)) return CellContent{};
    if (!HasGem(row, col)) return {bits_.Get(row, col), false, GemType::NONE, 0};
    return Unpack(Cell(row, col));
}

void BoardModel::SetEmpty(int row, int col) {
    if (!Inside(row, col)) return;
    Store(row, col, Pack(CellContent{}));
    bits_.Set(row, col, false);
}

void BoardModel::SetBlock(int row, int col) {
    if (!Inside(row, col)) return;
    Store(row, col, Pack(CellContent{true, false, GemType::NONE, 0}));
    bits_.Set(row, col, true);
}

void BoardModel::SetGem(int row, int col, GemType type, int layer) {
    if (!Inside(row, col)) return;
    Store(row, col, Pack(CellContent{true, true, type, layer}));
    bits_.Set(row, col, true);
}

void BoardModel::ClearAll() {
    cells_.fill(Pack(CellContent{}));
    gemBits_.fill(0);
    bits_.ClearAll();
}

std::vector<BoardCell> BoardModel::NonFillCells() const {
    std::vector<BoardCell> out;
    for (int r = 0; r < Size(); ++r) {
        for (int c = 0; c < Size(); ++c) {
            if (!bits_.Get(r, c)) out.push_back({r, c});
        }
    }
    return out;
}

PlacementPreview BoardModel::Preview(const ShapeData& piece, int anchorRow, int anchorCol) const {
    PlacementPreview preview;
    if (!Fits(piece, anchorRow, anchorCol)) return preview;
    const BlockCell& a = piece.cells.front();
    for (const BlockCell& b : piece.cells)
        preview.targets.push_back({anchorRow + b.x - a.x, anchorCol + b.y - a.y});
    // The lines are found on a copy of the occupancy, so the live board stays untouched.
    const LineSet done = bits_.LinesCompletedBy(piece.mask, anchorRow, anchorCol);
    OrderLines(preview.targets, done, preview.fullRows, preview.fullCols);
    const int n = Size();
    for (int r : preview.fullRows) {
        for (int c = 0; c < n; ++c) preview.clearCells.push_back({r, c});
    }
    for (int c : preview.fullCols) {
        for (int r = 0; r < n; ++r) {
            if (!done.HasRow(r)) preview.clearCells.push_back({r, c});
        }
    }
    for (size_t i = 0; i < preview.targets.size(); ++i) {
        if (done.HasRow(preview.targets[i].row) || done.HasCol(preview.targets[i].col)) {
            preview.highlightedBlocks.push_back(static_cast<int>(i));
        }
    }
    return preview;
}

void BoardModel::PlacePiece(const ShapeData& piece, int anchorRow, int anchorCol, const PieceGems& carried,
                            PieceResult& move) {
    move.placed = false;
    move.targets.clear();
    move.blocks.clear();
    move.fullRows.clear();
    move.fullCols.clear();
    move.lines = 0;
    const PieceMask& mask = piece.mask;
    const int count = mask.blockCount;
    // The blocks are read off the mask, which Rebuild() makes from the cells; a piece whose cells
    // changed without it is refused rather than placed by a stale mask.
    if (count == 0 || count != static_cast<int>(piece.cells.size())) return;
    LineSet done;
    if (!bits_.PlaceAndFindLines(mask, anchorRow, anchorCol, done)) return;
    move.placed = true;
    BoardCell* targets = move.targets.append_room(count);
    CellContent* blocks = move.blocks.append_room(count);
    const int r0 = anchorRow - mask.anchorRow;
    const int c0 = anchorCol - mask.anchorCol;
    const std::span<const GemOnCoor> gems = carried.gems;
    auto plainBlock = [&](int i) {
        const int row = r0 + mask.dx[static_cast<size_t>(i)];
        const int col = c0 + mask.dy[static_cast<size_t>(i)];
        ::new (static_cast<void*>(targets + i)) BoardCell{row, col};
        ::new (static_cast<void*>(blocks + i)) CellContent{true, false, GemType::NONE, 0};
    };
    if (gems.empty() && count <= PieceMask::kFitBlocks) {
        // Every shipped piece: always kFitBlocks blocks, the ones past the last block writing
        // block 0 again into the lists' spare room, so nothing here depends on the block count
        // and nothing mispredicts whatever piece comes.
        PlainBlocks(mask, r0, c0, targets, blocks);
    } else if (gems.empty()) {
        for (int i = 0; i < count; ++i) plainBlock(i);
    } else {
        for (int i = 0; i < count; ++i) {
            CellContent content{true, false, GemType::NONE, 0};
            if (CarriesGem(piece, i, gems)) {
                content.isGem = true;
                content.gemType = carried.gemType;
                content.gemLayer = i < static_cast<int>(carried.blockLayers.size())
                                       ? carried.blockLayers[static_cast<size_t>(i)]
                                       : 0;
            }
            const int row = r0 + mask.dx[i];
            const int col = c0 + mask.dy[i];
            ::new (static_cast<void*>(targets + i)) BoardCell{row, col};
            ::new (static_cast<void*>(blocks + i)) CellContent(content);
            Store(row, col, content.isGem ? Pack(content) : kStoredBlock);
        }
    }
    if (done.Empty()) return;
    // A line is found at the last block of the piece lying in it, the block whose placing fills
    // it: the order the completion tests of the blocks meet them in. Bit i of each order = block
    // i completes a line; a block lies in one row and one column, so no two lines share a bit.
    uint32_t rowOrder = 0;
    uint32_t colOrder = 0;
    for (uint32_t bits = done.rows; bits; bits &= bits - 1)
        rowOrder |= 1u << mask.lastInRow[static_cast<size_t>(__builtin_ctz(bits) - r0)];
    for (uint32_t bits = done.cols; bits; bits &= bits - 1)
        colOrder |= 1u << mask.lastInCol[static_cast<size_t>(__builtin_ctz(bits) - c0)];
    for (; rowOrder; rowOrder &= rowOrder - 1) move.fullRows.push_back(targets[__builtin_ctz(rowOrder)].row);
    for (; colOrder; colOrder &= colOrder - 1) move.fullCols.push_back(targets[__builtin_ctz(colOrder)].col);
    move.lines = move.fullRows.size() + move.fullCols.size();
}

// The game's move exactly: the piece, then the clearing of the lines it lists.
void BoardModel::Place(const ShapeData& piece, int anchorRow, int anchorCol, const PieceGems& gems,
                       MoveResult& move) {
    PlacePiece(piece, anchorRow, anchorCol, gems, move);
    move.clear.visits.clear();
    move.clear.collectedByColour.fill(0);
    move.clear.collected = 0;
    if (move.lines > 0) ClearLines(move.fullRows, move.fullCols, move.clear);
}

SlotClear BoardModel::ClearSlot(int row, int col) {
    if (!Inside(row, col)) {
        SlotClear outside;
        outside.cell = {row, col};
        return outside;
    }
    CellContent cell = At(row, col);
    const SlotClear visit = ClearVisit({row, col}, cell);
    Store(row, col, Pack(cell));
    bits_.Set(row, col, cell.isFill);
    return visit;
}

ClearResult BoardModel::ClearLines(std::span<const int> rows, std::span<const int> cols) {
    ClearResult result;
    ClearLines(rows, cols, result);
    return result;
}

void BoardModel::ClearLines(std::span<const int> rows, std::span<const int> cols, ClearResult& out) {
    const int n = Size();
    LineList rowList, colList;
    LineSet lines;
    for (int r : rows) {
        if (r < 0 || r >= n || lines.HasRow(r)) continue;
        lines.rows = static_cast<uint16_t>(lines.rows | (1u << r));
        rowList.push_back(r);
    }
    for (int c : cols) {
        if (c < 0 || c >= n || lines.HasCol(c)) continue;
        lines.cols = static_cast<uint16_t>(lines.cols | (1u << c));
        colList.push_back(c);
    }
    WalkLines(rowList, colList, lines, out);
}

void BoardModel::WalkLines(const LineList& rowList, const LineList& colList, LineSet lines,
                           ClearResult& out) {
    out.visits.clear();
    out.collectedByColour.fill(0);
    out.collected = 0;
    const int n = Size();
    // Each line is walked once, so its visits are known up front and fit the list.
    const int count = (rowList.size() + colList.size()) * n;
    SlotClear* visits = out.visits.append_room(count);
    if (!visits) return;
    int k = 0;
    bool stripped = false;
    // `filled`: whether the cell is filled if it holds no gem (the fill bits are brought up to
    // date only after the walk).
    auto visit = [&](int r, int c, bool filled) {
        void* room = visits + k++;
        if (!HasGem(r, c)) {
            // No gem: the common case reads nothing but the bits.
            ::new (room) SlotClear{{r, c}, GemType::NONE, ClearOutcome::Plain, filled, 0};
            return;
        }
        CellContent cell = Unpack(Cell(r, c));
        const SlotClear& v = *::new (room) SlotClear(ClearVisit({r, c}, cell));
        Store(r, c, Pack(cell));
        if (v.outcome == ClearOutcome::LayerStripped) stripped = true;
        if (v.outcome == ClearOutcome::Collected) {
            ++out.collected;
            const int index = ToInt(v.gemType);
            if (index >= 0 && index < kGemColourCount) ++out.collectedByColour[static_cast<size_t>(index)];
        }
    };
    for (int r : rowList) {
        const unsigned fills = bits_.RowBits(r);
        if (gemBits_[static_cast<size_t>(r)] != 0) {
            for (int c = 0; c < n; ++c) visit(r, c, (fills >> c) & 1u);
            continue;
        }
        PlainRowVisits(r, n, fills, visits + k);
        k += n;
    }
    if (!colList.empty()) {
        for (int r = 0; r < n; ++r) {
            // A plain cell of a row cleared above is empty by now.
            const unsigned fills = lines.HasRow(r) ? 0u : bits_.RowBits(r);
            for (int c : colList) visit(r, c, (fills >> c) & 1u);
        }
    }
    // Every cell of the lines is empty now but for the gems that only lost a layer.
    bits_.ClearLines(lines);
    if (stripped) {
        for (const SlotClear& v : out.visits) {
            if (v.outcome == ClearOutcome::LayerStripped && HasGem(v.cell.row, v.cell.col))
                bits_.Set(v.cell.row, v.cell.col, true);
        }
    }
}
