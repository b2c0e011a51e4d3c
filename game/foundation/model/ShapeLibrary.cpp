/*
 * Loads the shapes from JSON, checks them, derives their rotations and answers lookups by family,
 * group, id or name. FromFile parses the text and FromJson passes each entry to AddShape, which
 * stores a shape only after it passes the checks; tray probabilities are resolved afterwards,
 * since they refer to stored shapes. A bad entry is logged, kept in errors_ and skipped, so the
 * rest still loads. families_ and trayProb_ hold pointers to elements of shapes_, whose addresses
 * must therefore stay put as the library grows or moves. ShapeDataReader keeps a selected family
 * and shape between calls and reads rotations from them.
 */
#include "game/foundation/model/ShapeLibrary.h"

#include <cmath>
#include <fstream>
#include <set>
#include <utility>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"

namespace {

// There is no family 8, matching the gap in ShapeType.
bool KnownFamily(int type) {
    return (type >= 1 && type <= 7) || type == 9;
}

// Unknown numbers fall back to family 1, so 8, 0 and -3 all give 1. The result indexes families_
// directly, which needs a slot for 9.
int FamilyIndex(int type) {
    return (type >= 2 && type <= 7) || type == 9 ? type : 1;
}

std::string Describe(const std::string& name) {
    return "shape '" + name + "'";
}

// Flood fill from the smallest cell through side neighbours; cells touching just at a corner do
// not count as joined. The list must not be empty, because the first element is taken without a
// test.
bool Connected(const std::vector<BlockCell>& cells) {
    std::set<std::pair<int, int>> left;
    for (const BlockCell& c : cells) left.insert({c.x, c.y});
    std::vector<std::pair<int, int>> stack{*left.begin()};
    left.erase(left.begin());
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            auto it = left.find(n);
            if (it != left.end()) {
                stack.push_back(*it);
                // Erased as soon as it is stacked, so a cell is visited once; whatever remains at
                // the end was out of reach.
                left.erase(it);
            }
        }
    }
    return left.empty();
}

}  // namespace

// Returns the first broken rule as text that reads on after the shape's name, or an empty string
// when the rules hold.
std::string CheckShapeInvariants(const ScriptableShapeData& shape) {
    const auto& rotations = shape.lstShapeData;
    const size_t n = rotations.size();
    // Four quarter turns bring a shape back to itself, so its distinct rotations number 1, 2 or 4.
    // This also keeps n above zero for the modulo below.
    if (n != 1 && n != 2 && n != 4) return "holds " + std::to_string(n) + " rotations (1, 2 or 4 expected)";
    for (size_t k = 0; k < n; ++k) {
        const ShapeData& r = rotations[k];
        const std::string which = "rotation " + std::to_string(k);
        if (r.shapeID != static_cast<int>(k)) return which + " has shapeID " + std::to_string(r.shapeID);
        if (r.lstMatch.empty()) return which + " has no blocks";
        if (r.lstPos.size() != r.lstMatch.size())
            return which + " lists a different number of positions and cells";
        std::vector<BlockCell> cells;
        for (const Vector2f& v : r.lstMatch) {
            // A NaN differs from its own floor and is rejected here too, before the cast to int.
            if (v.x < 0.f || v.y < 0.f || v.x != std::floor(v.x) || v.y != std::floor(v.y)) {
                return which + " has a cell that is not a whole non-negative offset";
            }
            cells.push_back({static_cast<int>(v.x), static_cast<int>(v.y)});
        }
        // The comparison is strict, so a repeated cell fails as well as a wrong order.
        for (size_t i = 1; i < cells.size(); ++i) {
            const BlockCell& a = cells[i - 1];
            const BlockCell& b = cells[i];
            if (!(a.x < b.x || (a.x == b.x && a.y < b.y)))
                return which + " does not list its blocks row by row";
        }
        if (r.cells != cells) return which + " was not rebuilt after its cells changed";
        // A failed packing leaves blockCount at 0, which cannot equal the size of a list already
        // known to hold blocks.
        if (r.mask.blockCount != cells.size()) return which + " cannot be packed for the board";
    }
    // The check wraps around: the last rotation must turn into rotation 0, and a single rotation
    // must turn into itself.
    for (size_t k = 0; k < n; ++k) {
        if (TurnClockwise(rotations[k].cells) != rotations[(k + 1) % n].cells) {
            return "rotation " + std::to_string(k) + " turned clockwise is not rotation " +
                   std::to_string((k + 1) % n);
        }
    }
    return "";
}

