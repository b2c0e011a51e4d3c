/*
 * Holds a square board's filled cells in one of two layouts and answers on them where a piece
 * fits, which lines it completes and how lines are emptied. A byte in the second word gives the
 * size and also selects the layout: at kFastSize the two words are the cells themselves, at other
 * sizes the first word is a pointer to a heap block the board owns. Code that touches words_
 * directly must therefore check the layout first, while the row-by-row code goes through Row and
 * SetRow. The General methods are the fallback that the header's inline calls take when the board
 * is not packed.
 */
#include "game/board/model/BoardBits.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "game/foundation/model/GameConst.h"

namespace {

// Takes the nearest allowed size after logging an error, so 0 becomes 1 and 20 becomes 16.
int ClampSize(int size) {
    if (size >= 1 && size <= BoardBits::kMaxSize) return size;
    engine::Log::Error("BoardBits: board size " + std::to_string(size) + " is outside 1.." +
                       std::to_string(BoardBits::kMaxSize) + ", using " +
                       std::to_string(size < 1 ? 1 : BoardBits::kMaxSize));
    return size < 1 ? 1 : BoardBits::kMaxSize;
}

}  // namespace

// The packed layout's constants and arithmetic.
using namespace board_bits_packed;

BoardBits::BoardBits() : BoardBits(GameConst::boardSize) {}

BoardBits::BoardBits(int size) {
    const int n = ClampSize(size);
    words_[1] = static_cast<uint64_t>(n) << kSizeShift;
    // Four words hold 16 rows of 16 bits, so one block length serves every size; the braces zero
    // it, which makes the new board empty.
    if (n != kFastSize) words_[0] = reinterpret_cast<uintptr_t>(new uint64_t[4]{});
}

// Runs after the copy constructor has copied both words, so words_[0] still points at the other
// board's block. It is overwritten, not freed, because that block belongs to the other board.
void BoardBits::CopyWide(const BoardBits& other) {
    uint64_t* rows = new uint64_t[4];
    std::copy_n(other.Wide(), 4, rows);
    words_[0] = reinterpret_cast<uintptr_t>(rows);
}

void BoardBits::FreeWide() {
    delete[] Wide();
}

// A moved-from board of another size is left the empty board of the game's size: it owns no rows.
BoardBits::BoardBits(BoardBits&& other) noexcept : words_(other.words_) {
    // Without this reset both destructors would delete the same block. A packed source is emptied
    // as well.
    other.words_ = {0, kPackedTag};
}

BoardBits& BoardBits::operator=(const BoardBits& other) {
    if (this == &other) return *this;
    if (other.Packed()) {
        // The old block has to go before words_ is overwritten, since words_[0] holds the only
        // pointer to it.
        if (!Packed()) delete[] Wide();
        words_ = other.words_;
        return *this;
    }
    // A board that already owns a block reuses it, whatever its size was. If the allocation
    // throws, nothing has been changed yet.
    if (Packed()) words_[0] = reinterpret_cast<uintptr_t>(new uint64_t[4]);
    std::copy_n(other.Wide(), 4, Wide());
    words_[1] = other.words_[1];
    return *this;
}

BoardBits& BoardBits::operator=(BoardBits&& other) noexcept {
    // Self-assignment would otherwise free the block and then reset the board to empty.
    if (this == &other) return *this;
    if (!Packed()) delete[] Wide();
    words_ = other.words_;
    other.words_ = {0, kPackedTag};
    return *this;
}

void BoardBits::SetRow(int r, uint16_t bits) {
    if (Packed()) {
        const int shift = (r % kHalfRows) * kS;
        uint64_t& half = words_[r / kHalfRows];
        // Masking with kRow keeps the guard bit 0, which the full-row carry relies on. Row 7, for
        // example, goes to words_[1] at shift 22; the size byte above bit 55 is not touched.
        half = (half & ~(uint64_t{kRow} << shift)) | (static_cast<uint64_t>(bits & kRow) << shift);
        return;
    }
    uint64_t* rows = Wide();
    const int shift = (r & 3) * 16;
    // The bits are stored unmasked here, so callers must pass none past the board's width. Row 6
    // lands in word 1 at shift 32.
    rows[r >> 2] = (rows[r >> 2] & ~(uint64_t{0xFFFF} << shift)) | (static_cast<uint64_t>(bits) << shift);
}

uint16_t BoardBits::Row(int r) const {
    if (Packed()) return PackedRow(words_[0], words_[1], r);
    return static_cast<uint16_t>(Wide()[r >> 2] >> ((r & 3) * 16));
}

bool BoardBits::Get(int row, int col) const {
    const int n = Size();
    if (row < 0 || col < 0 || row >= n || col >= n) return true;
    return (Row(row) >> col) & 1u;
}

