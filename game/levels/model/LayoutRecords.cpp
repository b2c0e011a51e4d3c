/*
 * Converts board layouts and saved boards to JSON and back. The writers fill ordered objects, so
 * the text lists keys in the order they are assigned here. The readers start from a
 * default-constructed record and overwrite it through Reader: an absent key keeps the default,
 * while a value of the wrong kind throws LayoutFormatError with the path to that key. Only JSON
 * kinds and int ranges are checked here, not list lengths or whether a gem type exists.
 */
#include "game/levels/model/LayoutRecords.h"

#include <cstdint>

#include "game/foundation/model/GameConst.h"

using engine::Json;
using engine::OrderedJson;

int LayoutCellCount() {
    return GameConst::boardSize * GameConst::boardSize;
}

// Gives default-constructed cells for the whole board. The Empty() boards get their full cell
// count from here, whereas a board read from JSON has as many cells as its list.
std::vector<DataOnBoard> EmptyLayoutCells() {
    return std::vector<DataOnBoard>(LayoutCellCount());
}

BoardDataModel BoardDataModel::Empty() {
    BoardDataModel m;
    m.boardData = EmptyLayoutCells();
    return m;
}

SaveBoardModel SaveBoardModel::Empty() {
    SaveBoardModel m;
    m.boardData = EmptyLayoutCells();
    return m;
}

namespace {

// These must be declared before ListToJson. An int has no associated namespace, and
// argument-dependent lookup does not search an unnamed namespace, so the template would not find
// them if they first appeared below it.
OrderedJson ToJson(const LayoutVector2& v);
OrderedJson ToJson(const SavedGemOnCoor& v);
OrderedJson ToJson(int v);

template <class T>
OrderedJson ListToJson(const std::vector<T>& list) {
    OrderedJson a = OrderedJson::array();
    for (const auto& v : list) a.push_back(ToJson(v));
    return a;
}

OrderedJson ToJson(const LayoutVector2& v) {
    OrderedJson j;
    j["x"] = v.x;
    j["y"] = v.y;
    return j;
}

OrderedJson ToJson(const SavedGemOnCoor& v) {
    OrderedJson j;
    j["coordinate"] = ToJson(v.coordinate);
    j["layer"] = v.layer;
    return j;
}

OrderedJson ToJson(int v) {
    return v;
}

// The readers walk one object; `where` names the key path for the error message.
class Reader {
public:
    // Keeps a reference to the JSON value, so that value must outlive the Reader. Refusing
    // non-objects here lets the other methods look keys up without checking again.
    Reader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) throw LayoutFormatError(where_ + " is not an object");
    }

    // A key that holds null counts as present and fails the check; only a missing key leaves `out`
    // alone.
    void Bool(const char* key, bool& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_boolean()) Fail(key, "a bool");
            out = v->get<bool>();
        }
    }
    // Reads 64 bits first, so that 2147483648 is rejected instead of being cut down to a different
    // int. A number written as 3.0 is refused too, because the JSON library holds it as a float.
    void Int(const char* key, int& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_number_integer()) Fail(key, "an int");
            const auto wide = v->get<int64_t>();
            if (wide < INT32_MIN || wide > INT32_MAX) Fail(key, "an int in range");
            out = static_cast<int>(wide);
        }
    }
    // Whole numbers are accepted as well, so both 2 and 2.0 are valid coordinates.
    void Float(const char* key, float& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_number()) Fail(key, "a number");
            out = v->get<float>();
        }
    }
    template <class T, class F>
    void List(const char* key, std::vector<T>& out, F readOne) const {
        if (const Json* v = Find(key)) {
            if (!v->is_array()) Fail(key, "a list");
            // A list that is present replaces the old content, so an empty list gives an empty
            // vector, while a missing key keeps what was there.
            out.clear();
            out.reserve(v->size());
            for (size_t i = 0; i < v->size(); ++i)
                out.push_back(readOne((*v)[i], where_ + "." + key + "[" + std::to_string(i) + "]"));
        }
    }
    // Makes no check of its own: readOne gets the value and its path and builds a Reader, which
    // throws when the value is not an object. With the key absent, readOne is not called.
    template <class F>
    void Object(const char* key, F readOne) const {
        if (const Json* v = Find(key)) readOne(*v, where_ + "." + key);
    }

