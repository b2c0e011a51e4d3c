// Occupancy of the square board as one bit per cell, for the fit test, the drop preview's line
// test and the analysis boards of the difficulty rules. Up to 16 x 16 cells.
//
// The game's 10 x 10 board (kFastSize) is packed into two 64-bit words, eleven bits a row: ten
// cells and a guard bit that always reads empty. A piece is a mask shifted to its place, so a fit
// is an AND, and adding one to every row start carries into the guard bit of exactly the rows
// that are full. The board is those two words and nothing else (16 bytes, four to a cache
// line): its size sits in the top byte of the second word, above the bits any row uses. Other
// sizes keep one 16-bit word a row in a block of their own on the heap and loop over rows.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/model/BoardBitsPacked.h"
#include "game/foundation/model/ShapeData.h"

struct BoardCell {
    int row = 0;
    int col = 0;
    bool operator==(const BoardCell&) const = default;
};

// Set bits of a 16-bit word, by bytes from a table: the build targets every x86-64, where the
// compiler's popcount is a library call.
inline constexpr std::array<uint8_t, 256> kByteBits = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 1; i < 256; ++i) t[i] = static_cast<uint8_t>((i & 1) + t[i >> 1]);
    return t;
}();
constexpr int CountBits16(uint32_t x) {
    return kByteBits[x & 0xFFu] + kByteBits[(x >> 8) & 0xFFu];
}
// The same for up to ten bits (a line set of the game's board) in one look-up.
inline constexpr std::array<uint8_t, 1024> kTenBits = [] {
    std::array<uint8_t, 1024> t{};
    for (int i = 1; i < 1024; ++i) t[i] = static_cast<uint8_t>((i & 1) + t[i >> 1]);
    return t;
}();

// A set of rows and columns: bit r of rows, bit c of cols.
struct LineSet {
    uint16_t rows = 0;
    uint16_t cols = 0;

    int RowCount() const { return CountBits16(rows); }
    int ColCount() const { return CountBits16(cols); }
    int Count() const {
        if (((rows | cols) >> 10) == 0) return kTenBits[rows] + kTenBits[cols];
        return CountBits16(rows) + CountBits16(cols);
    }
    bool Empty() const { return rows == 0 && cols == 0; }
    bool HasRow(int r) const { return r >= 0 && r < 16 && ((rows >> r) & 1u); }
    bool HasCol(int c) const { return c >= 0 && c < 16 && ((cols >> c) & 1u); }
    bool operator==(const LineSet&) const = default;
};

class BoardBits {
public:
    static constexpr int kMaxSize = 16;
    // The size that gets the packed layout (the game's board).
    static constexpr int kFastSize = PieceMask::kPackedSize;

    // size defaults to GameConst::boardSize; a size outside 1..16 is logged and clamped.
    BoardBits();
    explicit BoardBits(int size);
    // A copy of the game's board is its two words; only other sizes copy their rows.
    BoardBits(const BoardBits& other) : words_(other.words_) {
        if (!Packed()) CopyWide(other);
    }
    BoardBits(BoardBits&& other) noexcept;
    BoardBits& operator=(const BoardBits& other);
    BoardBits& operator=(BoardBits&& other) noexcept;
    ~BoardBits() {
        if (!Packed()) FreeWide();
    }

    int Size() const { return static_cast<int>(words_[1] >> kSizeShift); }

    // Cells outside the board read as filled, so nothing ever fits there.
    bool Get(int row, int col) const;
    // Ignored outside the board.
    void Set(int row, int col, bool filled);
    void ClearAll();
    void FillAll();
    int FreeCount() const;
    int FilledCount() const { return Size() * Size() - FreeCount(); }
    bool IsEmpty() const { return FreeCount() == Size() * Size(); }

    // Bit c set = column c of that row is filled.
    uint16_t RowBits(int row) const {
        uint64_t first, second;
        Load(first, second);
        if (row < 0 || row >= static_cast<int>(second >> kSizeShift)) return FullRowMask();
        if (PackedTag(second)) return board_bits_packed::PackedRow(first, second, row);
        return Row(row);
    }
    // Number of empty cells of each row and each column (entries past Size() are 0).
    void FreeCounts(std::array<uint8_t, kMaxSize>& rows, std::array<uint8_t, kMaxSize>& cols) const;

