// The packed 10 x 10 layout of BoardBits and the arithmetic on it, kept in a header of its own so
// the board's hot calls can be inlined. Not for use outside BoardBits.
#pragma once
#include <array>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/foundation/model/ShapeData.h"

namespace board_bits_packed {

// Eleven bits a row: ten cells and a guard bit that is always 0, so a full row carries into its
// guard when one is added at its start. Rows 0..4 live in words_[0] and rows 5..9 in words_[1]
// (bit 11 * (r % 5) + c), so the line tests run on plain 64-bit words. Scans that shift whole
// pieces across the board join the halves into one 128-bit number, row r at bit 11 * r.

__extension__ typedef unsigned __int128 U128;

inline constexpr int kN = PieceMask::kPackedSize;
inline constexpr int kS = PieceMask::kPackedStride;
inline constexpr int kHalfRows = kN / 2;
inline constexpr int kHalfBits = kHalfRows * kS;  // 55
static_assert(kS == kN + 1 && kN % 2 == 0 && kHalfBits <= 64 && kS * kN <= 128,
              "the packed board must fit two words");

constexpr uint64_t MakeHalfStarts() {
    uint64_t m = 0;
    for (int r = 0; r < kHalfRows; ++r) m |= uint64_t{1} << (r * kS);
    return m;
}
inline constexpr uint64_t kStarts = MakeHalfStarts();  // bit 11 * r of a half
inline constexpr uint64_t kGuards = kStarts << kN;     // bit 11 * r + 10
inline constexpr uint64_t kCells = kGuards - kStarts;  // the ten cells of every row of a half
inline constexpr uint16_t kRow = (1u << kN) - 1u;

constexpr U128 Join(uint64_t top, uint64_t bottom) {
    return static_cast<U128>(top) | static_cast<U128>(bottom) << kHalfBits;
}
inline constexpr U128 kAllCells = Join(kCells, kCells);
inline constexpr U128 kAllStarts = Join(kStarts, kStarts);

// Per piece width: the box origins that leave the piece inside the right edge. Origins too low
// need no mask: the free cells run out below the last row.
constexpr std::array<U128, 17> MakeOrigins() {
    std::array<U128, 17> t{};
    for (int w = 1; w <= kN; ++w) t[w] = kAllStarts * ((U128{1} << (kN - w + 1)) - 1);
    return t;
}
inline constexpr std::array<U128, 17> kOrigins = MakeOrigins();

inline U128 PieceBits(const PieceMask& p) {
    return static_cast<U128>(p.packed[0]) | static_cast<U128>(p.packed[1]) << 64;
}

// The guard bits of both halves gathered into a row set (bit r = row r). The bottom half's guards
// are laid between the top half's, five bits on, and one multiply sends top row r (bit 11 * r + 10)
// to bit 54 + r and bottom row r to bit 59 + r. Every other product lands on a bit of its own
// outside 54..63, so nothing carries into the window.
inline uint16_t GatherRows(uint64_t topGuards, uint64_t bottomGuards) {
    constexpr uint64_t kMagic = ((uint64_t{1} << 54) | (uint64_t{1} << 44) | (uint64_t{1} << 34) |
                                 (uint64_t{1} << 24) | (uint64_t{1} << 14)) >>
                                kN;
    return static_cast<uint16_t>(((topGuards | bottomGuards << kHalfRows) * kMagic) >> 54);
}

// Bit r (r < 5) set = row r of the half is scattered to bit 11 * r; see GatherRows. Bit r times
// 2^(10 * k) lands on bit r + 10 * k, which is a row start (11 * r') only for k = r: no two
// products share a bit, so nothing carries.
inline uint64_t ScatterRows(uint32_t rows) {
    constexpr uint64_t kSpread =
        1 | uint64_t{1} << 10 | uint64_t{1} << 20 | uint64_t{1} << 30 | uint64_t{1} << 40;
    return ((rows & 0x1Fu) * kSpread) & kStarts;
}

// The ten cells of row r (0 <= r < 10) of the two halves.
inline uint16_t PackedRow(uint64_t top, uint64_t bottom, int r) {
    // Without a branch: which half a row lies in is as random as the row.
    const auto inBottom = static_cast<uint64_t>(r >= kHalfRows);
    const uint64_t half = top ^ ((top ^ bottom) & (0 - inBottom));
    const int shift = (r - kHalfRows * static_cast<int>(inBottom)) * kS;
    return static_cast<uint16_t>((half >> shift) & kRow);
}

// Every full row of a half, as guard bits.
inline uint64_t FullRowGuards(uint64_t half) {
    return (half + kStarts) & kGuards;
}

// Bit c = column c is set in all ten rows: the halves ANDed row by row, then the five rows left
// folded onto row 0 (1 + 1, then 2 + 2, then the fifth).
inline uint64_t FullColumns(uint64_t top, uint64_t bottom) {
    const uint64_t both = top & bottom;
    const uint64_t two = both & (both >> kS);
    const uint64_t four = two & (two >> (2 * kS));
    return four & (both >> (4 * kS)) & kRow;
}

// Every cell of the rows whose guard bit is set.
inline uint64_t RowCells(uint64_t guards) {
    return guards - (guards >> kN);
}

// The piece moved to its anchor, split into the board's two words; false when a block would
// leave the board (the words are then those of origin (0, 0) and mean nothing).
inline bool AtAnchor(const PieceMask& p, int anchorRow, int anchorCol, uint64_t& top, uint64_t& bottom,
                     int& c0) {
    // Unsigned, so an anchor left of or above the box's own offset wraps round and fails the
    // same test as one past the far edge.
    const uint32_t r0 = static_cast<uint32_t>(anchorRow) - p.anchorRow;
    const uint32_t col0 = static_cast<uint32_t>(anchorCol) - p.anchorCol;
    const bool inside = (p.blockCount != 0) & (r0 <= static_cast<uint32_t>(kN - p.height)) &
                        (col0 <= static_cast<uint32_t>(kN - p.width));
    const auto& at = p.packedAtRow[inside ? r0 : 0];
    c0 = inside ? static_cast<int>(col0) : 0;
    top = at[0] << c0;
    bottom = at[1] << c0;
    return inside;
}

// Bit 11 * R + C = the piece fits with its box origin on (R, C).
inline U128 OriginFitsWide(U128 filled, const PieceMask& p) {
    if (p.blockCount == 0) return 0;
    const U128 free = ~filled & kAllCells;
    U128 acc = kOrigins[p.width];
    for (int b = 0; b < p.blockCount; ++b) acc &= free >> (p.dx[b] * kS + p.dy[b]);
    return acc;
}

// Free cells of the joined board, bits 0..63 and 64..109.
inline uint64_t FreeLow(uint64_t top, uint64_t bottom) {
    return ~(top | bottom << kHalfBits) & static_cast<uint64_t>(kAllCells);
}
inline uint64_t FreeHigh(uint64_t bottom) {
    return ~(bottom >> (64 - kHalfBits)) & static_cast<uint64_t>(kAllCells >> 64);
}

// A narrow piece's origin map lifted by p.fitShift: the free cells shifted left by each block's
// fitCounts and ANDed together. A lifted bit stays below 128 (see PieceMask::fitOrigins), and the
// zeros shifted in from below stand for origins off the top of the board.
#if defined(__SSE2__)
// Both words in one register: a 128-bit left shift by t is each word shifted left by t, ORed with
// the low word moved into the high lane and shifted right by 64 - t (all of it gone for t = 0).
inline __m128i LiftedFits(uint64_t top, uint64_t bottom, const PieceMask& p) {
    const __m128i cells = _mm_set_epi64x(static_cast<long long>(FreeHigh(bottom)),
                                         static_cast<long long>(FreeLow(top, bottom)));
    const __m128i carry = _mm_slli_si128(cells, 8);
    __m128i acc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.fitOrigins.data()));
    // Always kFitBlocks steps (see PieceMask::fitCounts): the loop unrolls and never branches.
    for (int b = 0; b < PieceMask::kFitBlocks; ++b) {
        const __m128i up = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p.fitCounts[b][0]));
        const __m128i down = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p.fitCounts[b][1]));
        acc = _mm_and_si128(acc, _mm_or_si128(_mm_sll_epi64(cells, up), _mm_srl_epi64(carry, down)));
    }
    return acc;
}
inline U128 LiftedOriginFits(uint64_t top, uint64_t bottom, const PieceMask& p) {
    const __m128i acc = LiftedFits(top, bottom, p);
    const auto low = static_cast<uint64_t>(_mm_cvtsi128_si64(acc));
    const auto high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
    return static_cast<U128>(low) | static_cast<U128>(high) << 64;
}
#else
inline U128 LiftedOriginFits(uint64_t top, uint64_t bottom, const PieceMask& p) {
    const U128 free = static_cast<U128>(FreeLow(top, bottom)) | static_cast<U128>(FreeHigh(bottom)) << 64;
    U128 acc = static_cast<U128>(p.fitOrigins[0]) | static_cast<U128>(p.fitOrigins[1]) << 64;
    for (int b = 0; b < PieceMask::kFitBlocks; ++b) acc &= free << p.fitCounts[b][0];
    return acc;
}
#endif

