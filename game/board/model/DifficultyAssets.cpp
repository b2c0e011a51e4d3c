/*
 * Loads the two difficulty tables and the list of shapes for an empty board, falling back to
 * built-in data when a file cannot be used. Load reads the folder, EmptyBoardShapesFromJson
 * extracts the ids, and Resolve turns them into shape pointers through the library. The built-in
 * ids go through Resolve as well, so an id the library lacks is dropped there too.
 */
#include "game/board/model/DifficultyAssets.h"

#include <fstream>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"

std::vector<int> DefaultEmptyBoardShapeIds() {
    return {2, 3, 4, 5, 6, 8, 22, 27};
}

namespace {
std::vector<const ScriptableShapeData*> Resolve(const std::vector<int>& ids, const std::string& source,
                                                const ShapeLibrary& library) {
    std::vector<const ScriptableShapeData*> shapes;
    for (int id : ids) {
        if (const auto* shape = library.FindByStaticId(id)) {
            // The list holds the pointers the library returned and owns no shape, so it can be
            // shorter than the id list.
            shapes.push_back(shape);
        } else {
            engine::Log::Warning("Empty-board shapes " + source + ": no shape with static id " +
                                 std::to_string(id));
        }
    }
    return shapes;
}
}  // namespace

std::vector<const ScriptableShapeData*> EmptyBoardShapesFromJson(const engine::Json& json,
                                                                 const std::string& source,
                                                                 const ShapeLibrary& library) {
    std::vector<int> ids;
    // The key is looked up only after the object and contains tests, since reading a missing key
    // of a const JSON object is not allowed. An array that is present but empty gives an empty
    // list, not the built-in one.
    if (json.is_object() && json.contains("staticShapeIds") && json["staticShapeIds"].is_array()) {
        for (const auto& v : json["staticShapeIds"]) {
            if (v.is_number_integer()) {
                ids.push_back(v.get<int>());
            } else {
                engine::Log::Warning("Empty-board shapes " + source +
                                     ": a static id that is not a number is skipped");
            }
        }
    } else {
        engine::Log::Error("Empty-board shapes " + source +
                           ": no \"staticShapeIds\" array; the built-in list is used");
        ids = DefaultEmptyBoardShapeIds();
    }
    return Resolve(ids, source, library);
}

DifficultyAssets DifficultyAssets::Load(const std::string& folder, const ShapeLibrary& library) {
    DifficultyAssets assets;
    assets.classic =
        DifficultySettings::LoadFile(folder + "/classic.json", 3, DifficultySettings::DefaultClassic());
    assets.adventure =
        DifficultySettings::LoadFile(folder + "/adventure.json", 2, DifficultySettings::DefaultAdventure());
    const std::string path = folder + "/empty_board.json";
    std::ifstream in(path);
    // Passing false turns off parse exceptions: bad syntax gives a discarded value, which the next
    // test catches.
    engine::Json json = in ? engine::Json::parse(in, nullptr, false) : engine::Json();
    if (!in || json.is_discarded()) {
        engine::Log::Error("Empty-board shapes " + path +
                           ": missing or not valid JSON; the built-in list is used");
        assets.emptyBoardShapes = Resolve(DefaultEmptyBoardShapeIds(), path, library);
    } else {
        assets.emptyBoardShapes = EmptyBoardShapesFromJson(json, path, library);
    }
    return assets;
}

DifficultyAssets DifficultyAssets::LoadShipped(const ShapeLibrary& library) {
    return Load((engine::AssetFolder::Path() / "Data" / "Difficulty").string(), library);
}

const DifficultyAssets& DifficultyAssets::Shipped() {
    // Built on the first call and shared afterwards, so later changes to the files have no effect
    // during the run.
    static const DifficultyAssets shipped = LoadShipped(ShapeLibrary::Shipped());
    return shipped;
}