private:
    // The pointer leads into the JSON value that the Reader refers to; it is null when the key is
    // absent.
    const Json* Find(const char* key) const {
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    [[noreturn]] void Fail(const char* key, const char* kind) const {
        throw LayoutFormatError(where_ + "." + key + " is not " + kind);
    }

    const Json& j_;
    std::string where_;
};

DataOnBoard CellFromJson(const Json& j, const std::string& where) {
    Reader r(j, where);
    DataOnBoard c;
    r.Bool("isFill", c.isFill);
    r.Int("gemType", c.gemType);
    r.Int("gemGuard", c.gemGuard);
    return c;
}

GemCondition ConditionFromJson(const Json& j, const std::string& where) {
    Reader r(j, where);
    GemCondition c;
    r.Int("gemType", c.gemType);
    r.Int("value", c.value);
    r.Bool("canExceed", c.canExceed);
    return c;
}

HardSpawnShape HardSpawnFromJson(const Json& j, const std::string& where) {
    Reader r(j, where);
    HardSpawnShape s;
    r.Int("shapeType", s.shapeType);
    r.Int("shapeGroupId", s.shapeGroupId);
    r.Int("shapeId", s.shapeId);
    return s;
}

// The same rules as Reader::Int, for list elements, which have an index in their path instead of a
// key.
int IntFromJson(const Json& j, const std::string& where) {
    if (!j.is_number_integer()) throw LayoutFormatError(where + " is not an int");
    const auto wide = j.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) throw LayoutFormatError(where + " is not an int in range");
    return static_cast<int>(wide);
}

SavedGemOnCoor GemOnCoorFromJson(const Json& j, const std::string& where) {
    Reader r(j, where);
    SavedGemOnCoor g;
    r.Object("coordinate", [&](const Json& c, const std::string& w) {
        Reader rc(c, w);
        rc.Float("x", g.coordinate.x);
        rc.Float("y", g.coordinate.y);
    });
    r.Int("layer", g.layer);
    return g;
}

SavedShapeSpawned ShapeSpawnedFromJson(const Json& j, const std::string& where) {
    Reader r(j, where);
    SavedShapeSpawned s;
    r.Int("shapeStaticId", s.shapeStaticId);
    r.Int("shapeId", s.shapeId);
    r.Bool("isGem", s.isGem);
    return s;
}

}  // namespace

// The key names here must match CellFromJson. A name changed on one side only would be read as an
// absent key and quietly give the default value. The same holds for the other writer and reader
// pairs.
OrderedJson ToJson(const DataOnBoard& v) {
    OrderedJson j;
    j["isFill"] = v.isFill;
    j["gemType"] = v.gemType;
    j["gemGuard"] = v.gemGuard;
    return j;
}

OrderedJson ToJson(const GemCondition& v) {
    OrderedJson j;
    j["gemType"] = v.gemType;
    j["value"] = v.value;
    j["canExceed"] = v.canExceed;
    return j;
}

OrderedJson ToJson(const HardSpawnShape& v) {
    OrderedJson j;
    j["shapeType"] = v.shapeType;
    j["shapeGroupId"] = v.shapeGroupId;
    j["shapeId"] = v.shapeId;
    return j;
}

OrderedJson ToJson(const BoardDataModel& v) {
    OrderedJson j;
    j["boardData"] = ListToJson(v.boardData);
    j["isGem"] = v.isGem;
    j["isScore"] = v.isScore;
    j["lstHardSpawn"] = ListToJson(v.lstHardSpawn);
    j["lstGemCondition"] = ListToJson(v.lstGemCondition);
    j["scoreCondition"] = v.scoreCondition;
    j["numOfBlockSpawn"] = v.numOfBlockSpawn;
    j["isAutoBoardSpawn"] = v.isAutoBoardSpawn;
    j["isAutoSpawnField"] = v.isAutoSpawnField;
    j["isCollectGem"] = v.isCollectGem;
    j["is2Layer"] = v.is2Layer;
    j["is3Layer"] = v.is3Layer;
    return j;
}

