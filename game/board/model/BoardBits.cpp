#include "game/board/model/BoardBits.h"

#include <string>

#include "engine/base/Log.h"
#include "game/foundation/model/GameConst.h"

namespace {

int ClampSize(int size) {
    if (size >= 1 && size <= BoardBits::kMaxSize) return size;
    engine::Log::Error("BoardBits: board size " + std::to_string(size) + " is outside 1.." +
                       std::to_string(BoardBits::kMaxSize) + ", using " +
                       std::to_string(size < 1 ? 1 : BoardBits::kMaxSize));
    return size < 1 ? 1 : BoardBits::kMaxSize;
}

// ---- The packed 10 x 10 layout -------------------------------------------------------------
// Eleven bits a row: ten cells and a guard bit that is always 0, so a full row carries into its
// guard when one is added at its start. Rows 0..4 live in words_[0] and rows 5..9 in words_[1]
// (bit 11 * (r % 5) + c), so the line tests run on plain 64-bit words. Scans that shift whole
// pieces across the board join the halves into one 128-bit number, row r at bit 11 * r.

__extension__ typedef unsigned __int128 U128;

constexpr int kN = BoardBits::kFastSize;
constexpr int kS = PieceMask::kPackedStride;
constexpr int kHalfRows = kN / 2;
constexpr int kHalfBits = kHalfRows * kS;  // 55
static_assert(kS == kN + 1 && kN % 2 == 0 && kHalfBits <= 64 && kS * kN <= 128,
              "the packed board must fit two words");

constexpr uint64_t MakeHalfStarts() {
    uint64_t m = 0;
    for (int r = 0; r < kHalfRows; ++r) m |= uint64_t{1} << (r * kS);
    return m;
}
constexpr uint64_t kStarts = MakeHalfStarts();  // bit 11 * r of a half
constexpr uint64_t kGuards = kStarts << kN;     // bit 11 * r + 10
constexpr uint64_t kCells = kGuards - kStarts;  // the ten cells of every row of a half
constexpr uint64_t kHalf = (uint64_t{1} << kHalfBits) - 1;
constexpr uint16_t kRow = (1u << kN) - 1u;

constexpr U128 Join(uint64_t top, uint64_t bottom) {
    return static_cast<U128>(top) | static_cast<U128>(bottom) << kHalfBits;
}
constexpr U128 kAllCells = Join(kCells, kCells);
constexpr U128 kAllStarts = Join(kStarts, kStarts);

// Per piece width: the box origins that leave the piece inside the right edge. Origins too low
// need no mask: the free cells run out below the last row.
constexpr std::array<U128, 17> MakeOrigins() {
    std::array<U128, 17> t{};
    for (int w = 1; w <= kN; ++w) t[w] = kAllStarts * ((U128{1} << (kN - w + 1)) - 1);
    return t;
}
constexpr std::array<U128, 17> kOrigins = MakeOrigins();

inline U128 PieceBits(const PieceMask& p) {
    return static_cast<U128>(p.packed[0]) | static_cast<U128>(p.packed[1]) << 64;
}

// Row starts of a half (bits 11 * r) gathered into bits r. The multiplier sends bit 11 * r to
// bit 59 + r; every other product lands on a bit of its own outside 59..63, so nothing carries
// into the window.
inline uint16_t GatherRows(uint64_t starts) {
    constexpr uint64_t kMagic = (uint64_t{1} << 59) | (uint64_t{1} << 49) | (uint64_t{1} << 39) |
                                (uint64_t{1} << 29) | (uint64_t{1} << 19);
    return static_cast<uint16_t>((starts * kMagic) >> 59);
}

// Bit r (r < 5) set = row r of the half is scattered to bit 11 * r; see GatherRows.
inline uint64_t ScatterRows(uint32_t rows) {
    uint64_t out = 0;
    for (int r = 0; r < kHalfRows; ++r) out |= static_cast<uint64_t>((rows >> r) & 1u) << (r * kS);
    return out;
}

// The full rows of a half, as guard bits.
inline uint64_t FullRowGuards(uint64_t half) {
    return (half + kStarts) & kGuards;
}

// Bit c = column c is set in all five rows of the half.
inline uint16_t FullColumns(uint64_t half) {
    const uint64_t two = half & (half >> kS);
    const uint64_t four = two & (two >> (2 * kS));
    return static_cast<uint16_t>(four & (half >> (4 * kS)) & kRow);
}

// Every cell of the rows whose guard bit is set.
inline uint64_t RowCells(uint64_t guards) {
    return guards - (guards >> kN);
}

// The piece moved to its anchor, as one 128-bit number; false when a block would leave the board.
inline bool AtAnchor(const PieceMask& p, int anchorRow, int anchorCol, U128& mask, int& c0) {
    const long r0 = static_cast<long>(anchorRow) - p.anchorRow;
    const long col0 = static_cast<long>(anchorCol) - p.anchorCol;
    const bool inside =
        p.blockCount != 0 && r0 >= 0 && col0 >= 0 && r0 <= kN - p.height && col0 <= kN - p.width;
    // Shift by 0 when outside, so the shift stays in range without a branch.
    const int shift = inside ? static_cast<int>(r0 * kS + col0) : 0;
    mask = (PieceBits(p) << shift) & -static_cast<U128>(inside);
    c0 = inside ? static_cast<int>(col0) : 0;
    return inside;
}

// Bit 11 * R + C = the piece fits with its box origin on (R, C).
inline U128 OriginFits(U128 filled, const PieceMask& p) {
    if (p.blockCount == 0) return 0;
    const U128 free = ~filled & kAllCells;
    U128 acc = kOrigins[p.width];
    for (int b = 0; b < p.blockCount; ++b) acc &= free >> (p.dx[b] * kS + p.dy[b]);
    return acc;
}

inline int LowestBit(U128 v) {
    const uint64_t low = static_cast<uint64_t>(v);
    return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(v >> 64));
}

