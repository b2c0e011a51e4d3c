/*
 * Turns layouts and saved boards into JSON and back. Writers build ordered objects key by key,
 * with ListToJson making the arrays. Reading goes through Reader, which checks the values of one
 * object and lengthens a path text on the way down, so a LayoutFormatError tells where the bad
 * value sits. Layouts are read strictly: the first bad value ends the read. The saved board goes
 * through SalvageList and local catches instead, which turn such errors into fault lines and
 * default values.
 */
#include "game/foundation/model/LayoutRecords.h"

#include <algorithm>
#include <cstdint>

#include "game/foundation/model/GameConst.h"

using engine::Json;
using engine::OrderedJson;

// Worked out at each call from the mutable boardSize: 10 gives 100. A board built before boardSize
// changes keeps its old cell count.
int LayoutCellCount() {
    return GameConst::boardSize * GameConst::boardSize;
}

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

// The result refers into this model or to a shared empty record, so it must not be kept beyond the
// model or across a change of its lists.
const DataGemOnShape& SaveBoardModel::GemsOfSlot(int slot) const {
    // Static, because a reference to it leaves the function.
    static const DataGemOnShape kNone;
    // This test comes before the range check, so a model without per-slot records gives gemOnShape
    // for whatever slot is asked, even -1. With three records, slot 3 gives the empty one.
    if (lstGemOnShape.empty()) return gemOnShape;
    if (slot < 0 || slot >= static_cast<int>(lstGemOnShape.size())) return kNone;
    return lstGemOnShape[static_cast<size_t>(slot)];
}

namespace {

// The int overload has to be declared ahead of ListToJson: an int has no namespace through which
// the template could find a later ToJson. The record types of the header are found through their
// own namespace.
OrderedJson ToJson(const LayoutVector2& v);
OrderedJson ToJson(const SavedGemOnCoor& v);
OrderedJson ToJson(int v);

template <class T>
OrderedJson ListToJson(const std::vector<T>& list) {
    // Starting from an explicit array makes an empty list come out as [] and not as null, which
    // the list readers would refuse.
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
    // Keeps a reference to `j`, so a Reader must not outlive the JSON it reads. Throwing here
    // means that the other methods can count on an object.
    Reader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) throw LayoutFormatError(where_ + " is not an object");
    }

    void Bool(const char* key, bool& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_boolean()) Fail(key, "a bool");
            out = v->get<bool>();
        }
    }
    // `out` is written only after both checks, so it keeps its former value when the read throws.
    void Int(const char* key, int& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_number_integer()) Fail(key, "an int");
            // Fetched in 64 bits so that 3000000000 is refused by the range test and not cut down
            // to some other int.
            const auto wide = v->get<int64_t>();
            if (wide < INT32_MIN || wide > INT32_MAX) Fail(key, "an int in range");
            out = static_cast<int>(wide);
        }
    }
    // Whole numbers pass as well: 3 is read as 3.0, whereas Int refuses 3.0.
    void Float(const char* key, float& out) const {
        if (const Json* v = Find(key)) {
            if (!v->is_number()) Fail(key, "a number");
            out = v->get<float>();
        }
    }
    // Each entry gets its own path, such as layout.boardData[7], and `readOne` adds the key,
    // giving "layout.boardData[7].gemType is not an int". An exception from one entry leaves the
    // list partly filled, so callers must drop the record being built.
    template <class T, class F>
    void List(const char* key, std::vector<T>& out, F readOne) const {
        if (const Json* v = Find(key)) {
            if (!v->is_array()) Fail(key, "a list");
            out.clear();
            out.reserve(v->size());
            for (size_t i = 0; i < v->size(); ++i)
                out.push_back(readOne((*v)[i], where_ + "." + key + "[" + std::to_string(i) + "]"));
        }
    }
    // Leaves the type check to `readOne`, which makes a Reader of its own on the value. Without
    // the key the callback does not run and its target keeps the defaults.
    template <class F>
    void Object(const char* key, F readOne) const {
        if (const Json* v = Find(key)) readOne(*v, where_ + "." + key);
    }

private:
    // Null means that the key is absent. A key that holds a JSON null is found, and then fails the
    // type check of the caller.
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

// The counterpart of Reader::Int for a bare list entry: it has the same limits, but no key to add,
// since `where` already ends in the index.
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
        // The inner Reader takes the longer path, so a bad x is reported as "saved
        // board.gemOnShape.lstGemOnCoors[0].coordinate.x is not a number".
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

// One bad gem or layer throws for the whole record, so the saved board loses all gems of that one
// slot and not just the bad one.
DataGemOnShape GemOnShapeFromJson(const Json& j, const std::string& where) {
    Reader r(j, where);
    DataGemOnShape g;
    r.Int("shapeId", g.shapeId);
    r.List("lstGemOnCoors", g.lstGemOnCoors, GemOnCoorFromJson);
    r.List("lstGemLayer", g.lstGemLayer, IntFromJson);
    r.Int("gemType", g.gemType);
    return g;
}