// The same map for any piece. One whose blocks all lie less than 64 bits from its box origin
// (every shipped one) takes the lifted scan, whose shifts stay within a word.
inline U128 OriginFits(uint64_t top, uint64_t bottom, const PieceMask& p) {
    return p.fitNarrow ? LiftedOriginFits(top, bottom, p) >> p.fitShift
                       : OriginFitsWide(Join(top, bottom), p);
}

// True when the piece fits somewhere (false for an empty piece).
inline bool AnyOriginFits(uint64_t top, uint64_t bottom, const PieceMask& p) {
    if (!p.fitNarrow) return OriginFitsWide(Join(top, bottom), p) != 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_cmpeq_epi32(LiftedFits(top, bottom, p), _mm_setzero_si128());
    return _mm_movemask_epi8(zero) != 0xFFFF;
#else
    return LiftedOriginFits(top, bottom, p) != 0;
#endif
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

// The full rows of a half, as guard bits, among the rows where the mask has a block: those rows
// carry into their guards when the ten cells' worth of ones is added to the mask.
inline uint64_t CompletedRows(uint64_t half, uint64_t mask) {
    return (half + kStarts) & (mask + kCells) & kGuards;
}

inline PackedMove Move(uint64_t top, uint64_t bottom, const PieceMask& p, int anchorRow, int anchorCol) {
    uint64_t maskTop, maskBottom;
    int c0;
    const bool inside = AtAnchor(p, anchorRow, anchorCol, maskTop, maskBottom, c0);
    PackedMove m;
    m.fits = inside && ((top & maskTop) | (bottom & maskBottom)) == 0;
    if (!m.fits) {
        m.top = top;
        m.bottom = bottom;
        return m;
    }
    m.top = top | maskTop;
    m.bottom = bottom | maskBottom;
    m.rowGuardsTop = CompletedRows(m.top, maskTop);
    m.rowGuardsBottom = CompletedRows(m.bottom, maskBottom);
    m.cols = static_cast<uint16_t>(FullColumns(m.top, m.bottom) & (p.cols << c0));
    return m;
}

// Empties the given rows (as guard bits of each half) and columns (bit c = column c).
inline void ClearLines(uint64_t& top, uint64_t& bottom, uint64_t rowGuardsTop, uint64_t rowGuardsBottom,
                       uint64_t cols) {
    const uint64_t colCells = kStarts * (cols & kRow);
    top &= ~(RowCells(rowGuardsTop) | colCells);
    bottom &= ~(RowCells(rowGuardsBottom) | colCells);
}

}  // namespace board_bits_packed