// One placement on the packed board: the board halves after placing, the piece's columns, and the
// rows and columns it completes. `fits` false leaves everything as it was and completes nothing.
struct PackedMove {
    uint64_t top = 0, bottom = 0;
    uint64_t rowGuardsTop = 0, rowGuardsBottom = 0;
    uint16_t cols = 0;
    bool fits = false;
};

inline PackedMove Move(uint64_t top, uint64_t bottom, const PieceMask& p, int anchorRow, int anchorCol) {
    U128 mask;
    int c0;
    const bool inside = AtAnchor(p, anchorRow, anchorCol, mask, c0);
    const uint64_t maskTop = static_cast<uint64_t>(mask) & kHalf;
    const uint64_t maskBottom = static_cast<uint64_t>(mask >> kHalfBits);
    PackedMove m;
    m.fits = inside && ((top & maskTop) | (bottom & maskBottom)) == 0;
    if (!m.fits) {
        m.top = top;
        m.bottom = bottom;
        return m;
    }
    m.top = top | maskTop;
    m.bottom = bottom | maskBottom;
    // A full row counts when it holds a block: the piece's rows carry into their guards when the
    // ten cells' worth of ones is added to them.
    m.rowGuardsTop = FullRowGuards(m.top) & (maskTop + kCells);
    m.rowGuardsBottom = FullRowGuards(m.bottom) & (maskBottom + kCells);
    m.cols = static_cast<uint16_t>(FullColumns(m.top) & FullColumns(m.bottom) & (p.cols << c0));
    return m;
}

inline LineSet Lines(const PackedMove& m) {
    return {static_cast<uint16_t>(GatherRows(m.rowGuardsTop >> kN) | GatherRows(m.rowGuardsBottom >> kN)
                                                                         << kHalfRows),
            m.cols};
}

}  // namespace

BoardBits::BoardBits() : BoardBits(GameConst::boardSize) {}

BoardBits::BoardBits(int size) : size_(ClampSize(size)) {}

void BoardBits::SetRow(int r, uint16_t bits) {
    if (Packed()) {
        const int shift = (r % kHalfRows) * kS;
        uint64_t& half = words_[r / kHalfRows];
        half = (half & ~(uint64_t{kRow} << shift)) | (static_cast<uint64_t>(bits & kRow) << shift);
        return;
    }
    const int shift = (r & 3) * 16;
    words_[r >> 2] = (words_[r >> 2] & ~(uint64_t{0xFFFF} << shift)) | (static_cast<uint64_t>(bits) << shift);
}

uint16_t BoardBits::Row(int r) const {
    if (Packed()) return static_cast<uint16_t>((words_[r / kHalfRows] >> ((r % kHalfRows) * kS)) & kRow);
    return static_cast<uint16_t>(words_[r >> 2] >> ((r & 3) * 16));
}

bool BoardBits::Get(int row, int col) const {
    if (row < 0 || col < 0 || row >= size_ || col >= size_) return true;
    return (Row(row) >> col) & 1u;
}

void BoardBits::Set(int row, int col, bool filled) {
    if (row < 0 || col < 0 || row >= size_ || col >= size_) return;
    const uint16_t bit = static_cast<uint16_t>(1u << col);
    SetRow(row, filled ? static_cast<uint16_t>(Row(row) | bit) : static_cast<uint16_t>(Row(row) & ~bit));
}