void BoardBits::Set(int row, int col, bool filled) {
    const int n = Size();
    if (row < 0 || col < 0 || row >= n || col >= n) return;
    const uint16_t bit = static_cast<uint16_t>(1u << col);
    SetRow(row, filled ? static_cast<uint16_t>(Row(row) | bit) : static_cast<uint16_t>(Row(row) & ~bit));
}

void BoardBits::ClearAll() {
    if (Packed()) {
        // The tag is written back because words_[1] carries the size along with the cells.
        words_ = {0, kPackedTag};
        return;
    }
    std::fill_n(Wide(), 4, 0);
}

void BoardBits::FillAll() {
    ClearAll();
    for (int r = 0; r < Size(); ++r) SetRow(r, FullRowMask());
}

int BoardBits::FreeCount() const {
    if (Packed()) {
        int n = 0;
        for (int r = 0; r < kN; ++r) n += CountBits16(~Row(r) & kRow);
        return n;
    }
    const int size = Size();
    int n = 0;
    for (int r = 0; r < size; ++r) n += size - CountBits16(Row(r));
    return n;
}

void BoardBits::FreeCounts(std::array<uint8_t, kMaxSize>& rows, std::array<uint8_t, kMaxSize>& cols) const {
    rows.fill(0);
    cols.fill(0);
    for (int r = 0; r < Size(); ++r) {
        const uint16_t free = static_cast<uint16_t>(~Row(r) & FullRowMask());
        rows[r] = static_cast<uint8_t>(CountBits16(free));
        // Each step counts the lowest free column and then removes that bit.
        for (uint32_t bits = free; bits; bits &= bits - 1) ++cols[__builtin_ctz(bits)];
    }
}

bool BoardBits::FitsGeneral(const PieceMask& piece, int anchorRow, int anchorCol) const {
    if (piece.Empty()) return false;
    const long r0 = static_cast<long>(anchorRow) - piece.anchorRow;
    const long c0 = static_cast<long>(anchorCol) - piece.anchorCol;
    // Must come before the loop: it keeps the row indexes on the board and the shift by c0 from
    // being negative.
    if (r0 < 0 || c0 < 0 || r0 > Size() - piece.height || c0 > Size() - piece.width) return false;
    for (int i = 0; i < piece.height; ++i) {
        if (Row(static_cast<int>(r0) + i) & (piece.rows[i] << c0)) return false;
    }
    return true;
}

std::array<uint16_t, BoardBits::kMaxSize> BoardBits::FitMap(const PieceMask& piece) const {
    std::array<uint16_t, kMaxSize> map{};
    const int size = Size();
    if (piece.Empty() || piece.height > size || piece.width > size) return map;
    if (Packed()) {
        U128 acc = OriginFits(words_[0], words_[1], piece);
        // Box origin (R, C) puts the anchor on (R + anchorRow, C + anchorCol); origins stop at
        // row kN - height, so the anchor rows stay on the board.
        for (int r = 0; r + piece.height <= kN; ++r, acc >>= kS) {
            // The lowest eleven bits are the current origin row; the loop's shift by kS brings
            // down the next one.
            const auto bits = static_cast<uint16_t>(static_cast<uint64_t>(acc) & kRow);
            map[r + piece.anchorRow] = static_cast<uint16_t>(bits << piece.anchorCol);
        }
        return map;
    }
    const uint16_t full = FullRowMask();
    // One bit per origin column that keeps the box inside the right edge: size 8 and width 3 give
    // six origins, columns 0 to 5.
    const auto origins = static_cast<uint16_t>((1u << (size - piece.width + 1)) - 1u);
    for (int r = 0; r + piece.height <= size; ++r) {
        uint16_t acc = origins;
        for (int b = 0; b < piece.blockCount && acc; ++b) {
            const auto free = static_cast<uint16_t>(~Row(r + piece.dx[b]) & full);
            // Shifting by the block's column offset lines its cell up with the origin: with an
            // offset of 2, origin 3 survives only if column 5 is free.
            acc = static_cast<uint16_t>(acc & (free >> piece.dy[b]));
        }
        map[r + piece.anchorRow] = static_cast<uint16_t>(acc << piece.anchorCol);
    }
    return map;
}

bool BoardBits::FitsAnywhereGeneral(const PieceMask& piece) const {
    for (uint16_t row : FitMap(piece)) {
        if (row) return true;
    }
    return false;
}

