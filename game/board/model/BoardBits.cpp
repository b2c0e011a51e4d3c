#include "game/board/model/BoardBits.h"

#include <cstring>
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

// Box-origin fit bits: bit C of acc[R] = every block lands on an empty cell when the piece's
// bounding box starts at (R, C). Rows and columns past the board hold no free bits, so pieces
// hanging over an edge drop out without bounds checks. All sixteen rows go through at once as
// one vector, two or three instructions per block.
typedef uint16_t RowVector __attribute__((vector_size(32)));

// Passed out by reference: a 32-byte vector in a return value would tie the ABI to AVX.
inline void BoxFitVector(const std::array<uint16_t, 32>& free, const PieceMask& piece, RowVector& acc) {
    std::memcpy(&acc, free.data() + piece.dx[0], sizeof acc);
    acc >>= piece.dy[0];
    for (int b = 1; b < piece.blockCount; ++b) {
        RowVector rows;
        std::memcpy(&rows, free.data() + piece.dx[b], sizeof rows);
        acc &= rows >> piece.dy[b];
    }
}

inline void BoxFits(const std::array<uint16_t, 32>& free, const PieceMask& piece, uint16_t (&acc)[16]) {
    RowVector v;
    BoxFitVector(free, piece, v);
    std::memcpy(acc, &v, sizeof acc);
}

}  // namespace

BoardBits::BoardBits() : BoardBits(GameConst::boardSize) {}

BoardBits::BoardBits(int size) : size_(ClampSize(size)) {
    ClearAll();
}

bool BoardBits::Get(int row, int col) const {
    if (row < 0 || col < 0 || row >= size_ || col >= size_) return true;
    return ((free_[row] >> col) & 1u) == 0;
}

void BoardBits::Set(int row, int col, bool filled) {
    if (row < 0 || col < 0 || row >= size_ || col >= size_) return;
    const uint16_t bit = static_cast<uint16_t>(1u << col);
    free_[row] = filled ? static_cast<uint16_t>(free_[row] & ~bit) : static_cast<uint16_t>(free_[row] | bit);
}

void BoardBits::ClearAll() {
    free_.fill(0);
    for (int r = 0; r < size_; ++r) free_[r] = FullRowMask();
}

void BoardBits::FillAll() {
    free_.fill(0);
}

int BoardBits::FreeCount() const {
    int n = 0;
    for (int r = 0; r < size_; ++r) n += __builtin_popcount(free_[r]);
    return n;
}

uint16_t BoardBits::RowBits(int row) const {
    if (row < 0 || row >= size_) return FullRowMask();
    return static_cast<uint16_t>(~free_[row] & FullRowMask());
}

bool BoardBits::Fits(const PieceMask& piece, int anchorRow, int anchorCol) const {
    if (piece.Empty()) return false;
    if (anchorRow < 0 || anchorCol < 0 || anchorRow >= size_ || anchorCol >= size_) return false;
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    if (r0 < 0 || c0 < 0) return false;
    for (int i = 0; i < piece.height; ++i) {
        const uint32_t want = static_cast<uint32_t>(piece.rows[i]) << c0;
        if (want & ~static_cast<uint32_t>(free_[r0 + i])) return false;
    }
    return true;
}

bool BoardBits::FitsAnywhere(const PieceMask& piece) const {
    if (piece.Empty()) return false;
    RowVector v;
    BoxFitVector(free_, piece, v);
    uint64_t words[4];
    std::memcpy(words, &v, sizeof words);
    return (words[0] | words[1] | words[2] | words[3]) != 0;
}

std::array<uint16_t, BoardBits::kMaxSize> BoardBits::FitMap(const PieceMask& piece) const {
    std::array<uint16_t, kMaxSize> map{};
    if (piece.Empty()) return map;
    uint16_t acc[16];
    BoxFits(free_, piece, acc);
    // Box origin (R, C) puts the anchor on (R + anchorRow, C + anchorCol).
    for (int r = 0; r + piece.anchorRow < kMaxSize; ++r) {
        map[r + piece.anchorRow] = static_cast<uint16_t>(acc[r] << piece.anchorCol);
    }
    return map;
}

std::optional<BoardCell> BoardBits::FirstFit(const PieceMask& piece) const {
    if (piece.Empty()) return std::nullopt;
    uint16_t acc[16];
    BoxFits(free_, piece, acc);
    // Anchors are box origins shifted by a constant, so row-major order carries over.
    for (int r = 0; r < 16; ++r) {
        if (acc[r]) return BoardCell{r + piece.anchorRow, __builtin_ctz(acc[r]) + piece.anchorCol};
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
    if (!Fits(piece, anchorRow, anchorCol)) return {};
    BoardBits copy = *this;
    copy.Place(piece, anchorRow, anchorCol);
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    uint16_t touchedCols = 0;
    for (int i = 0; i < piece.height; ++i) touchedCols = static_cast<uint16_t>(touchedCols | piece.rows[i]);
    touchedCols = static_cast<uint16_t>(touchedCols << c0);
    const uint16_t touchedRows = static_cast<uint16_t>(((1u << piece.height) - 1u) << r0);
    LineSet full = copy.FullLines();
    return {static_cast<uint16_t>(full.rows & touchedRows), static_cast<uint16_t>(full.cols & touchedCols)};
}

LineSet BoardBits::FullLines() const {
    LineSet lines;
    uint16_t anyFree = 0;
    for (int r = 0; r < size_; ++r) {
        anyFree = static_cast<uint16_t>(anyFree | free_[r]);
        if (free_[r] == 0) lines.rows = static_cast<uint16_t>(lines.rows | (1u << r));
    }
    lines.cols = static_cast<uint16_t>(~anyFree & FullRowMask());
    return lines;
}

bool BoardBits::Place(const PieceMask& piece, int anchorRow, int anchorCol) {
    if (!Fits(piece, anchorRow, anchorCol)) return false;
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    for (int i = 0; i < piece.height; ++i) {
        free_[r0 + i] = static_cast<uint16_t>(free_[r0 + i] & ~(piece.rows[i] << c0));
    }
    return true;
}

void BoardBits::ClearLines(LineSet lines) {
    const uint16_t full = FullRowMask();
    const uint16_t cols = static_cast<uint16_t>(lines.cols & full);
    for (int r = 0; r < size_; ++r) {
        free_[r] = ((lines.rows >> r) & 1u) ? full : static_cast<uint16_t>(free_[r] | cols);
    }
}

LineSet BoardBits::PlaceAndClear(const PieceMask& piece, int anchorRow, int anchorCol) {
    if (!Fits(piece, anchorRow, anchorCol)) return {};
    const int r0 = anchorRow - piece.anchorRow;
    const int c0 = anchorCol - piece.anchorCol;
    uint16_t touchedCols = 0;
    for (int i = 0; i < piece.height; ++i) {
        free_[r0 + i] = static_cast<uint16_t>(free_[r0 + i] & ~(piece.rows[i] << c0));
        touchedCols = static_cast<uint16_t>(touchedCols | piece.rows[i]);
    }
    touchedCols = static_cast<uint16_t>(touchedCols << c0);
    const uint16_t touchedRows = static_cast<uint16_t>(((1u << piece.height) - 1u) << r0);
    LineSet full = FullLines();
    LineSet done{static_cast<uint16_t>(full.rows & touchedRows),
                 static_cast<uint16_t>(full.cols & touchedCols)};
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
    return size_ == other.size_ && free_ == other.free_;
}
