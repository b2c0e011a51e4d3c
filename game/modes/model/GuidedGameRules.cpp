/*
 * Searches depth first through the orders and positions of the given pieces and stops at the first
 * placement that completes a line.
 */
#include "game/modes/model/GuidedGameRules.h"

namespace guided_rules {

bool CanStillClearALine(const BoardBits& board, const std::vector<const ShapeData*>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ShapeData* piece = pieces[i];
        if (!piece) continue;
        std::vector<const ShapeData*> rest;
        for (size_t j = 0; j < pieces.size(); ++j)
            if (j != i) rest.push_back(pieces[j]);
        for (const BoardCell& at : board.AllFits(*piece)) {
            if (!board.LinesCompletedBy(*piece, at.row, at.col).Empty()) return true;
            if (rest.empty()) continue;
            // Placements that completed a line have already returned, so this copy needs no
            // clearing, and the caller's board stays unchanged.
            BoardBits after = board;
            after.Place(*piece, at.row, at.col);
            if (CanStillClearALine(after, rest)) return true;
        }
    }
    return false;
}

}  // namespace guided_rules
