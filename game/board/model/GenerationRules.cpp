/*
 * Builds trays of up to three shapes by testing the rotations of a working list against the
 * analysis board. The constructor flattens the list into one array of rotations with prepared
 * pieces; each rule filters these through board queries, orders them by a random permutation or a
 * sort, and turns the winners into results. Some rules mark or place their picks on the shared
 * board, so a rule run afterwards sees them. A rule may return fewer than three results, even
 * none, and leaves filling up to its caller.
 */
#include "game/board/model/GenerationRules.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {
bool Taken(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

// Draws again until it meets an index not used since the last Reset, so n calls with the same n
// give each of 0..n-1 once. After that it answers 0 without touching the random source: with n =
// 3, the fourth call returns 0.
int RandomPermutation::Draw(int n, engine::RandomSource& random) {
    int index = 0;
    if (static_cast<int>(used_.size()) < n) {
        do {
            index = random.RangeInt(0, n);
        } while (IsUsed(index));
    }
    used_.push_back(index);
    if (index >= 0) {
        if (index >= static_cast<int>(seen_.size())) seen_.resize(static_cast<size_t>(index) + 1, 0);
        seen_[index] = 1;
    }
    return index;
}

// Puts the better piece first: more completed lines, then higher fit, larger size and more
// lstMatch entries. Full ties answer false both ways, as std::sort requires.
bool FitShapeComparer::operator()(const ShapeCandidate& a, const ShapeCandidate& b) const {
    if (a.lineClears != b.lineClears) return a.lineClears > b.lineClears;
    if (a.fit != b.fit) return a.fit > b.fit;
    if (a.size != b.size) return a.size > b.size;
    const size_t na = a.shapeData ? a.shapeData->lstMatch.size() : 0;
    const size_t nb = b.shapeData ? b.shapeData->lstMatch.size() : 0;
    return na > nb;
}

// Works by position: after a Rewind, a caller that asks for the same shapes in the same order gets
// the stored pieces back. The lstMatch copy is compared as well as the address, because a shape
// can change in place or another can take over its address. A shape that gives no piece is
// remembered too and answers nullptr.
const AnalysisPiece* AnalysisPieceCache::Get(const ShapeData& shape) {
    if (next_ < entries_.size() && entries_[next_].shape == &shape &&
        entries_[next_].match == shape.lstMatch) {
        const Entry& hit = entries_[next_++];
        return hit.piece ? &*hit.piece : nullptr;
    }
    // The list changed from here on: prepare the rest again in the new order.
    entries_.resize(next_);
    Entry& entry = entries_.emplace_back();
    entry.shape = &shape;
    entry.match = shape.lstMatch;
    entry.piece = AnalysisPiece::FromShape(shape);
    ++next_;
    return entry.piece ? &*entry.piece : nullptr;
}

GenerationRules::GenerationRules(AnalysisBoard& board, std::span<const ShapeProb> workingList,
                                 engine::RandomSource& random, AnalysisPieceCache* cache)
    : board_(board), list_(workingList), random_(random) {
    // The rotations keep pointers into the cache's entries, so a cache passed in must outlive this
    // object and must not be refilled for another list while the object is in use.
    AnalysisPieceCache& pieces = cache ? *cache : ownCache_;
    pieces.Rewind();
    firstRotation_.reserve(list_.size() + 1);
    for (const ShapeProb& entry : list_) {
        // Noted before the null check so that an entry without an asset still has its own, empty
        // range. Entries with 4, no and 2 rotations give 0, 4, 4, and the closing value after the
        // loop is 6; entry i then spans the values at i and i + 1.
        firstRotation_.push_back(static_cast<int>(rotations_.size()));
        if (!entry.shapeData) continue;
        for (const ShapeData& shape : entry.shapeData->lstShapeData) {
            rotations_.push_back({entry.shapeData, &shape, pieces.Get(shape)});
        }
    }
    firstRotation_.push_back(static_cast<int>(rotations_.size()));
}

std::span<const GenerationRules::Rotation> GenerationRules::Rotations(int entry) const {
    return std::span(rotations_)
        .subspan(firstRotation_[entry], firstRotation_[entry + 1] - firstRotation_[entry]);
}

ShapeResult GenerationRules::Result(const ScriptableShapeData* asset, const ShapeData* shape,
                                    int lineClears) {
    ShapeResult r;
    r.rawData = asset;
    r.shapeData = shape;
    r.shapeID = shape ? shape->shapeID : 0;
    r.lineClears = lineClears;
    return r;
}

std::vector<ShapeResult> GenerationRules::Generate3ShapesEmptyBoard(
    std::span<const ScriptableShapeData* const> shapes) {
    engine::Log::Info("======= Generate3ShapesEmptyBoard");
    // Without the reset, indices used by an earlier rule would still count, and the draws could
    // run out early and answer 0.
    permutation_.Reset();
    const int n = static_cast<int>(shapes.size());
    std::vector<ShapeResult> results;
    std::vector<int> taken;
    // Every rotation of a drawn shape is a candidate, but only the first of
    // each shape survives the walk: in effect rotation 0 of each.
    for (int k = 0; k < n; ++k) {
        const ScriptableShapeData* asset = shapes[permutation_.Draw(n, random_)];
        // Skips instead of leaving the loop once three are found, so all n draws are made whatever
        // the assets hold.
        if (!asset || asset->lstShapeData.empty() || results.size() >= 3) continue;
        // Assets that share a staticShapeId count as one shape, so a list with fewer than three
        // distinct ids gives a shorter tray.
        if (Taken(taken, asset->staticShapeId)) continue;
        taken.push_back(asset->staticShapeId);
        results.push_back(Result(asset, &asset->lstShapeData.front()));
    }
    return results;
}

// Entries come in random order but the rotations of one entry in list order, so a shape whose
// second and fourth rotations fit is offered as the second. With keepFree the board is only read;
// otherwise each pick is marked on it.
std::vector<ShapeResult> GenerationRules::Generate3ShapesPlacable(bool keepFree) {
    permutation_.Reset();
    const int n = static_cast<int>(list_.size());
    struct Candidate {
        const Rotation* rotation;
        int row, col;
    };
    std::vector<Candidate> candidates;
    for (int k = 0; k < n; ++k) {
        for (const Rotation& rot : Rotations(permutation_.Draw(n, random_))) {
            if (!rot.piece) continue;
            if (auto at = board_.FirstFit(*rot.piece)) candidates.push_back({&rot, at->first, at->second});
        }
    }
    std::vector<ShapeResult> results;
    std::vector<int> taken;
    for (const Candidate& c : candidates) {
        if (results.size() >= 3) break;
        if (Taken(taken, c.rotation->asset->staticShapeId)) continue;
        taken.push_back(c.rotation->asset->staticShapeId);
        results.push_back(Result(c.rotation->asset, c.rotation->shape));
        if (!keepFree) board_.Mark(*c.rotation->piece, c.row, c.col);
    }
    return results;
}

// Candidates carry the shape but not its piece, so it is looked up again by address. The callers
// dereference the answer directly, which relies on SortedClearCandidates having skipped rotations
// without a piece.
const AnalysisPiece* GenerationRules::PieceOf(const ShapeData* shape) const {
    for (const Rotation& rot : rotations_) {
        if (rot.shape == shape) return rot.piece;
    }
    return nullptr;
}

// Gives one candidate for each rotation that has a clearing place, with the board as it is at the
// call. Places and line counts are not updated when the board changes, so a rule that needs fresh
// ones must call again.
std::vector<ClearCandidate> GenerationRules::SortedClearCandidates() {
    std::vector<ClearCandidate> candidates;
    for (const Rotation& rot : rotations_) {
        if (!rot.piece) continue;
        if (auto best = board_.BestClear(*rot.piece)) {
            candidates.push_back({rot.asset, rot.shape, rot.asset->staticShapeId, best->row, best->col,
                                  best->lineClears, rot.asset->size});
        }
    }
    // Unstable on purpose and without a shuffle: ties may end in any order,
    // and a tray's only random draws stay those the rules name, so a seed
    // replays the same trays.
    std::sort(candidates.begin(), candidates.end(), ClearableShapeComparer{});
    return candidates;
}

// Does not compare ids, so two rotations of one shape can share a tray. All picks are judged
// against the same unchanged board.
std::vector<ShapeResult> GenerationRules::Generate3ShapesPlacableClearable() {
    std::vector<ShapeResult> results;
    for (const ClearCandidate& c : SortedClearCandidates()) {
        if (results.size() >= 3) break;
        results.push_back(Result(c.rawData, c.shapeData, c.lineClears));
    }
    return results;
}

std::vector<ShapeResult> GenerationRules::Generate3ShapesClearableSequence() {
    std::vector<ShapeResult> results;
    for (int pass = 0; pass < 3; ++pass) {
        // Sorted afresh in each pass, because the piece placed before may have filled cells and
        // cleared lines. The same shape can therefore win more than once.
        auto candidates = SortedClearCandidates();
        // Nothing was placed, so the remaining passes find nothing either and the tray stays
        // short.
        if (candidates.empty()) continue;
        const ClearCandidate& first = candidates.front();
        results.push_back(Result(first.rawData, first.shapeData, first.lineClears));
        // The third pick is not placed, as no later pass needs the board; the board is left with
        // the first two played.
        if (results.size() < 3) board_.Place(*PieceOf(first.shapeData), first.row, first.col, true);
    }
    return results;
}

std::vector<ShapeResult> GenerationRules::Generate3ShapesClearableNonOverlapping(bool clear) {
    std::vector<ShapeResult> results;
    for (const ClearCandidate& c : SortedClearCandidates()) {
        results.push_back(Result(c.rawData, c.shapeData, c.lineClears));
        // Leaves before Place, so at most two picks of a full tray are put on the board.
        if (results.size() >= 3) break;
        board_.Place(*PieceOf(c.shapeData), c.row, c.col, clear);
    }
    return results;
}

std::vector<ShapeResult> GenerationRules::Generate3ShapesPlacableFit() {
    std::vector<ShapeCandidate> candidates;
    for (const Rotation& rot : rotations_) {
        if (!rot.piece) continue;
        if (auto at = board_.FittestPlacement(*rot.piece)) {
            candidates.push_back({rot.shape, rot.asset, at->row, at->col, rot.asset->size,
                                  rot.asset->staticShapeId, at->fit, at->lineClears, rot.asset->name});
        }
    }
    std::vector<ShapeResult> results;
    if (candidates.empty()) return results;
    std::sort(candidates.begin(), candidates.end(), FitShapeComparer{});
    // When the best piece completes two or more lines, offering a second
    // piece that does exactly the same would make the tray too generous.
    const int best = candidates.front().lineClears;
    for (size_t i = 0; i < candidates.size() && results.size() < 3; ++i) {
        // With line counts 2, 2, 1, 0 the tray takes the first, third and fourth candidates. When
        // the best count is 1 or 0 nothing is skipped.
        if (i > 0 && best >= 2 && candidates[i].lineClears == best) continue;
        results.push_back(Result(candidates[i].rawData, candidates[i].shapeData));
    }
    return results;
}

std::vector<ShapeResult> GenerationRules::Generate2ShapesNONPlacable() {
    permutation_.Reset();
    const int n = static_cast<int>(list_.size());
    std::vector<const Rotation*> candidates;
    for (int k = 0; k < n; ++k) {
        for (const Rotation& rot : Rotations(permutation_.Draw(n, random_))) {
            if (rot.piece && board_.FitsNowhere(*rot.piece)) candidates.push_back(&rot);
        }
    }
    if (candidates.empty()) engine::Log::Info("======= Ko co shape NON Placable");

    std::vector<ShapeResult> results;
    std::vector<int> taken;
    // k is 0, 1 or 2, the most pieces that fit nowhere. It is drawn even when there are no such
    // candidates, and it is not lowered when fewer are found: the loop below still runs 3 - k
    // rounds.
    const int k = random_.RangeInt(0, 3);
    if (k > 0) {
        for (const Rotation* rot : candidates) {
            if (static_cast<int>(results.size()) >= k) break;
            if (Taken(taken, rot->asset->staticShapeId)) continue;
            taken.push_back(rot->asset->staticShapeId);
            results.push_back(Result(rot->asset, rot->shape));
        }
    }
    // The rest complete lines, in 3 - k rounds of n draws. Only the first round walks a fresh
    // permutation; after it every draw answers 0, so the later rounds offer the list's first shape
    // again when it completes lines. Nothing is skipped: a shape offered above may come again.
    // The board does not change here, so each entry's answer is worked out once.
    permutation_.Reset();
    std::vector<std::optional<ShapeResult>> clearing(static_cast<size_t>(n));
    // Tells an entry not yet tested from one tested without finding a clear; an empty slot in
    // clearing means either.
    std::vector<bool> known(static_cast<size_t>(n), false);
    for (int round = 0; round < 3 - k; ++round) {
        for (int draw = 0; draw < n; ++draw) {
            const int entry = permutation_.Draw(n, random_);
            if (!known[entry]) {
                known[entry] = true;
                for (const Rotation& rot : Rotations(entry)) {
                    if (!rot.piece) continue;
                    if (auto clear = board_.FirstClear(*rot.piece)) {
                        clearing[entry] = Result(rot.asset, rot.shape, clear->lineClears);
                        // The first rotation that clears stands for the entry, even if a later one
                        // would complete more lines.
                        break;
                    }
                }
            }
            if (clearing[entry]) results.push_back(*clearing[entry]);
            // Caps the tray in the middle of a round. With k = 2 and no piece that fits nowhere,
            // the single round can still supply all three.
            if (results.size() >= 3) return results;
        }
    }
    return results;
}

std::vector<ShapeResult> GenerationRules::Generate1ShapePlacable2Random() {
    permutation_.Reset();
    const int n = static_cast<int>(list_.size());
    const Rotation* first = nullptr;
    for (int k = 0; k < n; ++k) {
        const int entry = permutation_.Draw(n, random_);
        if (first) continue;  // the draws still run so the random sequence does not depend on the board
        for (const Rotation& rot : Rotations(entry)) {
            if (rot.piece && board_.FirstFit(*rot.piece)) {
                first = &rot;
                break;
            }
        }
    }
    std::vector<ShapeResult> results;
    // When nothing fits, the result is empty and the random picks below are not drawn.
    if (!first) return results;
    results.push_back(Result(first->asset, first->shape));
    // Starting afresh lets the first shape come up again. The two random picks are not tested
    // against the board, and with a single entry in the list both come from that entry.
    permutation_.Reset();
    for (int k = 0; k < 2 && n > 0; ++k) {
        auto rotations = Rotations(permutation_.Draw(n, random_));
        // An entry without rotations uses up its turn, so the tray can end with fewer than three.
        if (rotations.empty()) continue;
        const Rotation& rot = rotations[random_.RangeInt(0, static_cast<int>(rotations.size()))];
        results.push_back(Result(rot.asset, rot.shape));
    }
    return results;
}
