// Reads level layouts from outside text, checks them, and always answers with a board the game
// can run on (the saved classic board has its own reader, beside the saved records). Also the resource path
// rules of a level.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/foundation/model/SaveBoardReader.h"

struct LayoutLoadResult {
    BoardDataModel layout;
    LayoutStatus status = LayoutStatus::Ok;
};

namespace LayoutLoader {

// `text` is the resource's content, nullopt when the resource does not exist; `path` is only
// for the log. Fallbacks: missing or not JSON -> BoardDataModel::Empty(); bad cells -> empty
// cells with the file's other settings; bad conditions are dropped; bad presets are dropped.
LayoutLoadResult ParseLevel(const std::optional<std::string>& text, std::string_view path,
                            const LayoutShapeCheck& shapes = {});

// The guided first game's cell-status board; a bad one gives boardSize^2 empty cells.
BoardDataJson ParseCellStatus(const std::optional<std::string>& text, std::string_view path);

// Reads assets/Resources/<path>.json below `resourcesRoot`; nullopt when the file is absent or
// the path tries to leave the folder.
std::optional<std::string> ReadResource(const std::string& resourcesRoot, std::string_view path);

}  // namespace LayoutLoader

// What decides the layout of a game.
struct LayoutPathInput {
    PlayMode playMode = PlayMode::LevelMode;
    int curMode = 0;            // CUR_MODE
    int currentLevel = 1;       // GameState.currentLevel
    int firstDataLoad = 0;      // remote "first_data"
    int journeyCollection = 0;  // GameState.journeyCollection
    int journeyLevel = 0;       // GameState.journeyLevel
    int dailyLevel = -1;        // level number of the chosen calendar day
};

namespace LayoutPath {

// The text resource of the level's layout; empty for the classic modes (nothing is loaded).
std::string ForLevel(const LayoutPathInput& in);
// The cell-status board's path: the level-mode rules, or "Daily/{0}" in the daily mode.
std::string ForCellStatus(const LayoutPathInput& in);

}  // namespace LayoutPath