void ShapeLibrary::Error(const std::string& message) {
    engine::Log::Error("ShapeLibrary: " + message);
    errors_.push_back(message);
}

// Changes shapes_ and families_ only after the last check, so a refused entry leaves nothing
// behind but its error message.
bool ShapeLibrary::AddShape(const engine::Json& entry) {
    // Read before the entry is known to be an object, so that even the first failure message has a
    // name to show.
    const std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                 ? entry["name"].get<std::string>()
                                 : std::string("(unnamed)");
    auto fail = [&](const std::string& why) {
        Error(Describe(name) + " " + why);
        return false;
    };
    if (!entry.is_object()) return fail("is not an object");
    for (const char* key : {"shapeType", "shapeGroupId", "staticShapeId"}) {
        if (!entry.contains(key) || !entry[key].is_number_integer())
            return fail(std::string("lacks integer ") + key);
    }
    const int type = entry["shapeType"].get<int>();
    if (!KnownFamily(type)) return fail("has unknown family " + std::to_string(type));
    if (!entry.contains("cells") || !entry["cells"].is_array() || entry["cells"].empty()) {
        return fail("lacks its rows of cells");
    }
    std::vector<BlockCell> cells;
    size_t width = 0;
    int x = 0;
    // x counts the rows read so far. The rows "##" and "#." give (0,0), (0,1) and (1,0), already
    // in the row-major order that CheckShapeInvariants demands.
    for (const auto& row : entry["cells"]) {
        if (!row.is_string()) return fail("has a row that is not text");
        const std::string text = row.get<std::string>();
        if (x == 0) width = text.size();
        if (text.size() != width || width == 0) return fail("has rows of different lengths");
        for (size_t y = 0; y < text.size(); ++y) {
            if (text[y] == '#') {
                cells.push_back({x, static_cast<int>(y)});
            } else if (text[y] != '.') {
                return fail("has a cell that is neither '#' nor '.'");
            }
        }
        ++x;
    }
    if (cells.empty()) return fail("has no blocks");
    int maxX = 0, maxY = 0, minY = static_cast<int>(width);
    for (const BlockCell& c : cells) {
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
        minY = std::min(minY, c.y);
    }
    // front() has the smallest x because the cells are in row order. The box must be tight, as
    // TurnClockwise mirrors against maxX and a loose box would not return to its starting cells:
    // "#." over "#." fails with maxY 0 against width - 1 = 1.
    if (cells.front().x != 0 || minY != 0 || maxX != x - 1 || maxY != static_cast<int>(width) - 1) {
        return fail("has an empty edge row or column");
    }
    if (maxX >= PieceMask::kMaxExtent || maxY >= PieceMask::kMaxExtent) return fail("is too large");
    if (!Connected(cells)) return fail("is not in one piece");

    const int staticId = entry["staticShapeId"].get<int>();
    const int group = entry["shapeGroupId"].get<int>();
    // Ids and family/group pairs are kept unique, so the first match in FindByStaticId and
    // FindByGroup is the sole one.
    if (FindByStaticId(staticId)) return fail("repeats staticShapeId " + std::to_string(staticId));
    if (FindByGroup(static_cast<ShapeType>(type), group)) {
        return fail("repeats family " + std::to_string(type) + " group " + std::to_string(group));
    }

    ScriptableShapeData shape;
    shape.name = name;
    shape.shapeType = static_cast<ShapeType>(type);
    shape.shapeGroupId = group;
    shape.staticShapeId = staticId;
    shape.size = entry.contains("size") && entry["size"].is_number_integer() ? entry["size"].get<int>()
                                                                             : static_cast<int>(cells.size());
    // Rotations are derived, never authored, so they cannot drift from one another.
    std::vector<BlockCell> current = cells;
    // The body runs first because current starts equal to cells. A square stops after 1 rotation,
    // a straight bar after 2, an L after 4.
    do {
        shape.lstShapeData.push_back(
            ShapeData::FromCells(static_cast<int>(shape.lstShapeData.size()), current, blockSize_));
        current = TurnClockwise(current);
    } while (current != cells && shape.lstShapeData.size() < 4);

    // Also catches what the size test lets through: a solid 6 x 6 block has extent 6 but 36
    // blocks, more than kMaxBlocks, so it cannot be packed.
    const std::string broken = CheckShapeInvariants(shape);
    if (!broken.empty()) return fail(broken);

    shapes_.push_back(std::move(shape));
    // Takes the address of the stored element, not of the local shape, which has been moved from.
    families_[type].push_back(&shapes_.back());
    return true;
}

