// The shipped difficulty data: the classic and adventure tables and the
// shapes offered on an empty board (assets/Data/Difficulty/).
#pragma once
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/board/model/DifficultySettings.h"
#include "game/foundation/model/ShapeLibrary.h"

struct DifficultyAssets {
    DifficultySettings classic;    // at least three levels
    DifficultySettings adventure;  // at least two levels
    std::vector<const ScriptableShapeData*> emptyBoardShapes;

    // Reads classic.json, adventure.json and empty_board.json from `folder`;
    // each broken file is logged and replaced by the built-in data.
    static DifficultyAssets Load(const std::string& folder, const ShapeLibrary& library);
    static DifficultyAssets LoadShipped(const ShapeLibrary& library);
    // The shipped files over the shipped shape library, read once for the whole run.
    static const DifficultyAssets& Shipped();
};

// {"staticShapeIds":[...]}: unknown ids are logged and skipped.
std::vector<const ScriptableShapeData*> EmptyBoardShapesFromJson(const engine::Json& json,
                                                                 const std::string& source,
                                                                 const ShapeLibrary& library);
// Square, lines, corner and T: pieces that open a game well.
std::vector<int> DefaultEmptyBoardShapeIds();
