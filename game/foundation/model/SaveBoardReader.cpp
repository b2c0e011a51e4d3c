/*
 * Turns the text of a saved board into a model cut or filled to the board's size, dropping damaged
 * parts one by one. Parsing comes first, then the cells, the tray slots and last the gems on the
 * tray pieces, because gems are judged against slots that have already been checked. Whether a
 * shape, rotation or block exists is asked of a set of replaceable tests, which fall back to the
 * shipped shape library when left empty. Each drop is logged and recorded, and the first one sets
 * the status.
 */
#include "game/foundation/model/SaveBoardReader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/foundation/model/ShapeLibrary.h"

using engine::Json;
using engine::Log;

namespace {
// Covers a failed look-up too: a null shape has no rotations. With four rotations, ids 0 to 3 pass
// and -1 or 4 fail.
bool HasRotation(const ScriptableShapeData* shape, int shapeId) {
    return shape && shapeId >= 0 && shapeId < static_cast<int>(shape->lstShapeData.size());
}
}  // namespace

// Sets all three tests, so the fallbacks in the methods below, which call the same method on this
// result, end after one step.
LayoutShapeCheck LayoutShapeCheck::ForLibrary(const ShapeLibrary& library) {
    LayoutShapeCheck check;
    check.presetExists = [&library](const HardSpawnShape& s) {
        // The family lookup maps unknown numbers onto S_1; a preset must name a real family.
        const bool family = (s.shapeType >= 1 && s.shapeType <= 7) || s.shapeType == 9;
        // The family test comes first, so the cast and look-up happen only for 1 to 7 and 9; 0, 8
        // or 10 is refused without asking the library.
        return family && HasRotation(library.FindByGroup(static_cast<ShapeType>(s.shapeType), s.shapeGroupId),
                                     s.shapeId);
    };
    check.trayShapeExists = [&library](int staticShapeId, int shapeId) {
        return HasRotation(library.FindByStaticId(staticShapeId), shapeId);
    };
    check.trayBlockExists = [&library](int staticShapeId, int shapeId, float x, float y) {
        const ScriptableShapeData* shape = library.FindByStaticId(staticShapeId);
        // Must precede the loop, which dereferences the shape and indexes its rotation list
        // unchecked.
        if (!HasRotation(shape, shapeId)) return false;
        // The piece matches its gems to its blocks by exact position, so the saved one must be too.
        for (const Vector2f& block : shape->lstShapeData[static_cast<size_t>(shapeId)].lstMatch)
            if (block.x == x && block.y == y) return true;
        return false;
    };
    return check;
}

bool LayoutShapeCheck::PresetExists(const HardSpawnShape& s) const {
    if (presetExists) return presetExists(s);
    return ForLibrary(ShapeLibrary::Shipped()).PresetExists(s);
}

bool LayoutShapeCheck::TrayShapeExists(int staticShapeId, int shapeId) const {
    if (trayShapeExists) return trayShapeExists(staticShapeId, shapeId);
    return ForLibrary(ShapeLibrary::Shipped()).TrayShapeExists(staticShapeId, shapeId);
}

bool LayoutShapeCheck::TrayBlockExists(int staticShapeId, int shapeId, float x, float y) const {
    if (trayBlockExists) return trayBlockExists(staticShapeId, shapeId, x, y);
    // A caller with its own tray test may use ids the shipped library doesn't know, so the library
    // is not asked about their blocks.
    if (trayShapeExists) return true;
    return ForLibrary(ShapeLibrary::Shipped()).TrayBlockExists(staticShapeId, shapeId, x, y);
}

namespace layout_detail {

std::string Quoted(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

// With exceptions off, malformed text comes back as a discarded value instead of a throw. Valid
// JSON of another kind, such as [1], is refused as well, so a caller holding a value can look up
// keys in it.
std::optional<Json> ParseJson(const std::string& text, std::string_view path, std::string_view what) {
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(std::string(what) + " " + Quoted(path) + " is not a JSON object; using an empty board");
        return std::nullopt;
    }
    return j;
}

}  // namespace layout_detail

using layout_detail::ParseJson;
using layout_detail::Quoted;