    // The piece fits with its first block on (anchorRow, anchorCol): every block lands inside the
    // board on an empty cell.
    bool Fits(const PieceMask& piece, int anchorRow, int anchorCol) const;
    bool Fits(const ShapeData& piece, int anchorRow, int anchorCol) const {
        return Fits(piece.mask, anchorRow, anchorCol);
    }
    bool FitsAnywhere(const PieceMask& piece) const;
    bool FitsAnywhere(const ShapeData& piece) const { return FitsAnywhere(piece.mask); }
    // The first anchor cell, row by row and column by column, where the piece fits.
    std::optional<BoardCell> FirstFit(const PieceMask& piece) const;
    std::optional<BoardCell> FirstFit(const ShapeData& piece) const { return FirstFit(piece.mask); }
    // Every anchor cell where the piece fits, row-major.
    std::vector<BoardCell> AllFits(const PieceMask& piece) const;
    std::vector<BoardCell> AllFits(const ShapeData& piece) const { return AllFits(piece.mask); }
    // Per anchor row, bit c set = the piece fits with its anchor on (row, c). Rows past Size() are 0.
    std::array<uint16_t, kMaxSize> FitMap(const PieceMask& piece) const;

    // The rows and columns holding a block of the piece that would be full after placing it there
    // (the board is not changed). Empty when the piece does not fit.
    LineSet LinesCompletedBy(const PieceMask& piece, int anchorRow, int anchorCol) const;
    LineSet LinesCompletedBy(const ShapeData& piece, int anchorRow, int anchorCol) const {
        return LinesCompletedBy(piece.mask, anchorRow, anchorCol);
    }
    // Every full row and column of the board as it stands.
    LineSet FullLines() const;

    // The move's kernel, the one every placement below runs: fills the piece's cells and
    // answers the rows and columns holding a block of it that are now full. They stay filled
    // (the board's model clears them cell by cell, since a guarded gem survives its line).
    // False (nothing changed, `lines` empty) when the piece does not fit.
    bool PlaceAndFindLines(const PieceMask& piece, int anchorRow, int anchorCol, LineSet& lines);

    // Fills the piece's cells; false (board unchanged) when it does not fit.
    bool Place(const PieceMask& piece, int anchorRow, int anchorCol) {
        LineSet lines;
        return PlaceAndFindLines(piece, anchorRow, anchorCol, lines);
    }
    bool Place(const ShapeData& piece, int anchorRow, int anchorCol) {
        return Place(piece.mask, anchorRow, anchorCol);
    }
    // Empties every cell of the given rows and columns.
    void ClearLines(LineSet lines);
    // Place, then empty the rows and columns the piece completed; returns them (empty when the
    // piece did not fit, in which case the board is unchanged).
    LineSet PlaceAndClear(const PieceMask& piece, int anchorRow, int anchorCol);
    LineSet PlaceAndClear(const ShapeData& piece, int anchorRow, int anchorCol) {
        return PlaceAndClear(piece.mask, anchorRow, anchorCol);
    }

    // True when at least one of the pieces fits somewhere.
    bool AnyFits(const PieceMask* const* pieces, int count) const;

    bool operator==(const BoardBits& other) const;

private:
    // The size's place in words_[1]: above the 55 bits of the packed board's lower rows.
    static constexpr int kSizeShift = 56;
    static constexpr uint64_t kSizeBits = ~uint64_t{0} << kSizeShift;
    static constexpr uint64_t kPackedTag = static_cast<uint64_t>(kFastSize) << kSizeShift;
    bool Packed() const { return (words_[1] & kSizeBits) == kPackedTag; }
    static bool PackedTag(uint64_t second) { return (second & kSizeBits) == kPackedTag; }
    // Both words in one load, for the move and its clearing. A board is written whole (a copy,
    // or the move's two words stored together as one 16-byte store); reading its second word
    // alone right after waits for that store to reach the cache. The fit scans read boards that
    // have long been written and take two plain loads.
    void Load(uint64_t& first, uint64_t& second) const {
#if defined(__SSE2__)
        const __m128i both = _mm_load_si128(reinterpret_cast<const __m128i*>(words_.data()));
        first = static_cast<uint64_t>(_mm_cvtsi128_si64(both));
        second = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(both, both)));
#else
        first = words_[0];
        second = words_[1];
#endif
    }
    // Both words in one store, so that Load() after it reads what one store wrote.
    void StoreWords(uint64_t first, uint64_t second) {
#if defined(__SSE2__)
        _mm_store_si128(reinterpret_cast<__m128i*>(words_.data()),
                        _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first)));
#else
        words_[0] = first;
        words_[1] = second;