ShapeLibrary ShapeLibrary::FromJson(const engine::Json& json) {
    ShapeLibrary lib;
    if (!json.is_object() || !json.contains("shapes") || !json["shapes"].is_array()) {
        lib.Error("the shape file holds no list \"shapes\"");
        return lib;
    }
    // Must be set before the shapes are added, because AddShape bakes blockSize_ into the image
    // positions. Zero or a negative size keeps the default.
    if (json.contains("blockSize") && json["blockSize"].is_number() && json["blockSize"].get<float>() > 0.f) {
        lib.blockSize_ = json["blockSize"].get<float>();
    }
    for (const auto& entry : json["shapes"]) lib.AddShape(entry);

    if (json.contains("trayProbability") && json["trayProbability"].is_array()) {
        for (const auto& entry : json["trayProbability"]) {
            if (!entry.is_object() || !entry.contains("staticShapeId") ||
                !entry["staticShapeId"].is_number_integer()) {
                lib.Error("a tray probability entry lacks its staticShapeId");
                continue;
            }
            const int id = entry["staticShapeId"].get<int>();
            const ScriptableShapeData* shape = lib.FindByStaticId(id);
            if (!shape) {
                lib.Error("a tray probability entry names unknown staticShapeId " + std::to_string(id));
                continue;
            }
            // An entry without an integer probability is still listed, with weight 0.
            int probability = 0;
            if (entry.contains("probability") && entry["probability"].is_number_integer()) {
                probability = entry["probability"].get<int>();
            }
            lib.trayProb_.lstShapeProb.push_back({shape, probability});
        }
    } else {
        lib.Error("the shape file holds no list \"trayProbability\"");
    }
    // Reached when the list is absent, empty or has no usable entry; each shape then gets the same
    // weight of 1. Without shapes the tray list stays empty.
    if (lib.trayProb_.lstShapeProb.empty() && !lib.shapes_.empty()) {
        engine::Log::Warning("ShapeLibrary: no tray probability entries, offering every shape");
        for (const ScriptableShapeData& shape : lib.shapes_)
            lib.trayProb_.lstShapeProb.push_back({&shape, 1});
    }
    return lib;
}

// Failure is reported through an empty library with its error recorded, not through an exception;
// Shipped relies on this to choose the fallback.
ShapeLibrary ShapeLibrary::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        ShapeLibrary lib;
        lib.Error("cannot open " + path.string());
        return lib;
    }
    engine::Json json = engine::Json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        ShapeLibrary lib;
        lib.Error(path.string() + " is not valid JSON");
        return lib;
    }
    return FromJson(json);
}

// Built through FromJson like a shipped file, so the single dot gets the same checks, mask and
// tray entry.
ShapeLibrary ShapeLibrary::Fallback() {
    engine::Json json = {{"shapes",
                          {{{"name", "S_1_0"},
                            {"shapeType", 1},
                            {"shapeGroupId", 0},
                            {"staticShapeId", 0},
                            {"cells", {"#"}}}}},
                         {"trayProbability", {{{"staticShapeId", 0}, {"probability", 1}}}}};
    return FromJson(json);
}

// Loaded on the first call and kept until the program ends, so pointers into it stay valid while
// the game runs. One usable shape is enough to keep the file's library; errors in other entries do
// not trigger the fallback.
const ShapeLibrary& ShapeLibrary::Shipped() {
    static const ShapeLibrary library = [] {
        ShapeLibrary lib = FromFile(engine::AssetFolder::Path() / "Data" / "shapes.json");
        if (lib.shapes_.empty()) {
            engine::Log::Error("ShapeLibrary: no usable shapes shipped, playing with a single dot");
            return Fallback();
        }
        return lib;
    }();
    return library;
}

const std::vector<const ScriptableShapeData*>& ShapeLibrary::Family(ShapeType type) const {
    return FamilyByNumber(static_cast<int>(type));
}

// Goes through FamilyIndex, so an unknown number gives the list of family 1 instead of an empty
// one.
const std::vector<const ScriptableShapeData*>& ShapeLibrary::FamilyByNumber(int type) const {
    return families_[FamilyIndex(type)];
}