void BoardBits::ClearAll() {
    words_.fill(0);
}

void BoardBits::FillAll() {
    words_.fill(0);
    for (int r = 0; r < size_; ++r) SetRow(r, FullRowMask());
}

int BoardBits::FreeCount() const {
    if (Packed()) {
        return __builtin_popcountll(~words_[0] & kCells) + __builtin_popcountll(~words_[1] & kCells);
    }
    int n = 0;
    for (int r = 0; r < size_; ++r) n += size_ - __builtin_popcount(Row(r));
    return n;
}

uint16_t BoardBits::RowBits(int row) const {
    if (row < 0 || row >= size_) return FullRowMask();
    return Row(row);
}

void BoardBits::FreeCounts(std::array<uint8_t, kMaxSize>& rows, std::array<uint8_t, kMaxSize>& cols) const {
    rows.fill(0);
    cols.fill(0);
    for (int r = 0; r < size_; ++r) {
        const uint16_t free = static_cast<uint16_t>(~Row(r) & FullRowMask());
        rows[r] = static_cast<uint8_t>(__builtin_popcount(free));
        for (uint32_t bits = free; bits; bits &= bits - 1) ++cols[__builtin_ctz(bits)];
    }
}

bool BoardBits::Fits(const PieceMask& piece, int anchorRow, int anchorCol) const {
    if (Packed()) {
        U128 mask;
        int c0;
        const bool inside = AtAnchor(piece, anchorRow, anchorCol, mask, c0);
        return inside && (Join(words_[0], words_[1]) & mask) == 0;
    }
    if (piece.Empty()) return false;
    const long r0 = static_cast<long>(anchorRow) - piece.anchorRow;
    const long c0 = static_cast<long>(anchorCol) - piece.anchorCol;
    if (r0 < 0 || c0 < 0 || r0 > size_ - piece.height || c0 > size_ - piece.width) return false;
    for (int i = 0; i < piece.height; ++i) {
        if (Row(static_cast<int>(r0) + i) & (piece.rows[i] << c0)) return false;
    }
    return true;
}

std::array<uint16_t, BoardBits::kMaxSize> BoardBits::FitMap(const PieceMask& piece) const {
    std::array<uint16_t, kMaxSize> map{};
    if (piece.Empty() || piece.height > size_ || piece.width > size_) return map;
    if (Packed()) {
        const U128 acc = OriginFits(Join(words_[0], words_[1]), piece);
        // Box origin (R, C) puts the anchor on (R + anchorRow, C + anchorCol); origins stop at
        // row kN - height, so the anchor rows stay on the board.
        for (int r = 0; r + piece.height <= kN; ++r) {
            const auto bits = static_cast<uint16_t>(static_cast<uint64_t>(acc >> (r * kS)) & kRow);
            map[r + piece.anchorRow] = static_cast<uint16_t>(bits << piece.anchorCol);
        }
        return map;
    }
    const uint16_t full = FullRowMask();
    const auto origins = static_cast<uint16_t>((1u << (size_ - piece.width + 1)) - 1u);
    for (int r = 0; r + piece.height <= size_; ++r) {
        uint16_t acc = origins;
        for (int b = 0; b < piece.blockCount && acc; ++b) {
            const auto free = static_cast<uint16_t>(~Row(r + piece.dx[b]) & full);
            acc = static_cast<uint16_t>(acc & (free >> piece.dy[b]));
        }
        map[r + piece.anchorRow] = static_cast<uint16_t>(acc << piece.anchorCol);
    }
    return map;
}

bool BoardBits::FitsAnywhere(const PieceMask& piece) const {
    if (Packed()) return OriginFits(Join(words_[0], words_[1]), piece) != 0;
    for (uint16_t row : FitMap(piece)) {
        if (row) return true;
    }
    return false;
}

std::optional<BoardCell> BoardBits::FirstFit(const PieceMask& piece) const {
    if (Packed()) {
        const U128 acc = OriginFits(Join(words_[0], words_[1]), piece);
        if (acc == 0) return std::nullopt;
        // Anchors are box origins shifted by a constant, so row-major order carries over.
        const int at = LowestBit(acc);
        return BoardCell{at / kS + piece.anchorRow, at % kS + piece.anchorCol};
    }
    const auto map = FitMap(piece);
    for (int r = 0; r < size_; ++r) {
        if (map[r]) return BoardCell{r, __builtin_ctz(map[r])};
    }
    return std::nullopt;
}

