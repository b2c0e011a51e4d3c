#include "game/board/model/AnalysisBoard.h"

#include <algorithm>
#include <bit>

std::optional<AnalysisPiece> AnalysisPiece::FromCells(std::span<const std::pair<int, int>> cells) {
    if (cells.empty() || cells.size() > static_cast<size_t>(kMaxBlocks)) return std::nullopt;
    std::array<BlockCell, kMaxBlocks> blocks;
    for (size_t i = 0; i < cells.size(); ++i) blocks[i] = {cells[i].first, cells[i].second};
    AnalysisPiece p;
    if (!PieceMask::FromCells(blocks.data(), cells.size(), p.mask_)) return std::nullopt;
    p.count_ = static_cast<int>(cells.size());
    int maxX = 0, maxY = 0;
    for (const auto& [x, y] : cells) {
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const int x0 = cells[0].first, y0 = cells[0].second;
    auto isCell = [&](int x, int y) {
        return std::any_of(cells.begin(), cells.end(),
                           [&](const auto& cell) { return cell.first == x && cell.second == y; });
    };
    for (int i = 0; i < p.count_; ++i) {
        const int x = cells[i].first, y = cells[i].second;
        p.dr_[i] = static_cast<int8_t>(x - x0);
        p.dc_[i] = static_cast<int8_t>(y - y0);
        p.flatOffset_[i] = static_cast<int16_t>(p.dr_[i] * AnalysisBoard::kMaxSize + p.dc_[i]);
        // Edges of the piece's own box count as open, corners twice; a flat
        // piece is open along its whole length.
        bool edgeX = x == 0 || x == maxX;
        bool edgeY = y == 0 || y == maxY;
        float open = (edgeX && edgeY) ? 2.f : (edgeX || edgeY) ? 1.f : 0.f;
        if (maxX == 0 || maxY == 0) open += 1.f;
        constexpr int kNeighbors[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& n : kNeighbors) {
            int nx = x + n[0], ny = y + n[1];
            if (nx >= 0 && nx <= maxX && ny >= 0 && ny <= maxY && !isCell(nx, ny)) open += 1.f;
        }
        p.open_[i] = open;
        // The same float operations the fit sum would do per cell, done once.
        for (int b = 0; b <= 4; ++b)
            p.share_[i][b] = open > 0.f ? std::min(open, static_cast<float>(b)) / open : 0.f;
        ++p.rowBlocks_[p.mask_.dx[i]];
        ++p.colBlocks_[p.mask_.dy[i]];
    }
    std::array<uint8_t, kMaxSpan> cols{};
    for (int i = 0; i < p.count_; ++i)
        cols[p.mask_.dy[i]] = static_cast<uint8_t>(cols[p.mask_.dy[i]] | (1u << p.mask_.dx[i]));
    for (int k = 0; k < kMaxSpan; ++k) {
        const uint32_t row = p.mask_.rows[k];
        if (row) {
            p.rowShift_[k] = static_cast<uint8_t>(std::countr_zero(row));
            p.rowPattern_[k] = static_cast<uint8_t>(row >> p.rowShift_[k]);
        }
        if (cols[k]) {
            p.colShift_[k] = static_cast<uint8_t>(std::countr_zero(static_cast<uint32_t>(cols[k])));
            p.colPattern_[k] = static_cast<uint8_t>(cols[k] >> p.colShift_[k]);
        }
    }
    return p;
}

std::optional<AnalysisPiece> AnalysisPiece::FromShape(const ShapeData& shape) {
    std::array<std::pair<int, int>, kMaxBlocks> cells;
    if (shape.lstMatch.empty() || shape.lstMatch.size() > cells.size()) return std::nullopt;
    for (size_t i = 0; i < shape.lstMatch.size(); ++i) {
        cells[i] = {static_cast<int>(shape.lstMatch[i].x), static_cast<int>(shape.lstMatch[i].y)};
    }
    return FromCells(std::span(cells.data(), shape.lstMatch.size()));
}

AnalysisBoard::AnalysisBoard(int size) : size_(std::clamp(size, 1, kMaxSize)), cells_(size_) {
    for (int r = 0; r < size_; ++r) anchors_[r] = static_cast<uint16_t>((1u << size_) - 1u);
}

void AnalysisBoard::MapRows(std::span<const uint32_t> rowBits) {
    cells_.ClearAll();
    const uint16_t full = static_cast<uint16_t>((1u << size_) - 1u);
    for (int r = 0; r < size_; ++r) {
        const uint32_t bits = r < static_cast<int>(rowBits.size()) ? (rowBits[r] & full) : 0u;
        for (uint32_t b = bits; b; b &= b - 1) cells_.Set(r, std::countr_zero(b), true);
        anchors_[r] = static_cast<uint16_t>(~bits & full);
    }
    anchorsAreFree_ = true;
    fresh_ = blockedFresh_ = false;
}

void AnalysisBoard::Map(const BoardBits& board) {
    if (board.Size() == size_) {
        cells_ = board;
        const uint16_t full = static_cast<uint16_t>((1u << size_) - 1u);
        for (int r = 0; r < size_; ++r) anchors_[r] = static_cast<uint16_t>(~cells_.RowBits(r) & full);
        anchorsAreFree_ = true;
        fresh_ = blockedFresh_ = false;
        return;
    }
    std::array<uint32_t, kMaxSize> bits{};
    const int n = std::min(board.Size(), size_);
    for (int r = 0; r < n; ++r) bits[r] = board.RowBits(r) & ((1u << n) - 1u);
    MapRows(std::span(bits.data(), static_cast<size_t>(size_)));
}

int AnalysisBoard::AnchorCount() const {
    int n = 0;
    for (int r = 0; r < size_; ++r) n += CountBits16(anchors_[r]);
    return n;
}

void AnalysisBoard::Refresh() const {
    if (fresh_) return;
    cells_.FreeCounts(freeInRow_, freeInCol_);
    rowsWithFree_.fill(0);
    colsWithFree_.fill(0);
    for (int i = 0; i < size_; ++i) {
        rowsWithFree_[freeInRow_[i]] = static_cast<uint16_t>(rowsWithFree_[freeInRow_[i]] | (1u << i));
        colsWithFree_[freeInCol_[i]] = static_cast<uint16_t>(colsWithFree_[freeInCol_[i]] | (1u << i));
    }
    // Forget the patterns of the lines as they were, then note the new ones.
    for (int i = 0; i < kMaxSize; ++i) {
        if (const uint32_t row = freeRowBits_[i]) rowsByPattern_[(row >> std::countr_zero(row)) & 0xFFu] = 0;
        if (const uint32_t col = freeColBits_[i]) colsByPattern_[(col >> std::countr_zero(col)) & 0xFFu] = 0;
    }
    freeRowBits_.fill(0);
    freeColBits_.fill(0);
    const uint16_t full = static_cast<uint16_t>((1u << size_) - 1u);
    for (int r = 0; r < size_; ++r) {
        freeRowBits_[r] = static_cast<uint16_t>(~cells_.RowBits(r) & full);
        for (uint32_t b = freeRowBits_[r]; b; b &= b - 1) {
            const int c = std::countr_zero(b);
            freeColBits_[c] = static_cast<uint16_t>(freeColBits_[c] | (1u << r));
        }
    }
    for (int i = 0; i < size_; ++i) {
        if (const uint32_t row = freeRowBits_[i]; row && (row >> std::countr_zero(row)) < 256u) {
            uint16_t& at = rowsByPattern_[row >> std::countr_zero(row)];
            at = static_cast<uint16_t>(at | (1u << i));
        }
        if (const uint32_t col = freeColBits_[i]; col && (col >> std::countr_zero(col)) < 256u) {
            uint16_t& at = colsByPattern_[col >> std::countr_zero(col)];
            at = static_cast<uint16_t>(at | (1u << i));
        }
    }
    fresh_ = true;
}

void AnalysisBoard::RefreshBlocked() const {
    if (blockedFresh_) return;
    // Outside the board counts as blocked: the rows above and below the board read full, and
    // the columns left and right of it are shifted in as set bits.
    const uint32_t full = (1u << size_) - 1u;
    for (int r = 0; r < size_; ++r) {
        const uint32_t row = cells_.RowBits(r);
        const uint32_t up = r > 0 ? cells_.RowBits(r - 1) : full;
        const uint32_t down = r + 1 < size_ ? cells_.RowBits(r + 1) : full;
        const uint32_t left = (row << 1) | 1u;
        const uint32_t right = (row >> 1) | (1u << (size_ - 1));
        for (int c = 0; c < size_; ++c) {
            blocked_[r * kMaxSize + c] = static_cast<uint8_t>(((up >> c) & 1u) + ((down >> c) & 1u) +
                                                              ((left >> c) & 1u) + ((right >> c) & 1u));
        }
    }
    blockedFresh_ = true;
}

AnalysisBoard::Scan AnalysisBoard::Prepare(const AnalysisPiece& p) const {
    Refresh();
    Scan s;
    // Given a fit, row R + i of the box completes exactly when its free cells are the piece's
    // blocks in it, whatever the column; likewise for columns. Bit R of done[i] = box row i
    // completes its row from origin row R.
    const PieceMask& m = p.mask_;
    std::array<uint16_t, PieceMask::kMaxExtent> done{};
    uint16_t rowsClearing = 0;
    for (int i = 0; i < m.height; ++i) {
        done[i] = p.rowBlocks_[i] ? static_cast<uint16_t>(rowsWithFree_[p.rowBlocks_[i]] >> i) : uint16_t{0};
        rowsClearing = static_cast<uint16_t>(rowsClearing | done[i]);
    }
    for (uint32_t o = rowsClearing; o; o &= o - 1) {
        const int origin = std::countr_zero(o);
        int lines = 0;
        for (int i = 0; i < m.height; ++i) lines += (done[i] >> origin) & 1u;
        s.rowLines[origin] = static_cast<uint8_t>(lines);
    }
    uint16_t colsClearing = 0;
    for (int d = 0; d < m.width; ++d) {
        done[d] = p.colBlocks_[d] ? static_cast<uint16_t>(colsWithFree_[p.colBlocks_[d]] >> d) : uint16_t{0};
        colsClearing = static_cast<uint16_t>(colsClearing | done[d]);
    }
    for (uint32_t o = colsClearing; o; o &= o - 1) {
        const int origin = std::countr_zero(o);
        int lines = 0;
        for (int d = 0; d < m.width; ++d) lines += (done[d] >> origin) & 1u;
        s.colLines[origin] = static_cast<uint8_t>(lines);
    }
    const auto map = cells_.FitMap(p.mask_);
    for (int r = 0; r < size_; ++r) s.anchors[r] = static_cast<uint16_t>(map[r] & anchors_[r]);
    return s;
}

std::optional<std::pair<int, int>> AnalysisBoard::FirstFit(const AnalysisPiece& p) const {
    // A fit puts the anchor block on an empty cell, so while every empty cell is an anchor the
    // board's own first fit is the answer.
    if (anchorsAreFree_) {
        const auto at = cells_.FirstFit(p.mask_);
        if (!at) return std::nullopt;
        return std::make_pair(at->row, at->col);
    }
    const auto map = cells_.FitMap(p.mask_);
    for (int r = 0; r < size_; ++r) {
        if (const uint32_t a = map[r] & anchors_[r]) return std::make_pair(r, std::countr_zero(a));
    }
    return std::nullopt;
}

int AnalysisBoard::LineClearsAt(const AnalysisPiece& p, int r, int c) const {
    return cells_.LinesCompletedBy(p.mask_, r, c).Count();
}

std::optional<ClearPlacement> AnalysisBoard::ScanClears(const AnalysisPiece& p, bool firstOnly) const {
    Refresh();
    // A fitting placement completes row r through box row i exactly when the row's free cells are
    // that box row's blocks, which pins the box origin: row r - i, and the column that lines the
    // patterns up. Columns likewise pin the origin row. Only these origins can clear anything.
    const PieceMask& m = p.mask_;
    std::optional<ClearPlacement> best;
    auto consider = [&](int originRow, int originCol) {
        if (originRow < 0 || originCol < 0 || originRow + m.height > size_ || originCol + m.width > size_)
            return;
        const int r = originRow + m.anchorRow, c = originCol + m.anchorCol;
        if (!((anchors_[r] >> c) & 1u)) return;
        const int lines = cells_.LinesCompletedBy(m, r, c).Count();
        if (lines == 0) return;
        const bool earlier = best && (r < best->row || (r == best->row && c < best->col));
        if (!best ||
            (firstOnly ? earlier : (lines > best->lineClears || (lines == best->lineClears && earlier)))) {
            best = ClearPlacement{r, c, lines};
        }
    };
    for (int i = 0; i < m.height; ++i) {
        if (!p.rowPattern_[i]) continue;
        for (uint32_t rows = rowsByPattern_[p.rowPattern_[i]]; rows; rows &= rows - 1) {
            const int r = std::countr_zero(rows);
            consider(r - i, std::countr_zero(static_cast<uint32_t>(freeRowBits_[r])) - p.rowShift_[i]);
        }
    }
    for (int d = 0; d < m.width; ++d) {
        if (!p.colPattern_[d]) continue;
        for (uint32_t cols = colsByPattern_[p.colPattern_[d]]; cols; cols &= cols - 1) {
            const int c = std::countr_zero(cols);
            consider(std::countr_zero(static_cast<uint32_t>(freeColBits_[c])) - p.colShift_[d], c - d);
        }
    }
    return best;
}

std::optional<ClearPlacement> AnalysisBoard::FirstClear(const AnalysisPiece& p) const {
    return ScanClears(p, true);
}

std::optional<ClearPlacement> AnalysisBoard::BestClear(const AnalysisPiece& p) const {
    return ScanClears(p, false);
}

float AnalysisBoard::BlockedNeighbors(int r, int c) const {
    float blocked = 0.f;
    constexpr int kNeighbors[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& n : kNeighbors) {
        int nr = r + n[0], nc = c + n[1];
        if (!Inside(nr, nc) || cells_.Get(nr, nc)) blocked += 1.f;
    }
    return blocked;
}

std::optional<FitPlacement> AnalysisBoard::FittestPlacement(const AnalysisPiece& p) const {
    // A placement completing two or more lines beats any fit; among the
    // rest the tightest fit wins. A single line is not worth a record, so
    // such an anchor reports the line count of the record before it.
    const Scan s = Prepare(p);
    RefreshBlocked();
    bool found = false;
    float bestFit = 0.f;
    int bestLines = 0;
    int row = 0, col = 0, lineClears = 0;
    for (int r = 0; r < size_; ++r) {
        for (uint32_t a = s.anchors[r]; a; a &= a - 1) {
            const int c = std::countr_zero(a);
            // Block by block in list order, so the float sum is the same at every size.
            float sum = 0.f;
            const uint8_t* around = blocked_.data() + r * kMaxSize + c;
            for (int i = 0; i < p.count_; ++i) sum += p.share_[i][around[p.flatOffset_[i]]];
            const int lines = LinesAt(p, s, r, c);
            const bool record = lines > 1 && lines > bestLines;
            const int nextBest = record ? lines : bestLines;
            const float fit = sum / static_cast<float>(p.count_);
            // Selects rather than branches: which anchor wins is data, not a pattern to predict.
            const bool take = record | ((lines >= nextBest) & (fit > bestFit));
            row = take ? r : row;
            col = take ? c : col;
            lineClears = take ? nextBest : lineClears;
            bestFit = take ? fit : bestFit;
            bestLines = nextBest;
            found = true;
        }
    }
    if (!found) return std::nullopt;
    return FitPlacement{row, col, bestFit, lineClears};
}

void AnalysisBoard::Mark(const AnalysisPiece& p, int r, int c) {
    for (int i = 0; i < p.count_; ++i) {
        const int rr = r + p.dr_[i], cc = c + p.dc_[i];
        if (!Inside(rr, cc)) break;
        cells_.Set(rr, cc, true);
        anchors_[rr] = static_cast<uint16_t>(anchors_[rr] & ~(1u << cc));
    }
    // The marked cells are filled and no longer anchors: every empty cell still is one.
    fresh_ = blockedFresh_ = false;
}

void AnalysisBoard::Place(const AnalysisPiece& p, int r, int c, bool clear) {
    // Each block's row and column is checked once the block is down; a line is full from then
    // on, so checking them all after the last placed block finds the same lines.
    uint16_t rows = 0, cols = 0;
    for (int i = 0; i < p.count_; ++i) {
        const int rr = r + p.dr_[i], cc = c + p.dc_[i];
        if (!Inside(rr, cc) || cells_.Get(rr, cc)) break;
        cells_.Set(rr, cc, true);
        anchors_[rr] = static_cast<uint16_t>(anchors_[rr] & ~(1u << cc));
        rows = static_cast<uint16_t>(rows | (1u << rr));
        cols = static_cast<uint16_t>(cols | (1u << cc));
    }
    fresh_ = blockedFresh_ = false;
    if (!clear) return;
    const LineSet full = cells_.FullLines();
    const LineSet done{static_cast<uint16_t>(full.rows & rows), static_cast<uint16_t>(full.cols & cols)};
    cells_.ClearLines(done);
    // Cleared cells are empty but stay off the anchor list.
    if (!done.Empty()) anchorsAreFree_ = false;
}