#endif
    }
    // The rows of a board of another size: four words, row r in the 16-bit lane r % 4 of word r / 4.
    uint64_t* Wide() const {
        return reinterpret_cast<uint64_t*>(static_cast<uintptr_t>(words_[0]));
    }
    // The row-by-row versions, for every size but kFastSize.
    bool FitsGeneral(const PieceMask& piece, int anchorRow, int anchorCol) const;
    bool FitsAnywhereGeneral(const PieceMask& piece) const;
    LineSet LinesCompletedByGeneral(const PieceMask& piece, int anchorRow, int anchorCol) const;
    bool PlaceAndFindLinesGeneral(const PieceMask& piece, int anchorRow, int anchorCol, LineSet& lines);
    void ClearLinesGeneral(LineSet lines);
    void CopyWide(const BoardBits& other);
    void FreeWide();
    static LineSet PackedLines(const board_bits_packed::PackedMove& m) {
        return {board_bits_packed::GatherRows(m.rowGuardsTop, m.rowGuardsBottom), m.cols};
    }
    uint16_t FullRowMask() const {
        return static_cast<uint16_t>((1u << Size()) - 1u);
    }
    // Filled bits of row r (0 <= r < Size()).
    uint16_t Row(int r) const;
    void SetRow(int r, uint16_t bits);

    // Set = filled. Packed layout (size kFastSize): rows 0..4 in words_[0], rows 5..9 in
    // words_[1], row r at bit 11 * (r % 5) with a guard bit after its ten cells; unused bits are
    // always 0, so packed boards compare word by word. Any other size: words_[0] points at the
    // rows (see Wide()). Either way the size is the top byte of words_[1].
    alignas(16) std::array<uint64_t, 2> words_{};
};

// The game's board takes the packed path inline: these run on every drag event and move.

inline bool BoardBits::Fits(const PieceMask& piece, int anchorRow, int anchorCol) const {
    if (!Packed()) return FitsGeneral(piece, anchorRow, anchorCol);
    uint64_t top, bottom;
    int c0;
    const bool inside = board_bits_packed::AtAnchor(piece, anchorRow, anchorCol, top, bottom, c0);
    return inside && ((words_[0] & top) | (words_[1] & bottom)) == 0;
}

inline bool BoardBits::FitsAnywhere(const PieceMask& piece) const {
    if (!Packed()) return FitsAnywhereGeneral(piece);
    return board_bits_packed::AnyOriginFits(words_[0], words_[1], piece);
}

inline LineSet BoardBits::LinesCompletedBy(const PieceMask& piece, int anchorRow, int anchorCol) const {
    uint64_t first, second;
    Load(first, second);
    if (!PackedTag(second)) return LinesCompletedByGeneral(piece, anchorRow, anchorCol);
    return PackedLines(board_bits_packed::Move(first, second, piece, anchorRow, anchorCol));
}

inline bool BoardBits::PlaceAndFindLines(const PieceMask& piece, int anchorRow, int anchorCol,
                                         LineSet& lines) {
    uint64_t first, second;
    Load(first, second);
    if (!PackedTag(second)) return PlaceAndFindLinesGeneral(piece, anchorRow, anchorCol, lines);
    const auto m = board_bits_packed::Move(first, second, piece, anchorRow, anchorCol);
    StoreWords(m.top, m.bottom);
    lines = PackedLines(m);
    return m.fits;
}

inline void BoardBits::ClearLines(LineSet lines) {
    uint64_t first, second;
    Load(first, second);
    if (!PackedTag(second)) return ClearLinesGeneral(lines);
    using namespace board_bits_packed;
    board_bits_packed::ClearLines(first, second, ScatterRows(lines.rows) << kN,
                                  ScatterRows(lines.rows >> kHalfRows) << kN, lines.cols);
    StoreWords(first, second);
}

inline LineSet BoardBits::PlaceAndClear(const PieceMask& piece, int anchorRow, int anchorCol) {
    if (!Packed()) {
        LineSet lines;
        if (PlaceAndFindLinesGeneral(piece, anchorRow, anchorCol, lines) && !lines.Empty())
            ClearLinesGeneral(lines);
        return lines;
    }
    // The same kernel as PlaceAndFindLines; the lines are emptied straight from its guard bits.
    auto m = board_bits_packed::Move(words_[0], words_[1], piece, anchorRow, anchorCol);
    if ((m.rowGuardsTop | m.rowGuardsBottom | m.cols) == 0) {
        words_[0] = m.top;
        words_[1] = m.bottom;
        return {};
    }
    board_bits_packed::ClearLines(m.top, m.bottom, m.rowGuardsTop, m.rowGuardsBottom, m.cols);
    words_[0] = m.top;
    words_[1] = m.bottom;
    return PackedLines(m);
}

// Two words and no more (see words_).
static_assert(sizeof(BoardBits) == 16);