std::optional<BoardCell> BoardBits::FirstFit(const PieceMask& piece) const {
    if (Packed()) {
        const U128 acc = OriginFits(words_[0], words_[1], piece);
        // LowestBit needs a set bit, as counting the trailing zeros of 0 is undefined.
        if (acc == 0) return std::nullopt;
        // Anchors are box origins shifted by a constant, so row-major order carries over.
        const int at = LowestBit(acc);
        // Bit 37, for example, is box origin row 3, column 4, before the anchor offsets are added.
        return BoardCell{at / kS + piece.anchorRow, at % kS + piece.anchorCol};
    }
    const auto map = FitMap(piece);
    for (int r = 0; r < Size(); ++r) {
        if (map[r]) return BoardCell{r, __builtin_ctz(map[r])};
    }
    return std::nullopt;
}

std::vector<BoardCell> BoardBits::AllFits(const PieceMask& piece) const {
    std::vector<BoardCell> out;
    const auto map = FitMap(piece);
    for (int r = 0; r < Size(); ++r) {
        for (uint32_t bits = map[r]; bits; bits &= bits - 1) out.push_back({r, __builtin_ctz(bits)});
    }
    return out;
}

LineSet BoardBits::LinesCompletedByGeneral(const PieceMask& piece, int anchorRow, int anchorCol) const {
    if (!Fits(piece, anchorRow, anchorCol)) return {};
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    const uint16_t full = FullRowMask();
    LineSet done;
    uint16_t cols = full;
    for (int r = 0; r < Size(); ++r) {
        const int i = r - r0;
        const auto blocks =
            i >= 0 && i < piece.height ? static_cast<uint16_t>(piece.rows[i] << c0) : uint16_t{0};
        const auto after = static_cast<uint16_t>(Row(r) | blocks);
        // Rows the piece does not touch count too, since a column is full only if all of its rows
        // are.
        cols = static_cast<uint16_t>(cols & after);
        // Requiring blocks leaves out rows that were already full without the piece; the mask with
        // piece.cols below does the same for columns.
        if (blocks && after == full) done.rows = static_cast<uint16_t>(done.rows | (1u << r));
    }
    done.cols = static_cast<uint16_t>(cols & (piece.cols << c0));
    return done;
}

LineSet BoardBits::FullLines() const {
    if (Packed()) {
        // The size byte in words_[1] disturbs neither test: kGuards masks it off, and FullColumns
        // ANDs it with the top byte of words_[0], which is 0.
        const uint16_t rows = GatherRows(FullRowGuards(words_[0]), FullRowGuards(words_[1]));
        return {rows, static_cast<uint16_t>(FullColumns(words_[0], words_[1]))};
    }
    LineSet lines;
    const uint16_t full = FullRowMask();
    uint16_t cols = full;
    for (int r = 0; r < Size(); ++r) {
        const uint16_t row = Row(r);
        cols = static_cast<uint16_t>(cols & row);
        if (row == full) lines.rows = static_cast<uint16_t>(lines.rows | (1u << r));
    }
    lines.cols = cols;
    return lines;
}

bool BoardBits::PlaceAndFindLinesGeneral(const PieceMask& piece, int anchorRow, int anchorCol,
                                         LineSet& lines) {
    lines = {};
    if (!Fits(piece, anchorRow, anchorCol)) return false;
    // Has to run before the cells are filled, because it tests the fit again and would find the
    // piece blocked by itself.
    lines = LinesCompletedByGeneral(piece, anchorRow, anchorCol);
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    for (int i = 0; i < piece.height; ++i)
        SetRow(r0 + i, static_cast<uint16_t>(Row(r0 + i) | (piece.rows[i] << c0)));
    return true;
}

void BoardBits::ClearLinesGeneral(LineSet lines) {
    const uint16_t full = FullRowMask();
    // The columns that stay: on a board of size 8, clearing column 2 gives 0xFB. Each row is then
    // written once, either as 0 or with the cleared columns removed.
    const auto keep = static_cast<uint16_t>(~lines.cols & full);
    for (int r = 0; r < Size(); ++r)
        SetRow(r, ((lines.rows >> r) & 1u) ? uint16_t{0} : static_cast<uint16_t>(Row(r) & keep));
}

// Null entries are skipped, so a list with no pieces left answers false.
bool BoardBits::AnyFits(const PieceMask* const* pieces, int count) const {
    for (int i = 0; i < count; ++i) {
        if (pieces[i] && FitsAnywhere(*pieces[i])) return true;
    }
    return false;
}

bool BoardBits::operator==(const BoardBits& other) const {
    // Sizes are compared first because words_[0] means cells in one layout and an address in the
    // other.
    if (words_[1] >> kSizeShift != other.words_[1] >> kSizeShift) return false;
    if (Packed()) return words_ == other.words_;
    // Compares the rows, not the pointers. Bits past the board's edge are included, so they must
    // stay 0 for equal boards to match.
    return std::equal(Wide(), Wide() + 4, other.Wide());
}