namespace {

// Empty positions of the tray are saved as -1 ids and are not shapes.
bool TrayEntryOk(const SavedShapeSpawned& s, const LayoutShapeCheck& shapes) {
    // Both ids must be -1. A slot with only one of them at -1 goes to the shape test like any
    // other.
    if (s.shapeStaticId == -1 && s.shapeId == -1) return true;
    return shapes.TrayShapeExists(s.shapeStaticId, s.shapeId);
}

}  // namespace

namespace {

// The fault of one cell, or an empty string when it is sound.
std::string OneCellFault(const DataOnBoard& c) {
    // Colour is tested before guard, so a cell with both faults reports only its colour.
    if (c.gemType != kLayoutNoGem && !IsLayoutGemColour(c.gemType))
        return "has gem colour " + std::to_string(c.gemType);
    if (c.gemGuard < 0 || c.gemGuard > 3) return "has " + std::to_string(c.gemGuard) + " guard layers";
    return {};
}

std::string CellName(size_t index) {
    // The floor of 1 keeps the division and remainder below from dividing by zero. With a board
    // size of 8, index 19 is row 2, column 3.
    const auto size = static_cast<size_t>(std::max(1, GameConst::boardSize));
    return "cell " + std::to_string(index) + " (row " + std::to_string(index / size) + ", column " +
           std::to_string(index % size) + ")";
}

// Stream output gives the short form, 0.5, where std::to_string would give 0.500000.
std::string Offset(const LayoutVector2& v) {
    auto num = [](float f) {
        std::ostringstream ss;
        ss << f;
        return ss.str();
    };
    return "(" + num(v.x) + ", " + num(v.y) + ")";
}

}  // namespace

