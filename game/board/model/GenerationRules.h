// The rules that pick a tray's pieces against the analysis board: the
// empty-board rule and the eight weighted rules the difficulty tables name.
// Each returns up to three pieces; the difficulty model tops short trays up.
#pragma once
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "game/board/model/AnalysisBoard.h"
#include "game/foundation/model/ShapeData.h"

// One offered piece: the rotation `shapeData` of the asset `rawData`.
struct ShapeResult {
    const ScriptableShapeData* rawData = nullptr;
    const ShapeData* shapeData = nullptr;
    int shapeID = 0;
    int lineClears = 0;  // set by the line-completing rules only
    int size = 0;
    int numOfBlock = 0;
    int row = 0;
    int col = 0;
};

// Draws indices below n without repeats: rejection until an unused index
// comes up; once all n are used it answers 0.
class RandomPermutation {
public:
    void Reset() {
        used_.clear();
        seen_.clear();
    }
    // Draws and records the index.
    int Draw(int n, engine::RandomSource& random);
    const std::vector<int>& Used() const { return used_; }

private:
    bool IsUsed(int index) const { return index < static_cast<int>(seen_.size()) && seen_[index]; }
    std::vector<int> used_;
    std::vector<char> seen_;  // seen_[i]: i is in used_
};

struct ShapeCandidate {
    const ShapeData* shapeData = nullptr;
    const ScriptableShapeData* rawData = nullptr;
    int row = 0;
    int col = 0;
    int size = 0;
    int staticShapeId = 0;
    float fit = 0.f;
    int lineClears = 0;
    std::string_view shapeName;  // the asset's engine name
};

struct ClearCandidate {
    const ScriptableShapeData* rawData = nullptr;
    const ShapeData* shapeData = nullptr;
    int staticShapeId = 0;
    int row = 0;
    int col = 0;
    int lineClears = 0;
    int size = 0;
};

// More lines first. The rules sort with these unstably: full ties come out
// in whatever order the sort leaves them, never by a random draw.
struct ClearableShapeComparer {
    bool operator()(const ClearCandidate& a, const ClearCandidate& b) const {
        return a.lineClears > b.lineClears;
    }
};
// More lines, then a tighter fit, then a larger shape, then more blocks.
struct FitShapeComparer {
    bool operator()(const ShapeCandidate& a, const ShapeCandidate& b) const;
};

// Rotations prepared for the analysis board, kept from tray to tray: preparing
// every rotation of the working list costs more than the rules' scans, and the
// list's shapes rarely change. A rotation whose blocks changed is prepared again.
class AnalysisPieceCache {
public:
    // Called as a tray starts: rotations are then asked for in the working list's order, which
    // mostly repeats from tray to tray, so each lookup is a check of the next entry.
    void Rewind() { next_ = 0; }
    const AnalysisPiece* Get(const ShapeData& shape);

private:
    struct Entry {
        const ShapeData* shape = nullptr;
        std::vector<Vector2f> match;
        std::optional<AnalysisPiece> piece;
    };
    std::deque<Entry> entries_;  // a deque: the rules keep pointers to the pieces while it grows
    size_t next_ = 0;
};

// One tray's worth of rule runs over one analysis board and one working
// list. Rules that mark or place pieces change the board for the rules that
// run after them on the same tray (the top-ups).
class GenerationRules {
public:
    // `cache` (kept by the caller between trays) may be null: the rules then prepare their own.
    GenerationRules(AnalysisBoard& board, std::span<const ShapeProb> workingList,
                    engine::RandomSource& random, AnalysisPieceCache* cache = nullptr);

    // Rotation 0 of up to three distinct shapes of `shapes`, in random order.
    std::vector<ShapeResult> Generate3ShapesEmptyBoard(std::span<const ScriptableShapeData* const> shapes);
    // Rule 1: the three placements completing the most lines.
    std::vector<ShapeResult> Generate3ShapesPlacableClearable();
    // Rule 2: the best-fitting pieces.
    std::vector<ShapeResult> Generate3ShapesPlacableFit();
    // Rules 3 (keepFree false: each piece is marked on the board) and 6: the
    // first fitting rotation of up to three distinct shapes, in random order.
    std::vector<ShapeResult> Generate3ShapesPlacable(bool keepFree);
    // Rule 4: each piece completes lines on the board the previous ones leave.
    std::vector<ShapeResult> Generate3ShapesClearableSequence();
    // Rule 5 (clear true): rule 1's order, each piece placed before the next.
    std::vector<ShapeResult> Generate3ShapesClearableNonOverlapping(bool clear);
    // Rule 7: up to two pieces that fit nowhere, the rest line-completing.
    std::vector<ShapeResult> Generate2ShapesNONPlacable();
    // Rule 8: one piece that fits and two random ones.
    std::vector<ShapeResult> Generate1ShapePlacable2Random();

    AnalysisBoard& Board() { return board_; }
    std::span<const ShapeProb> WorkingList() const { return list_; }

private:
    struct Rotation {
        const ScriptableShapeData* asset = nullptr;
        const ShapeData* shape = nullptr;
        const AnalysisPiece* piece = nullptr;  // null when the rotation cannot be packed
    };
    // The prepared rotations of working-list entry i.
    std::span<const Rotation> Rotations(int entry) const;
    // The prepared rotation of one of the list's shapes.
    const AnalysisPiece* PieceOf(const ShapeData* shape) const;
    // Rule 1's candidates on the board as it stands, most lines first.
    std::vector<ClearCandidate> SortedClearCandidates();
    static ShapeResult Result(const ScriptableShapeData* asset, const ShapeData* shape, int lineClears = 0);

    AnalysisBoard& board_;
    std::span<const ShapeProb> list_;
    engine::RandomSource& random_;
    RandomPermutation permutation_;
    AnalysisPieceCache ownCache_;
    std::vector<Rotation> rotations_;
    std::vector<int> firstRotation_;  // per entry, index into rotations_ (plus one end marker)
};