// Rows and columns count from 0: with a boardSize of 10, index 23 gives "cell 23 (row 2, column
// 3)". The lower bound of 1 keeps the division from a zero size.
std::string CellPlace(size_t index) {
    const auto size = static_cast<size_t>(std::max(1, GameConst::boardSize));
    return "cell " + std::to_string(index) + " (row " + std::to_string(index / size) + ", column " +
           std::to_string(index % size) + ")";
}

// Reads the list under `key` entry by entry. An entry that cannot be read keeps its place as
// `fallback`, and `faults` gets the reason followed by `droppedEntry(index)`; a value that is
// not a list leaves `out` empty and notes `droppedList`.
template <class T, class F, class D>
void SalvageList(const Json& j, const char* key, const std::string& where, std::vector<T>& out, F readOne,
                 const T& fallback, D droppedEntry, const char* droppedList,
                 std::vector<std::string>& faults) {
    auto it = j.find(key);
    // An absent key is no fault: `out` keeps what it held and nothing is noted.
    if (it == j.end()) return;
    if (!it->is_array()) {
        faults.push_back(where + "." + key + " is not a list; " + droppedList);
        return;
    }
    out.clear();
    out.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        try {
            // A throw from `readOne` comes before anything is added, so each index adds exactly
            // one entry, either here or in the handler. Positions matter because they are the cell
            // or tray slot number.
            out.push_back(readOne((*it)[i], at));
        } catch (const LayoutFormatError& e) {
            faults.push_back(std::string(e.what()) + "; " + droppedEntry(i));
            out.push_back(fallback);
        }
    }
}

}  // namespace

// The keys must match those in CellFromJson. One renamed only here would count as missing there
// and silently give the default; the same holds for the other writer and reader pairs.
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

// An empty lstGemOnShape is written as [] and read back as empty, so GemsOfSlot goes on answering
// with gemOnShape after a round trip.
OrderedJson ToJson(const SaveBoardModel& v) {
    OrderedJson j;
    j["boardData"] = ListToJson(v.boardData);
    j["currentScore"] = v.currentScore;
    j["gemOnShape"] = ToJson(v.gemOnShape);
    j["lstShapeSpawned"] = ListToJson(v.lstShapeSpawned);
    j["lstGemOnShape"] = ListToJson(v.lstGemOnShape);
    return j;
}

std::string ToJsonText(const BoardDataModel& v) {
    return ToJson(v).dump();
}
std::string ToJsonText(const SaveBoardModel& v) {
    return ToJson(v).dump();
}

// Gives a complete model or throws; there is no half-read result. Without the boardData key the
// cell list comes back empty, not filled up to LayoutCellCount, so the caller has to check its
// size.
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

SaveBoardModel SaveBoardModelFromJson(const Json& j, std::vector<std::string>* dropped) {
    const std::string where = "saved board";
    // Made before anything else, so that a value that is not an object throws here, outside the
    // catches below.
    Reader r(j, where);
    std::vector<std::string> own;
    // Without a list from the caller the lines go to a local one, so the code below need not test
    // for null.
    std::vector<std::string>& faults = dropped ? *dropped : own;
    SaveBoardModel m;
    SalvageList(
        j, "boardData", where, m.boardData, CellFromJson, DataOnBoard{},
        [](size_t i) { return CellPlace(i) + " dropped"; }, "every cell dropped", faults);
    try {
        // Int assigns only after its checks, so a failed read leaves the default 0 that the fault
        // line speaks of.
        r.Int("currentScore", m.currentScore);
    } catch (const LayoutFormatError& e) {
        faults.push_back(std::string(e.what()) + "; score taken as 0");
    }
    try {
        r.Object("gemOnShape",
                 [&](const Json& g, const std::string& w) { m.gemOnShape = GemOnShapeFromJson(g, w); });
    } catch (const LayoutFormatError& e) {
        m.gemOnShape = DataGemOnShape{};
        faults.push_back(std::string(e.what()) + "; the tray piece's gems dropped");
    }
    SalvageList(
        j, "lstShapeSpawned", where, m.lstShapeSpawned, ShapeSpawnedFromJson, SavedShapeSpawned{},
        [](size_t i) { return "tray slot " + std::to_string(i) + " emptied"; }, "the tray dropped", faults);
    SalvageList(
        j, "lstGemOnShape", where, m.lstGemOnShape, GemOnShapeFromJson, DataGemOnShape{},
        [](size_t i) { return "the gems of tray slot " + std::to_string(i) + " dropped"; },
        "the tray pieces' gems dropped", faults);
    // A per-slot list that is there but unreadable must not hand the older single record to
    // every gem slot: those slots get no gems.
    if (auto it = j.find("lstGemOnShape"); it != j.end() && !it->is_array())
        m.lstGemOnShape.assign(static_cast<size_t>(std::max(1, GameConst::trayShapeCount)), DataGemOnShape{});
    return m;
}
