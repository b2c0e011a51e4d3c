/*
 * Turns layout text into board records and builds the paths that name it. ParseLevel and
 * ParseCellStatus report bad content through the log and hand back a usable board, so callers need
 * no error branch to go on. They differ in strictness: a level keeps its sound parts, while a
 * cell-status board is taken whole or not at all. LayoutPath yields names without an extension,
 * and ReadResource adds ".json" and reads the text, giving nullopt when it cannot.
 */
#include "game/levels/model/LayoutLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "game/foundation/model/ShapeLibrary.h"

using engine::Json;
using engine::Log;
using layout_detail::ParseJson;
using layout_detail::Quoted;

namespace {

// A fault in the cell list, or an empty string when the cells are sound.
std::string CellFault(const std::vector<DataOnBoard>& cells) {
    // The wording starts with a verb or a cell number because the caller puts the quoted path in
    // front. Checking stops at the first fault, so one log line stands for the whole list.
    if (static_cast<int>(cells.size()) != LayoutCellCount())
        return "has " + std::to_string(cells.size()) + " cells, not " + std::to_string(LayoutCellCount());
    for (size_t i = 0; i < cells.size(); ++i) {
        const DataOnBoard& c = cells[i];
        if (c.gemType != kLayoutNoGem && !IsLayoutGemColour(c.gemType))
            return "cell " + std::to_string(i) + " has gem colour " + std::to_string(c.gemType);
        if (c.gemGuard < 0 || c.gemGuard > 3)
            return "cell " + std::to_string(i) + " has " + std::to_string(c.gemGuard) + " guard layers";
    }
    return {};
}

}  // namespace

LayoutLoadResult LayoutLoader::ParseLevel(const std::optional<std::string>& text, std::string_view path,
                                          const LayoutShapeCheck& shapes) {
    // `out` holds the empty board until the very end, so each early return hands back a complete
    // fallback and only has to set the status.
    LayoutLoadResult out{BoardDataModel::Empty(), LayoutStatus::Ok};
    if (!text) {
        Log::Error("Level layout " + Quoted(path) + " not found; using an empty board");
        out.status = LayoutStatus::Missing;
        return out;
    }
    auto j = ParseJson(*text, path, "Level layout");
    if (!j) {
        out.status = LayoutStatus::NotJson;
        return out;
    }
    BoardDataModel m;
    // Only a format error is turned into a fallback here; any other exception passes on to the
    // caller.
    try {
        m = BoardDataModelFromJson(*j);
    } catch (const LayoutFormatError& e) {
        Log::Error("Level layout " + Quoted(path) + ": " + e.what() + "; using an empty board");
        out.status = LayoutStatus::NotJson;
        return out;
    }

    // Later faults keep what is sound; the first one found is reported.
    auto note = [&](LayoutStatus s) {
        // Later faults are still logged but do not replace the status: bad cells followed by a
        // dropped preset report BadCells.
        if (out.status == LayoutStatus::Ok) out.status = s;
    };
    if (std::string fault = CellFault(m.boardData); !fault.empty()) {
        Log::Error("Level layout " + Quoted(path) + " " + fault + "; using an empty board");
        // Only the cells are replaced. The goals, switches and presets read from the same text
        // stay in force.
        m.boardData = EmptyLayoutCells();
        note(LayoutStatus::BadCells);
    }
    // A condition of an unknown colour would index the per-colour badges and sprites.
    std::erase_if(m.lstGemCondition, [&](const GemCondition& c) {
        if (IsLayoutGemColour(c.gemType)) return false;
        Log::Error("Level layout " + Quoted(path) + " has a gem condition of colour " +
                   std::to_string(c.gemType) + "; condition dropped");
        note(LayoutStatus::BadCondition);
        return true;
    });
    // A preset is kept only if the shape check knows its combination of type, group and rotation,
    // so later code is not handed one that cannot be built.
    std::erase_if(m.lstHardSpawn, [&](const HardSpawnShape& s) {
        if (shapes.PresetExists(s)) return false;
        Log::Error("Level layout " + Quoted(path) + " names a shape that does not exist (type " +
                   std::to_string(s.shapeType) + ", group " + std::to_string(s.shapeGroupId) + ", rotation " +
                   std::to_string(s.shapeId) + "); preset dropped");
        note(LayoutStatus::BadPreset);
        return true;
    });
    out.layout = std::move(m);
    return out;
}