const ScriptableShapeData* ShapeLibrary::FindByStaticId(int staticShapeId) const {
    for (const ScriptableShapeData& s : shapes_) {
        if (s.staticShapeId == staticShapeId) return &s;
    }
    return nullptr;
}

const ScriptableShapeData* ShapeLibrary::FindByGroup(ShapeType type, int shapeGroupId) const {
    for (const ScriptableShapeData& s : shapes_) {
        if (s.shapeType == type && s.shapeGroupId == shapeGroupId) return &s;
    }
    return nullptr;
}

// Names are not checked for repeats, so the earliest loaded shape wins; entries without a name
// share "(unnamed)".
const ScriptableShapeData* ShapeLibrary::FindByName(const std::string& name) const {
    for (const ScriptableShapeData& s : shapes_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Searches the tray list alone, so a shape that is in the library but not offered counts as
// missing. The first tray shape then stands in, and null comes back only when the list is empty.
const ScriptableShapeData* ShapeLibrary::ProbShapeByStaticId(int staticShapeId) const {
    const auto& list = trayProb_.lstShapeProb;
    if (list.empty()) return nullptr;
    for (const ShapeProb& p : list) {
        if (p.shapeData->staticShapeId == staticShapeId) return p.shapeData;
    }
    engine::Log::Warning("ShapeLibrary: no tray shape has staticShapeId " + std::to_string(staticShapeId) +
                         ", using " + list.front().shapeData->name);
    return list.front().shapeData;
}

// Compares the raw family number without FamilyIndex: 8 matches nothing and ends in the first tray
// shape, not in family 1.
const ScriptableShapeData* ShapeLibrary::ProbShapeByGroup(int shapeType, int shapeGroupId) const {
    const auto& list = trayProb_.lstShapeProb;
    if (list.empty()) return nullptr;
    for (const ShapeProb& p : list) {
        if (static_cast<int>(p.shapeData->shapeType) == shapeType &&
            p.shapeData->shapeGroupId == shapeGroupId) {
            return p.shapeData;
        }
    }
    engine::Log::Warning("ShapeLibrary: no tray shape of family " + std::to_string(shapeType) + " group " +
                         std::to_string(shapeGroupId) + ", using " + list.front().shapeData->name);
    return list.front().shapeData;
}

int ShapeLibrary::MaxBlockCount() const {
    int most = 0;
    for (const ScriptableShapeData& s : shapes_) {
        for (const ShapeData& r : s.lstShapeData) most = std::max(most, r.BlockCount());
    }
    return most;
}

// Selects by number; nothing is random here. The selected shape stays as it was until
// RandGroupShapeData finds another.
void ShapeDataReader::RandLstData(int type) {
    selectedList_ = &library_->FamilyByNumber(type);
}

// Needs a list chosen by RandLstData first and does nothing without one. A groupId that is not in
// the list leaves the earlier selection in place.
void ShapeDataReader::RandGroupShapeData(int groupId) {
    if (!selectedList_) return;
    for (const ScriptableShapeData* s : *selectedList_) {
        if (s->shapeGroupId == groupId) {
            selectedData_ = s;
            return;
        }
    }
}

// The family has to be selected before the group, since the group is looked up within the selected
// list.
const ShapeData* ShapeDataReader::GetShapeData(int type, int groupId, int index) {
    RandLstData(type);
    RandGroupShapeData(groupId);
    return GetShapeData(index);
}

// An index past the end is clamped to the last rotation: index 3 on a shape with 2 rotations gives
// rotation 1. A negative index or no selected shape gives null.
const ShapeData* ShapeDataReader::GetShapeData(int index) const {
    if (!selectedData_ || selectedData_->lstShapeData.empty() || index < 0) return nullptr;
    const auto& rotations = selectedData_->lstShapeData;
    return index < static_cast<int>(rotations.size()) ? &rotations[index] : &rotations.back();
}

// This is the number of shapes in the family, not its highest shapeGroupId; the two are unrelated
// when the ids have gaps.
int ShapeDataReader::GetMaxGroupInShapeData(int type) const {
    return static_cast<int>(library_->FamilyByNumber(type).size());
}

// Drops the selection but not the library, so GetShapeData(index) gives null until a family and
// group are selected again.
void ShapeDataReader::ResetAllSelectData() {
    selectedList_ = nullptr;
    selectedData_ = nullptr;
}
