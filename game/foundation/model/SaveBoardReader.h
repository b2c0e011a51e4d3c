// Reads the saved classic board from outside text and checks it against the shipped shapes:
// only what is damaged is dropped, each part with a logged line, and the answer is always a board
// the game can run on. The level layouts' reader shares its shape check and statuses.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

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

// Only what is damaged is dropped, each with a logged line: a cell that cannot be read or holds
// a colour or guard out of range becomes empty, cells past the board are dropped and missing
// ones are empty, a tray slot naming an unknown shape is emptied with its gems, a gem record
// that cannot be read or has a bad colour is dropped, a gem off its piece's blocks is dropped.
// Text that is missing or not a JSON object gives SaveBoardModel::Empty().
SaveBoardLoadResult ParseSaveBoard(const std::optional<std::string>& text, std::string_view where,
                                   const LayoutShapeCheck& shapes = {});

}  // namespace LayoutLoader

// Shared by the layout readers.
namespace layout_detail {
std::string Quoted(std::string_view path);
// The text as a JSON object; nullopt (logged as "<what> <path> is not a JSON object") otherwise.
std::optional<engine::Json> ParseJson(const std::string& text, std::string_view path, std::string_view what);
}  // namespace layout_detail