std::vector<BoardCell> BoardBits::AllFits(const PieceMask& piece) const {
    std::vector<BoardCell> out;
    const auto map = FitMap(piece);
    for (int r = 0; r < size_; ++r) {
        for (uint32_t bits = map[r]; bits; bits &= bits - 1) out.push_back({r, __builtin_ctz(bits)});
    }
    return out;
}

LineSet BoardBits::LinesCompletedBy(const PieceMask& piece, int anchorRow, int anchorCol) const {
    if (Packed()) return Lines(Move(words_[0], words_[1], piece, anchorRow, anchorCol));
    if (!Fits(piece, anchorRow, anchorCol)) return {};
    BoardBits copy = *this;
    copy.Place(piece, anchorRow, anchorCol);
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    uint16_t touchedRows = 0;
    for (int i = 0; i < piece.height; ++i) {
        if (piece.rows[i]) touchedRows = static_cast<uint16_t>(touchedRows | (1u << (r0 + i)));
    }
    const LineSet full = copy.FullLines();
    return {static_cast<uint16_t>(full.rows & touchedRows),
            static_cast<uint16_t>(full.cols & (piece.cols << c0))};
}

LineSet BoardBits::FullLines() const {
    if (Packed()) {
        const auto rows = GatherRows(FullRowGuards(words_[0]) >> kN) |
                          GatherRows(FullRowGuards(words_[1]) >> kN) << kHalfRows;
        return {static_cast<uint16_t>(rows),
                static_cast<uint16_t>(FullColumns(words_[0]) & FullColumns(words_[1]))};
    }
    LineSet lines;
    const uint16_t full = FullRowMask();
    uint16_t cols = full;
    for (int r = 0; r < size_; ++r) {
        const uint16_t row = Row(r);
        cols = static_cast<uint16_t>(cols & row);
        if (row == full) lines.rows = static_cast<uint16_t>(lines.rows | (1u << r));
    }
    lines.cols = cols;
    return lines;
}

bool BoardBits::Place(const PieceMask& piece, int anchorRow, int anchorCol) {
    if (Packed()) {
        const PackedMove m = Move(words_[0], words_[1], piece, anchorRow, anchorCol);
        words_[0] = m.top;
        words_[1] = m.bottom;
        return m.fits;
    }
    if (!Fits(piece, anchorRow, anchorCol)) return false;
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    for (int i = 0; i < piece.height; ++i)
        SetRow(r0 + i, static_cast<uint16_t>(Row(r0 + i) | (piece.rows[i] << c0)));
    return true;
}

void BoardBits::ClearLines(LineSet lines) {
    const uint16_t full = FullRowMask();
    if (Packed()) {
        const uint64_t cols = kStarts * (lines.cols & kRow);
        const uint64_t top = ScatterRows(lines.rows & 0x1Fu) << kN;
        const uint64_t bottom = ScatterRows((lines.rows >> kHalfRows) & 0x1Fu) << kN;
        words_[0] &= ~(RowCells(top) | cols);
        words_[1] &= ~(RowCells(bottom) | cols);
        return;
    }
    const auto keep = static_cast<uint16_t>(~lines.cols & full);
    for (int r = 0; r < size_; ++r)
        SetRow(r, ((lines.rows >> r) & 1u) ? uint16_t{0} : static_cast<uint16_t>(Row(r) & keep));
}

LineSet BoardBits::PlaceAndClear(const PieceMask& piece, int anchorRow, int anchorCol) {
    if (Packed()) {
        // Nothing branches on the board past the fit: a piece that does not fit leaves the halves
        // as they were and completes nothing, so the clear below changes nothing.
        const PackedMove m = Move(words_[0], words_[1], piece, anchorRow, anchorCol);
        const uint64_t cols = kStarts * m.cols;
        words_[0] = m.top & ~(RowCells(m.rowGuardsTop) | cols);
        words_[1] = m.bottom & ~(RowCells(m.rowGuardsBottom) | cols);
        return Lines(m);
    }
    const LineSet done = LinesCompletedBy(piece, anchorRow, anchorCol);
    if (!Place(piece, anchorRow, anchorCol)) return {};
    if (!done.Empty()) ClearLines(done);
    return done;
}

bool BoardBits::AnyFits(const PieceMask* const* pieces, int count) const {
    for (int i = 0; i < count; ++i) {
        if (pieces[i] && FitsAnywhere(*pieces[i])) return true;
    }
    return false;
}

bool BoardBits::operator==(const BoardBits& other) const {
    return size_ == other.size_ && words_ == other.words_;
}
