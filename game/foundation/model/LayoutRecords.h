// The level layout and the saved classic board as plain records, with their JSON form:
// one object per record, keys in declaration order, 100 cells row by row.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Json.h"

// Gem colours as the layout stores them (ints): -1 none, 0..3 blue, orange, yellow, green.
constexpr int kLayoutNoGem = -1;
constexpr int kLayoutGemColours = 4;
inline bool IsLayoutGemColour(int gemType) {
    return gemType >= 0 && gemType < kLayoutGemColours;
}

// One cell of a layout or of the saved board.
struct DataOnBoard {
    bool isFill = false;
    int gemType = kLayoutNoGem;
    int gemGuard = 0;  // guard layers: 0 or 1 bare, 2 or 3 guarded

    bool IsGemCell() const { return isFill && IsLayoutGemColour(gemType); }
    bool operator==(const DataOnBoard&) const = default;
};

// One goal or hand-out count of a layout, per colour.
struct GemCondition {
    int gemType = kLayoutNoGem;
    int value = 0;
    bool canExceed = false;  // the hand-out never runs out
    bool operator==(const GemCondition&) const = default;
};

// A piece the tray is made to offer, by shape family, group and rotation.
struct HardSpawnShape {
    int shapeType = 0;
    int shapeGroupId = 0;
    int shapeId = 0;
    bool operator==(const HardSpawnShape&) const = default;
};

// The level JSON.
struct BoardDataModel {
    std::vector<DataOnBoard> boardData;
    bool isGem = false;
    bool isScore = false;
    std::vector<HardSpawnShape> lstHardSpawn;
    std::vector<GemCondition> lstGemCondition;
    int scoreCondition = 0;
    int numOfBlockSpawn = 0;
    bool isAutoBoardSpawn = false;
    bool isAutoSpawnField = false;
    bool isCollectGem = false;
    bool is2Layer = false;
    bool is3Layer = false;

    // boardSize^2 empty cells and no goals: the board a level gets when its file is unusable.
    static BoardDataModel Empty();
    bool operator==(const BoardDataModel&) const = default;
};

// The older cell-status JSON of the guided first game: 0 empty, 1 block, 2 gem.
struct BoardDataJson {
    std::vector<int> boardStatus;
    bool operator==(const BoardDataJson&) const = default;
};

struct LayoutVector2 {
    float x = 0.f;
    float y = 0.f;
    bool operator==(const LayoutVector2&) const = default;
};

// One gem on a tray piece, as the saved board keeps it.
struct SavedGemOnCoor {
    LayoutVector2 coordinate;
    int layer = 0;
    bool operator==(const SavedGemOnCoor&) const = default;
};

// The gems of one tray piece: which piece (its tray slot, -1 for none), where its gems sit on
// its blocks, their guard layers and their colour.
struct DataGemOnShape {
    int shapeId = -1;
    std::vector<SavedGemOnCoor> lstGemOnCoors;
    std::vector<int> lstGemLayer;
    int gemType = kLayoutNoGem;
    bool operator==(const DataGemOnShape&) const = default;
};

// One tray position of the saved board; -1 ids for an empty position.
struct SavedShapeSpawned {
    int shapeStaticId = -1;
    int shapeId = -1;
    bool isGem = false;
    bool operator==(const SavedShapeSpawned&) const = default;
};

// The classic game in progress (value of SAVE_BOARD).
struct SaveBoardModel {
    std::vector<DataOnBoard> boardData;
    int currentScore = 0;
    // The first tray piece that carried gems. Saves made before the tray's gems were kept per
    // slot hold only this; it is still written so that such a save and this one read alike.
    DataGemOnShape gemOnShape;
    std::vector<SavedShapeSpawned> lstShapeSpawned;
    // The gems of each tray slot, index = slot; a slot without gems (or already placed) has an
    // empty record. Empty in a save of the older form.
    std::vector<DataGemOnShape> lstGemOnShape;

    // boardSize^2 empty cells, no tray, no gem piece.
    static SaveBoardModel Empty();
    // The gems to put back on the piece of tray slot `slot`: its own record, or in a save of the
    // older form the one gem record it kept.
    const DataGemOnShape& GemsOfSlot(int slot) const;
    bool operator==(const SaveBoardModel&) const = default;
};

// Number of cells a layout must hold: GameConst::boardSize squared.
int LayoutCellCount();
std::vector<DataOnBoard> EmptyLayoutCells();

engine::OrderedJson ToJson(const DataOnBoard& v);
engine::OrderedJson ToJson(const GemCondition& v);
engine::OrderedJson ToJson(const HardSpawnShape& v);
engine::OrderedJson ToJson(const BoardDataModel& v);
engine::OrderedJson ToJson(const BoardDataJson& v);
engine::OrderedJson ToJson(const DataGemOnShape& v);
engine::OrderedJson ToJson(const SavedShapeSpawned& v);
engine::OrderedJson ToJson(const SaveBoardModel& v);

// Compact text, as the engine's JSON utility writes it.
std::string ToJsonText(const BoardDataModel& v);
std::string ToJsonText(const SaveBoardModel& v);

// Thrown by the readers below when a key holds the wrong kind of value; `what` names the key.
struct LayoutFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Readers: a missing key keeps the field's default (as the engine's JSON utility does);
// a key of the wrong type throws LayoutFormatError. No range checks here (see LayoutLoader).
BoardDataModel BoardDataModelFromJson(const engine::Json& j);
BoardDataJson BoardDataJsonFromJson(const engine::Json& j);
// The saved board is read part by part, so that one damaged part does not cost the rest: a cell,
// a tray slot or a gem record that cannot be read keeps its default (an empty cell, an empty
// slot, no gems) at its place in its list, and a line saying what was dropped goes to `dropped`.
// Throws LayoutFormatError only when `j` is not an object.
SaveBoardModel SaveBoardModelFromJson(const engine::Json& j, std::vector<std::string>* dropped = nullptr);
