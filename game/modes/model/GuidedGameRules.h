// The guided first game's plain rules: whether the pieces left in its tray can still lead to a
// cleared line, so that a last step that can no longer be finished is laid out again.
#pragma once
#include <vector>

#include "game/board/model/BoardBits.h"
#include "game/foundation/model/ShapeData.h"

namespace guided_rules {

// True when some order of placing some of `pieces` (each at most once) completes a row or a
// column on `board`.
bool CanStillClearALine(const BoardBits& board, const std::vector<const ShapeData*>& pieces);

}  // namespace guided_rules
