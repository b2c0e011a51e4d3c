// Reads level layouts and the saved classic board from outside text, checks them, and always
// answers with a board the game can run on. Also the resource path rules of a level.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/model/GameConst.h"
#include "game/levels/model/LayoutRecords.h"

class ShapeLibrary;

// Which shapes exist: a preset by family, group and rotation; a saved tray piece by static id
// and rotation. A check left empty asks the shipped shape library.
struct LayoutShapeCheck {
    using PresetTest = std::function<bool(const HardSpawnShape&)>;
    using TrayTest = std::function<bool(int staticShapeId, int shapeId)>;
    using BlockTest = std::function<bool(int staticShapeId, int shapeId, float x, float y)>;

    LayoutShapeCheck() = default;
    LayoutShapeCheck(PresetTest presets, TrayTest tray, BlockTest blocks = {})
        : presetExists(std::move(presets)),
          trayShapeExists(std::move(tray)),
          trayBlockExists(std::move(blocks)) {}

    PresetTest presetExists;
    TrayTest trayShapeExists;
    // Whether rotation `shapeId` of the shape has a block at offset (x, y). Left empty while
    // trayShapeExists is set, every offset counts as a block.
    BlockTest trayBlockExists;

    // The shapes of `library` (which must outlive the check).
    static LayoutShapeCheck ForLibrary(const ShapeLibrary& library);

    bool PresetExists(const HardSpawnShape& s) const;
    bool TrayShapeExists(int staticShapeId, int shapeId) const;
    bool TrayBlockExists(int staticShapeId, int shapeId, float x, float y) const;
};

// How a text turned into a record; the record is usable in every case.
enum class LayoutStatus {
    Ok,
    Missing,       // no text at that path
    NotJson,       // not JSON, not an object, or a key of the wrong type
    BadCells,      // not boardSize^2 cells, or a cell colour / guard out of range
    BadCondition,  // a gem condition names a colour outside 0..3
    BadPreset,     // a preset piece names a shape that does not exist
};

struct LayoutLoadResult {
    BoardDataModel layout;
    LayoutStatus status = LayoutStatus::Ok;
};

struct SaveBoardLoadResult {
    SaveBoardModel board;
    // The first kind of fault found; the board keeps every part that is sound.
    LayoutStatus status = LayoutStatus::Ok;
    // Nothing of the text could be used (missing, not JSON, not an object): the board is empty.
    bool unreadable = false;
    // One line per part that was dropped, as logged.
    std::vector<std::string> dropped;
};

namespace LayoutLoader {

// `text` is the resource's content, nullopt when the resource does not exist; `path` is only
// for the log. Fallbacks: missing or not JSON -> BoardDataModel::Empty(); bad cells -> empty
// cells with the file's other settings; bad conditions are dropped; bad presets are dropped.
LayoutLoadResult ParseLevel(const std::optional<std::string>& text, std::string_view path,
                            const LayoutShapeCheck& shapes = {});

// Only what is damaged is dropped, each with a logged line: a cell that cannot be read or holds
// a colour or guard out of range becomes empty, cells past the board are dropped and missing
// ones are empty, a tray slot naming an unknown shape is emptied with its gems, a gem record
// that cannot be read or has a bad colour is dropped, a gem off its piece's blocks is dropped.
// Text that is missing or not a JSON object gives SaveBoardModel::Empty().
SaveBoardLoadResult ParseSaveBoard(const std::optional<std::string>& text, std::string_view where,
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
