#include "game/board/model/AnalysisBoard.h"

#include <algorithm>
#include <bit>

std::optional<AnalysisPiece> AnalysisPiece::FromCells(std::span<const std::pair<int, int>> cells) {
    if (cells.empty() || cells.size() > static_cast<size_t>(kMaxBlocks)) return std::nullopt;
    AnalysisPiece p;
    p.count_ = static_cast<int>(cells.size());
    int maxX = 0, maxY = 0;
    for (const auto& [x, y] : cells) {
        if (x < 0 || y < 0 || x >= kMaxSpan || y >= kMaxSpan) return std::nullopt;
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
    }
    p.minDr_ = *std::min_element(p.dr_.begin(), p.dr_.begin() + p.count_);
    p.maxDr_ = *std::max_element(p.dr_.begin(), p.dr_.begin() + p.count_);
    p.minDc_ = *std::min_element(p.dc_.begin(), p.dc_.begin() + p.count_);
    p.maxDc_ = *std::max_element(p.dc_.begin(), p.dc_.begin() + p.count_);
    for (int i = 0; i < p.count_; ++i) {
        uint32_t bit = 1u << (p.dc_[i] - p.minDc_);
        p.rowBits_[p.dr_[i] - p.minDr_] |= bit;
        p.colBits_ |= bit;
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

AnalysisBoard::AnalysisBoard(int size) : size_(std::clamp(size, 1, kMaxSize)) {
    full_ = size_ == 32 ? ~0u : ((1u << size_) - 1u);
    for (int r = 0; r < size_; ++r) anchors_[r] = full_;
}

void AnalysisBoard::MapRows(std::span<const uint32_t> rowBits) {
    for (int r = 0; r < size_; ++r) {
        uint32_t bits = r < static_cast<int>(rowBits.size()) ? (rowBits[r] & full_) : 0u;
        rows_[r] = bits;
        anchors_[r] = ~bits & full_;
    }
}

void AnalysisBoard::Map(const BoardBits& board) {
    std::array<uint32_t, kMaxSize> bits{};
    const int n = std::min(board.Size(), size_);
    for (int r = 0; r < n; ++r) bits[r] = board.RowBits(r);
    MapRows(std::span(bits.data(), static_cast<size_t>(size_)));
}

int AnalysisBoard::EmptyCount() const {
    int n = 0;
    for (int r = 0; r < size_; ++r) n += size_ - std::popcount(rows_[r]);
    return n;
}

int AnalysisBoard::AnchorCount() const {
    int n = 0;
    for (int r = 0; r < size_; ++r) n += std::popcount(anchors_[r]);
    return n;
}

bool AnalysisBoard::Fits(const AnalysisPiece& p, int r, int c) const {
    const int top = r + p.minDr_, bottom = r + p.maxDr_;
    const int left = c + p.minDc_, right = c + p.maxDc_;
    if (top < 0 || left < 0 || bottom >= size_ || right >= size_) return false;
    for (int j = 0, rr = top; rr <= bottom; ++j, ++rr) {
        if (rows_[rr] & (p.rowBits_[j] << left)) return false;
    }
    return true;
}

std::optional<std::pair<int, int>> AnalysisBoard::FirstFit(const AnalysisPiece& p) const {
    for (int r = 0; r < size_; ++r) {
        for (uint32_t a = anchors_[r]; a; a &= a - 1) {
            int c = std::countr_zero(a);
            if (Fits(p, r, c)) return std::make_pair(r, c);
        }
    }
    return std::nullopt;
}

int AnalysisBoard::LineClearsAt(const AnalysisPiece& p, int r, int c) const {
    if (!Fits(p, r, c)) return 0;
    const int top = r + p.minDr_, bottom = r + p.maxDr_;
    const int left = c + p.minDc_;
    int lines = 0;
    uint32_t cols = full_;
    for (int rr = 0; rr < size_; ++rr) {
        uint32_t bits = rows_[rr];
        if (rr >= top && rr <= bottom) {
            uint32_t piece = p.rowBits_[rr - top] << left;
            bits |= piece;
            if (piece && bits == full_) ++lines;
        }
        cols &= bits;
    }
    return lines + std::popcount(cols & (p.colBits_ << left));
}

std::optional<ClearPlacement> AnalysisBoard::FirstClear(const AnalysisPiece& p) const {
    for (int r = 0; r < size_; ++r) {
        for (uint32_t a = anchors_[r]; a; a &= a - 1) {
            int c = std::countr_zero(a);
            if (int lines = LineClearsAt(p, r, c); lines > 0) return ClearPlacement{r, c, lines};
        }
    }
    return std::nullopt;
}

std::optional<ClearPlacement> AnalysisBoard::BestClear(const AnalysisPiece& p) const {
    std::optional<ClearPlacement> best;
    for (int r = 0; r < size_; ++r) {
        for (uint32_t a = anchors_[r]; a; a &= a - 1) {
            int c = std::countr_zero(a);
            int lines = LineClearsAt(p, r, c);
            if (lines > 0 && (!best || lines > best->lineClears)) best = ClearPlacement{r, c, lines};
        }
    }
    return best;
}

float AnalysisBoard::BlockedNeighbors(int r, int c) const {
    float blocked = 0.f;
    constexpr int kNeighbors[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& n : kNeighbors) {
        int nr = r + n[0], nc = c + n[1];
        if (!Inside(nr, nc) || ((rows_[nr] >> nc) & 1u)) blocked += 1.f;
    }
    return blocked;
}

std::optional<FitPlacement> AnalysisBoard::FittestPlacement(const AnalysisPiece& p) const {
    // A placement completing two or more lines beats any fit; among the
    // rest the tightest fit wins. A single line is not worth a record, so
    // such an anchor reports the line count of the record before it.
    std::optional<FitPlacement> answer;
    float bestFit = 0.f;
    int bestLines = 0;
    for (int r = 0; r < size_; ++r) {
        for (uint32_t a = anchors_[r]; a; a &= a - 1) {
            const int c = std::countr_zero(a);
            if (!Fits(p, r, c)) continue;
            float sum = 0.f;
            for (int i = 0; i < p.count_; ++i) {
                float open = p.open_[i];
                if (open > 0.f) sum += std::min(open, BlockedNeighbors(r + p.dr_[i], c + p.dc_[i])) / open;
            }
            const int lines = LineClearsAt(p, r, c);
            const bool record = lines > 1 && lines > bestLines;
            const int nextBest = record ? lines : bestLines;
            const float fit = sum / static_cast<float>(p.count_);
            if (!answer) answer = FitPlacement{};
            if (record || (lines >= nextBest && fit > bestFit)) {
                answer->row = r;
                answer->col = c;
                answer->lineClears = nextBest;
                bestFit = fit;
            }
            bestLines = nextBest;
        }
    }
    if (answer) answer->fit = bestFit;
    return answer;
}

bool AnalysisBoard::ColumnFull(int c) const {
    const uint32_t bit = 1u << c;
    for (int r = 0; r < size_; ++r) {
        if (!(rows_[r] & bit)) return false;
    }
    return true;
}

void AnalysisBoard::Mark(const AnalysisPiece& p, int r, int c) {
    for (int i = 0; i < p.count_; ++i) {
        const int rr = r + p.dr_[i], cc = c + p.dc_[i];
        if (!Inside(rr, cc)) return;
        rows_[rr] |= 1u << cc;
        anchors_[rr] &= ~(1u << cc);
    }
}

void AnalysisBoard::Place(const AnalysisPiece& p, int r, int c, bool clear) {
    uint32_t fullRows = 0, fullCols = 0;
    for (int i = 0; i < p.count_; ++i) {
        const int rr = r + p.dr_[i], cc = c + p.dc_[i];
        if (!Inside(rr, cc) || ((rows_[rr] >> cc) & 1u)) break;
        rows_[rr] |= 1u << cc;
        anchors_[rr] &= ~(1u << cc);
        if (rows_[rr] == full_) fullRows |= 1u << rr;
        if (ColumnFull(cc)) fullCols |= 1u << cc;
    }
    if (!clear) return;
    for (uint32_t f = fullRows; f; f &= f - 1) rows_[std::countr_zero(f)] = 0;
    for (int rr = 0; rr < size_; ++rr) rows_[rr] &= ~fullCols;
}