BoardDataJson LayoutLoader::ParseCellStatus(const std::optional<std::string>& text, std::string_view path) {
    // One zero per grid cell rather than an empty vector, so readers can index the fallback like a
    // real board.
    BoardDataJson empty{std::vector<int>(LayoutCellCount(), 0)};
    if (!text) {
        Log::Error("Cell-status board " + Quoted(path) + " not found; using an empty board");
        return empty;
    }
    auto j = ParseJson(*text, path, "Cell-status board");
    if (!j) return empty;
    BoardDataJson m;
    try {
        m = BoardDataJsonFromJson(*j);
    } catch (const LayoutFormatError& e) {
        Log::Error("Cell-status board " + Quoted(path) + ": " + e.what() + "; using an empty board");
        return empty;
    }
    // Both tests are needed: all_of is true for an empty list, and a list of the right length may
    // still hold a status such as 5.
    const bool sized = static_cast<int>(m.boardStatus.size()) == LayoutCellCount();
    const bool known =
        std::all_of(m.boardStatus.begin(), m.boardStatus.end(), [](int s) { return s >= 0 && s <= 2; });
    if (!sized || !known) {
        Log::Error("Cell-status board " + Quoted(path) + " does not hold " +
                   std::to_string(LayoutCellCount()) + " cells of status 0 to 2; using an empty board");
        return empty;
    }
    return m;
}

std::optional<std::string> LayoutLoader::ReadResource(const std::string& resourcesRoot,
                                                      std::string_view path) {
    namespace fs = std::filesystem;
    fs::path root = fs::weakly_canonical(fs::path(resourcesRoot));
    // A trailing slash leaves an empty last component, which would match nothing in the file path
    // and make the check below refuse every file.
    if (root.filename().empty()) root = root.parent_path();
    // Resolving ".." and existing links first is what gives the comparison below its meaning. An
    // absolute `path` replaces the root in this join and is then refused by the same check.
    const fs::path file = fs::weakly_canonical(root / (std::string(path) + ".json"));
    // Refuse anything outside the resources folder ("../" in a remote-made path).
    auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    (void)unused;
    // Whole components are compared, not characters, so a sibling folder "Resources2" does not
    // pass for "Resources". A refused path and an unreadable file give the same nullopt.
    if (rootEnd != root.end()) return std::nullopt;
    // Binary mode hands the bytes on unchanged, without line-end conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
// Joins the parts with no space of its own, so the prefix has to end in one: "Mode " with 0 and 6
// gives "Mode 0/6".
std::string Format(const char* prefix, int a, int b) {
    return std::string(prefix) + std::to_string(a) + "/" + std::to_string(b);
}
std::string LevelModePath(const LayoutPathInput& in) {
    // Only the first five levels of mode 0 can come from a remote set: with firstDataLoad 2, level
    // 5 gives "Remote 2/5" and level 6 gives "Mode 0/6".
    if (in.firstDataLoad != 0 && in.curMode == 0 && in.currentLevel <= 5)
        return Format("Remote ", in.firstDataLoad, in.currentLevel);
    return Format("Mode ", in.curMode, in.currentLevel);
}
}  // namespace

std::string LayoutPath::ForLevel(const LayoutPathInput& in) {
    switch (in.playMode) {
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            // The empty path means there is no layout to load, so it should not be passed on to
            // ReadResource.
            return {};
        case PlayMode::Journey: {
            std::string path = Format("Journey/Collection ", in.journeyCollection, in.journeyLevel);
            Log::Info("======= data path = " + path);
            return path;
        }
        case PlayMode::DailyMode:
            return "Daily/" + std::to_string(in.dailyLevel);
        case PlayMode::LevelMode:
            break;
    }
    return LevelModePath(in);
}

std::string LayoutPath::ForCellStatus(const LayoutPathInput& in) {
    // Only the daily mode has its own branch; journey and classic games fall through to the
    // level-mode path, unlike in ForLevel.
    if (in.playMode == PlayMode::DailyMode) return "Daily/" + std::to_string(in.dailyLevel);
    return LevelModePath(in);
}