OrderedJson ToJson(const BoardDataJson& v) {
    OrderedJson j;
    j["boardStatus"] = ListToJson(v.boardStatus);
    return j;
}

OrderedJson ToJson(const DataGemOnShape& v) {
    OrderedJson j;
    j["shapeId"] = v.shapeId;
    j["lstGemOnCoors"] = ListToJson(v.lstGemOnCoors);
    j["lstGemLayer"] = ListToJson(v.lstGemLayer);
    j["gemType"] = v.gemType;
    return j;
}

OrderedJson ToJson(const SavedShapeSpawned& v) {
    OrderedJson j;
    j["shapeStaticId"] = v.shapeStaticId;
    j["shapeId"] = v.shapeId;
    j["isGem"] = v.isGem;
    return j;
}

OrderedJson ToJson(const SaveBoardModel& v) {
    OrderedJson j;
    j["boardData"] = ListToJson(v.boardData);
    j["currentScore"] = v.currentScore;
    j["gemOnShape"] = ToJson(v.gemOnShape);
    j["lstShapeSpawned"] = ListToJson(v.lstShapeSpawned);
    return j;
}

// Compact text without indentation or a final newline; the level generator adds the newline
// itself.
std::string ToJsonText(const BoardDataModel& v) {
    return ToJson(v).dump();
}
std::string ToJsonText(const SaveBoardModel& v) {
    return ToJson(v).dump();
}

// There is no partial result: the first bad value throws before `m` is returned. A string in the
// third condition, for example, reports "layout.lstGemCondition[2].value is not an int".
BoardDataModel BoardDataModelFromJson(const Json& j) {
    Reader r(j, "layout");
    BoardDataModel m;
    r.List("boardData", m.boardData, CellFromJson);
    r.Bool("isGem", m.isGem);
    r.Bool("isScore", m.isScore);
    r.List("lstHardSpawn", m.lstHardSpawn, HardSpawnFromJson);
    r.List("lstGemCondition", m.lstGemCondition, ConditionFromJson);
    r.Int("scoreCondition", m.scoreCondition);
    r.Int("numOfBlockSpawn", m.numOfBlockSpawn);
    r.Bool("isAutoBoardSpawn", m.isAutoBoardSpawn);
    r.Bool("isAutoSpawnField", m.isAutoSpawnField);
    r.Bool("isCollectGem", m.isCollectGem);
    r.Bool("is2Layer", m.is2Layer);
    r.Bool("is3Layer", m.is3Layer);
    return m;
}

BoardDataJson BoardDataJsonFromJson(const Json& j) {
    Reader r(j, "layout");
    BoardDataJson m;
    r.List("boardStatus", m.boardStatus, IntFromJson);
    return m;
}

SaveBoardModel SaveBoardModelFromJson(const Json& j) {
    Reader r(j, "saved board");
    SaveBoardModel m;
    r.List("boardData", m.boardData, CellFromJson);
    r.Int("currentScore", m.currentScore);
    // Nested readers extend the path they are given, so a bad coordinate is reported as "saved
    // board.gemOnShape.lstGemOnCoors[0].coordinate.x is not a number".
    r.Object("gemOnShape", [&](const Json& g, const std::string& w) {
        Reader rg(g, w);
        rg.Int("shapeId", m.gemOnShape.shapeId);
        rg.List("lstGemOnCoors", m.gemOnShape.lstGemOnCoors, GemOnCoorFromJson);
        rg.List("lstGemLayer", m.gemOnShape.lstGemLayer, IntFromJson);
        rg.Int("gemType", m.gemOnShape.gemType);
    });
    r.List("lstShapeSpawned", m.lstShapeSpawned, ShapeSpawnedFromJson);
    return m;
}