// Works on one model from top to bottom, and the order matters: lists are trimmed before they are
// walked, and slots are settled before their gems.
SaveBoardLoadResult LayoutLoader::ParseSaveBoard(const std::optional<std::string>& text,
                                                 std::string_view where, const LayoutShapeCheck& shapes) {
    SaveBoardLoadResult out{SaveBoardModel::Empty(), LayoutStatus::Ok, false, {}};
    if (!text) {
        // Absent text is not logged and adds nothing to the dropped list; only the status and the
        // flag tell of it.
        out.status = LayoutStatus::Missing;
        out.unreadable = true;
        return out;
    }
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Saved board " + Quoted(where) + " is not a JSON object; starting from an empty board");
        // The same status is used further down for single keys that can't be read. The unreadable
        // flag tells the two apart: it is set only when nothing was used.
        out.status = LayoutStatus::NotJson;
        out.unreadable = true;
        return out;
    }
    // Each damaged part is logged on its own line and dropped; the rest of the game comes back.
    auto drop = [&](LayoutStatus s, const std::string& line) {
        Log::Error("Saved board " + Quoted(where) + ": " + line);
        out.dropped.push_back(line);
        // Later faults don't replace the first: a bad cell followed by an unknown tray shape
        // leaves BadCells, while both lines are in the dropped list.
        if (out.status == LayoutStatus::Ok) out.status = s;
    };
    std::vector<std::string> unreadable;
    // Parts the conversion could not read come back as lines, which are then reported like the
    // faults found here.
    SaveBoardModel m = SaveBoardModelFromJson(j, &unreadable);
    for (const std::string& line : unreadable) drop(LayoutStatus::NotJson, line);

    auto& cells = m.boardData;
    const auto cellCount = static_cast<size_t>(LayoutCellCount());
    if (cells.size() > cellCount) {
        // The count is also the index of the first cell past the end: at board size 8 that is cell
        // 64, named as row 8, column 0.
        drop(LayoutStatus::BadCells, "holds " + std::to_string(cells.size()) + " cells; " +
                                         CellName(cellCount) + " and after lie past the board, dropped");
        cells.resize(cellCount);
    } else if (auto list = j.find("boardData");
               cells.size() < cellCount && list != j.end() && list->is_array()) {
        // Reported only when the save has a boardData array that is too short: 60 cells of 64
        // gives "the missing 4 are empty". Without such an array the cells are filled in below
        // with no line from here.
        drop(LayoutStatus::BadCells, "holds " + std::to_string(cells.size()) + " cells; the missing " +
                                         std::to_string(cellCount - cells.size()) + " are empty");
    }
    cells.resize(cellCount);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (std::string fault = OneCellFault(cells[i]); !fault.empty()) {
            drop(LayoutStatus::BadCells, CellName(i) + " " + fault + "; cell dropped");
            // The cell is reset in place, not erased, since its index is its position on the
            // board.
            cells[i] = DataOnBoard{};
        }
    }

    // A negative count cast to size_t would become huge, and the trims below would never take
    // effect.
    const auto slots = static_cast<size_t>(std::max(0, GameConst::trayShapeCount));
    // The tray is only shortened, never padded, and the gem list has its own length. Loops that
    // use both must check the index against each.
    auto& tray = m.lstShapeSpawned;
    if (tray.size() > slots) {
        drop(LayoutStatus::BadPreset, "holds " + std::to_string(tray.size()) +
                                          " tray slots; those past slot " + std::to_string(slots - 1) +
                                          " dropped");
        tray.resize(slots);
    }
    auto& slotGems = m.lstGemOnShape;
    if (slotGems.size() > slots) {
        drop(LayoutStatus::BadCells, "holds gems for " + std::to_string(slotGems.size()) +
                                         " tray slots; those past slot " + std::to_string(slots - 1) +
                                         " dropped");
        slotGems.resize(slots);
    }
    for (size_t i = 0; i < tray.size(); ++i) {
        SavedShapeSpawned& s = tray[i];
        if (TrayEntryOk(s, shapes)) continue;
        drop(LayoutStatus::BadPreset, "tray slot " + std::to_string(i) +
                                          " names a shape that does not exist (static id " +
                                          std::to_string(s.shapeStaticId) + ", rotation " +
                                          std::to_string(s.shapeId) + "); slot emptied");
        s = SavedShapeSpawned{};
        // The gems go with their piece, so the gem loop below doesn't report the same slot again.
        if (i < slotGems.size()) slotGems[i] = DataGemOnShape{};
    }

    // The older single gem record: a bad colour drops it.
    if (m.gemOnShape.gemType != kLayoutNoGem && !IsLayoutGemColour(m.gemOnShape.gemType)) {
        drop(LayoutStatus::BadCells,
             "the tray piece's gems have colour " + std::to_string(m.gemOnShape.gemType) + "; gems dropped");
        m.gemOnShape = DataGemOnShape{};
    }
    for (size_t i = 0; i < slotGems.size(); ++i) {
        DataGemOnShape& gems = slotGems[i];
        const std::string slot = "tray slot " + std::to_string(i);
        if (gems.gemType != kLayoutNoGem && !IsLayoutGemColour(gems.gemType)) {
            drop(LayoutStatus::BadCells,
                 "the gems of " + slot + " have colour " + std::to_string(gems.gemType) + "; gems dropped");
            gems = DataGemOnShape{};
            continue;
        }
        // Guards the tray index below: a gem record with no matching slot is kept without a
        // position check, as is one that has no gems.
        if (i >= tray.size() || gems.lstGemOnCoors.empty()) continue;
        const SavedShapeSpawned& piece = tray[i];
        if (piece.shapeStaticId == -1) {
            drop(LayoutStatus::BadCells, slot + " is empty but has gems; gems dropped");
            gems = DataGemOnShape{};
            continue;
        }
        // A gem must sit on one of its piece's blocks; its layer goes with it.
        for (size_t g = gems.lstGemOnCoors.size(); g-- > 0;) {
            // The walk runs from the last gem to the first, so an erase moves only gems already
            // checked. Three gems are visited as 2, 1, 0, and the test before the decrement stops
            // the unsigned index from wrapping.
            const LayoutVector2 at = gems.lstGemOnCoors[g].coordinate;
            if (shapes.TrayBlockExists(piece.shapeStaticId, piece.shapeId, at.x, at.y)) continue;
            drop(LayoutStatus::BadCells,
                 "a gem of " + slot + " at " + Offset(at) + " is off its piece; gem dropped");
            gems.lstGemOnCoors.erase(gems.lstGemOnCoors.begin() + static_cast<std::ptrdiff_t>(g));
            // The layers are paired with the gems by index, but the saved list may be shorter.
            // With three gems and two layers, dropping gem 2 leaves the layers alone and dropping
            // gem 1 removes layer 1.
            if (g < gems.lstGemLayer.size())
                gems.lstGemLayer.erase(gems.lstGemLayer.begin() + static_cast<std::ptrdiff_t>(g));
        }
    }
    out.board = std::move(m);
    return out;
}
