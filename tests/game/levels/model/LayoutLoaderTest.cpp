/*
 * Checks how a layout path is chosen, how layouts and saved boards turn into JSON and back, and
 * what the loader returns for damaged text. The parsers hand back a usable board in each damaged
 * case, together with a status, and log errors under the path or key they were given. The two
 * formats differ in strictness: one bad cell empties a level's whole board, while a saved board
 * loses just the damaged part. Parse calls without a shape check are judged by the shipped shape
 * library, so their fixtures need real shapes; the others pass a check of their own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/foundation/model/GameConst.h"
#include "game/levels/model/LayoutLoader.h"

namespace {

// Presets and tray pieces of the sample records are made up; these tests are about the format.
const LayoutShapeCheck kAnyShape{[](const HardSpawnShape&) { return true; }, [](int, int) { return true; }};

// Valid for the loader apart from its invented presets: cells use colours from -1, a filled cell
// without a gem, up to 3, and guards from 0 to 3. Several tests damage one part of it and expect
// the rest back, so an invalid value added here would break them.
BoardDataModel SampleLayout() {
    BoardDataModel m = BoardDataModel::Empty();
    m.boardData[0] = {true, -1, 0};
    m.boardData[11] = {true, 2, 3};
    m.boardData[99] = {true, 0, 1};
    m.isGem = true;
    m.isScore = true;
    m.lstHardSpawn = {{2, 1, 0}, {9, 0, 3}};
    m.lstGemCondition = {{0, 5, false}, {2, 3, true}};
    m.scoreCondition = 750;
    m.numOfBlockSpawn = 6;
    m.isAutoBoardSpawn = true;
    m.isAutoSpawnField = false;
    m.isCollectGem = false;
    m.is2Layer = true;
    m.is3Layer = false;
    return m;
}

std::string Text(const BoardDataModel& m) {
    return ToJsonText(m);
}

// The layout text with one key replaced.
std::string With(const char* key, engine::OrderedJson value) {
    auto j = ToJson(SampleLayout());
    // The key already exists, so the ordered object replaces its value in place and the key order
    // stays as declared.
    j[key] = std::move(value);
    return j.dump();
}

// Only cell 5 is filled, and with the default arguments it is valid, so a list of 99 or 101 cells
// is wrong by its length alone. The tests on colour and guard keep 100 cells and spoil cell 5
// instead.
engine::OrderedJson Cells(int count, int colourAt5 = -1, int guardAt5 = 0) {
    engine::OrderedJson a = engine::OrderedJson::array();
    for (int i = 0; i < count; ++i)
        a.push_back(ToJson(DataOnBoard{i == 5, i == 5 ? colourAt5 : -1, i == 5 ? guardAt5 : 0}));
    return a;
}

}  // namespace

TEST(LayoutPath, ChoosesTheResourceByModeAndRemote) {
    struct Case {
        LayoutPathInput in;
        std::string path;
    };
    // The remote set replaces the built-in one when the mode index is 0, the remote number is
    // above 0 and the level is at most 5: level 5 with remote 1 gives "Remote 1/5", while level 6
    // with remote 3 stays at "Mode 0/6". Journey and daily play ignore the remote number, and
    // classic play has no layout, hence the empty path.
    const Case cases[] = {
        {{PlayMode::LevelMode, 0, 6, 3, 0, 0, -1}, "Mode 0/6"},
        {{PlayMode::LevelMode, 0, 4, 3, 0, 0, -1}, "Remote 3/4"},
        {{PlayMode::LevelMode, 0, 5, 1, 0, 0, -1}, "Remote 1/5"},
        {{PlayMode::LevelMode, 0, 4, 0, 0, 0, -1}, "Mode 0/4"},
        {{PlayMode::LevelMode, 2, 4, 3, 0, 0, -1}, "Mode 2/4"},  // the remote rule is for mode 0 only
        {{PlayMode::LevelMode, 7, 100, 0, 0, 0, -1}, "Mode 7/100"},
        {{PlayMode::Journey, 0, 4, 3, 2, 17, -1}, "Journey/Collection 2/17"},
        {{PlayMode::DailyMode, 0, 4, 3, 0, 0, 112}, "Daily/112"},
        {{PlayMode::ClassicNew, 0, 4, 3, 0, 0, -1}, ""},
        {{PlayMode::ClassicContinue, 1, 1, 0, 0, 0, -1}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LayoutPath::ForLevel(c.in), c.path) << c.path;

    // The capture has to exist before the call, since the log line and not the returned path is
    // checked here.
    engine::LogCapture log;
    LayoutPath::ForLevel({PlayMode::Journey, 0, 1, 0, 1, 3, -1});
    EXPECT_TRUE(log.Contains("======= data path = Journey/Collection 1/3"));
}

TEST(LayoutPath, CellStatusBoardUsesLevelRulesOrDaily) {
    EXPECT_EQ(LayoutPath::ForCellStatus({PlayMode::DailyMode, 0, 2, 0, 0, 0, 9}), "Daily/9");
    // Journey gets no collection path here: it follows the level rules, so mode index 0, level 2
    // and remote 4 give "Remote 4/2". Classic play gets a real path as well, where ForLevel
    // returns an empty one.
    EXPECT_EQ(LayoutPath::ForCellStatus({PlayMode::Journey, 0, 2, 4, 1, 1, 9}), "Remote 4/2");
    EXPECT_EQ(LayoutPath::ForCellStatus({PlayMode::ClassicNew, 3, 8, 0, 0, 0, 9}), "Mode 3/8");
}

TEST(LayoutRecords, LevelJsonKeepsDeclaredKeyOrderAndRoundTrips) {
    const BoardDataModel m = SampleLayout();
    const std::string text = Text(m);
    // Searching backwards from position 0 can match at the very start only, so this pins boardData
    // as the first key.
    EXPECT_EQ(text.rfind(R"({"boardData":[{"isFill":true,"gemType":-1,"gemGuard":0},)", 0), 0u);
    // The remaining keys are compared as one piece of text, so a key that is moved, renamed or
    // added among them fails even though the round trip below could still succeed.
    const std::string tail =
        R"("isGem":true,"isScore":true,"lstHardSpawn":[{"shapeType":2,"shapeGroupId":1,"shapeId":0},)"
        R"({"shapeType":9,"shapeGroupId":0,"shapeId":3}],"lstGemCondition":[{"gemType":0,"value":5,)"
        R"("canExceed":false},{"gemType":2,"value":3,"canExceed":true}],"scoreCondition":750,)"
        R"("numOfBlockSpawn":6,"isAutoBoardSpawn":true,"isAutoSpawnField":false,"isCollectGem":false,)"
        R"("is2Layer":true,"is3Layer":false})";
    EXPECT_NE(text.find(tail), std::string::npos) << text;

    const auto back = LayoutLoader::ParseLevel(text, "Mode 0/1", kAnyShape);
    EXPECT_EQ(back.status, LayoutStatus::Ok);
    EXPECT_EQ(back.layout, m);
}

TEST(LayoutRecords, SavedBoardRoundTrips) {
    SaveBoardModel s = SaveBoardModel::Empty();
    s.boardData[42] = {true, 3, 2};
    s.currentScore = 1234;
    // The record holds the shape id, the gems with their coordinates and guard layers, the layer
    // list and the gem colour, in that order.
    s.gemOnShape = {7, {{{0.f, 1.f}, 2}, {{1.f, 0.f}, 0}}, {0, 2, 0}, 1};
    // The pair -1, -1 marks an empty tray slot. It is a valid entry and must survive the round
    // trip as it is.
    s.lstShapeSpawned = {{4, 1, true}, {-1, -1, false}, {12, 0, false}};
    s.lstGemOnShape = {s.gemOnShape, {}, {}};
    const std::string text = ToJsonText(s);
    EXPECT_NE(
        text.find(R"("gemOnShape":{"shapeId":7,"lstGemOnCoors":[{"coordinate":{"x":0.0,"y":1.0},"layer":2})"),
        std::string::npos)
        << text;
    // The per-slot gems follow the tray, after every key of the older form.
    EXPECT_NE(text.find(R"(,"lstGemOnShape":[{"shapeId":7,)"), std::string::npos) << text;
    EXPECT_GT(text.find("lstGemOnShape"), text.find("lstShapeSpawned"));
    const auto back = LayoutLoader::ParseSaveBoard(text, "SAVE_BOARD", kAnyShape);
    EXPECT_EQ(back.status, LayoutStatus::Ok);
    EXPECT_EQ(back.board, s);
}

TEST(LayoutLoader, MalformedLevelGivesADefinedBoardAndNamesThePath) {
    const BoardDataModel sample = SampleLayout();
    struct Case {
        const char* name;
        std::optional<std::string> text;
        LayoutStatus status;
        bool keepsSettings;  // the file's goals and switches survive
    };
    // Text that can't be read as a layout, down to a single value of the wrong type such as "yes"
    // for isGem, costs the whole layout. Well-typed cells with a wrong count, colour or guard cost
    // the cells but keep the goals and switches.
    const Case cases[] = {
        {"missing", std::nullopt, LayoutStatus::Missing, false},
        {"not json", std::string("{\"boardData\": [ {\"isFill\": tru"), LayoutStatus::NotJson, false},
        {"empty text", std::string(""), LayoutStatus::NotJson, false},
        {"not an object", std::string("[1,2,3]"), LayoutStatus::NotJson, false},
        {"wrong type", With("isGem", "yes"), LayoutStatus::NotJson, false},
        {"cell not an object", With("boardData", engine::OrderedJson::array({1, 2})), LayoutStatus::NotJson,
         false},
        {"no cells", With("boardData", engine::OrderedJson::array()), LayoutStatus::BadCells, true},
        {"99 cells", With("boardData", Cells(99)), LayoutStatus::BadCells, true},
        {"101 cells", With("boardData", Cells(101)), LayoutStatus::BadCells, true},
        {"colour 4", With("boardData", Cells(100, 4)), LayoutStatus::BadCells, true},
        {"colour -2", With("boardData", Cells(100, -2)), LayoutStatus::BadCells, true},
        {"guard 7", With("boardData", Cells(100, 1, 7)), LayoutStatus::BadCells, true},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        const auto r = LayoutLoader::ParseLevel(c.text, "Mode 3/42", kAnyShape);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE(log.Contains("\"Mode 3/42\"", engine::LogLevel::Error)) << c.name;
        // Holds for all the cases: one cell of colour 4 among 100 empties the board, so no
        // half-valid set of cells gets through.
        EXPECT_EQ(r.layout.boardData, EmptyLayoutCells()) << c.name;
        if (c.keepsSettings) {
            BoardDataModel expected = sample;
            expected.boardData = EmptyLayoutCells();
            EXPECT_EQ(r.layout, expected) << c.name;
        } else {
            EXPECT_EQ(r.layout, BoardDataModel::Empty()) << c.name;
        }
    }
}

TEST(LayoutLoader, DropsConditionsOfUnknownColourAndPresetsOfUnknownShapes) {
    auto j = ToJson(SampleLayout());
    j["lstGemCondition"].push_back(ToJson(GemCondition{4, 2, false}));
    // Colour -1 is valid in a cell, where it means no gem, but not in a condition, which has to
    // name a colour.
    j["lstGemCondition"].push_back(ToJson(GemCondition{-1, 2, false}));
    LayoutShapeCheck noFamilyEight = kAnyShape;
    noFamilyEight.presetExists = [](const HardSpawnShape& s) { return s.shapeType != 8; };
    j["lstHardSpawn"].push_back(ToJson(HardSpawnShape{8, 0, 0}));
    engine::LogCapture log;
    const auto r = LayoutLoader::ParseLevel(j.dump(), "Daily/5", noFamilyEight);
    // Two conditions and one preset are dropped, but the status can name just one kind of fault,
    // and here it is the condition. The log count below covers all three.
    EXPECT_EQ(r.status, LayoutStatus::BadCondition);
    EXPECT_EQ(r.layout, SampleLayout());  // the board and the sound entries are kept
    EXPECT_EQ(log.Count("\"Daily/5\"", engine::LogLevel::Error), 3);

    // A library-backed check decides which presets exist.
    LayoutShapeCheck onlyGroupZero;
    onlyGroupZero.presetExists = [](const HardSpawnShape& s) { return s.shapeGroupId == 0; };
    const auto r2 = LayoutLoader::ParseLevel(ToJsonText(SampleLayout()), "Mode 0/2", onlyGroupZero);
    EXPECT_EQ(r2.status, LayoutStatus::BadPreset);
    // The sample's presets are {2, 1, 0} and {9, 0, 3}; the first belongs to group 1 and is
    // dropped.
    ASSERT_EQ(r2.layout.lstHardSpawn.size(), 1u);
    EXPECT_EQ(r2.layout.lstHardSpawn[0], (HardSpawnShape{9, 0, 3}));
}

TEST(LayoutLoader, PresetsAreCheckedAgainstTheShippedShapes) {
    const ShapeLibrary& library = ShapeLibrary::Shipped();
    const ScriptableShapeData& shape = library.Shapes().back();
    const int type = static_cast<int>(shape.shapeType);
    const int rotations = static_cast<int>(shape.lstShapeData.size());
    struct Case {
        HardSpawnShape preset;
        bool kept;
    };
    // A preset needs an existing family and group and a rotation index from 0 to rotations - 1.
    // The index equal to the count is the first one past the end.
    const Case cases[] = {
        {{type, shape.shapeGroupId, 0}, true},
        {{type, shape.shapeGroupId, rotations - 1}, true},
        {{type, shape.shapeGroupId, rotations}, false},
        {{type, shape.shapeGroupId, -1}, false},
        {{type, 9999, 0}, false},
        {{8, 0, 0}, false},  // no family 8, even though its lookup falls back to S_1
        {{0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // The board is otherwise empty and valid, so the status depends on the preset alone.
        BoardDataModel m = BoardDataModel::Empty();
        m.lstHardSpawn = {c.preset};
        engine::LogCapture log;
        // No shape check is passed, so the shipped library decides, which is what this test is
        // about.
        const auto r = LayoutLoader::ParseLevel(ToJsonText(m), "Mode 1/1");
        EXPECT_EQ(r.layout.lstHardSpawn.size(), c.kept ? 1u : 0u)
            << c.preset.shapeType << "/" << c.preset.shapeId;
        EXPECT_EQ(r.status, c.kept ? LayoutStatus::Ok : LayoutStatus::BadPreset);
    }
}

TEST(LayoutLoader, MissingKeysKeepDefaults) {
    auto j = ToJson(SampleLayout());
    // A missing key is no error, unlike a key with a value of the wrong type. The sample had two
    // presets and a score of 750, so the empty list and the 0 below can't be leftovers.
    j.erase("is3Layer");
    j.erase("lstHardSpawn");
    j.erase("scoreCondition");
    const auto r = LayoutLoader::ParseLevel(j.dump(), "Mode 0/3", kAnyShape);
    EXPECT_EQ(r.status, LayoutStatus::Ok);
    EXPECT_TRUE(r.layout.lstHardSpawn.empty());
    EXPECT_EQ(r.layout.scoreCondition, 0);
}

TEST(LayoutRecords, EachTraySlotGetsItsOwnGemsAndAnOlderSaveItsOneRecord) {
    const DataGemOnShape blue{0, {{{0.f, 0.f}, 0}}, {0}, 0};
    const DataGemOnShape green{2, {{{0.f, 0.f}, 2}, {{1.f, 0.f}, 0}}, {2, 0}, 3};
    SaveBoardModel perSlot = SaveBoardModel::Empty();
    perSlot.gemOnShape = blue;
    // The single record is blue too, so the empty answer for slot 1 shows that it isn't used as a
    // fallback once the list exists. Slot 3 lies past the list and gives an empty record rather
    // than an out-of-range read.
    perSlot.lstGemOnShape = {blue, {}, green};
    EXPECT_EQ(perSlot.GemsOfSlot(0), blue);
    EXPECT_EQ(perSlot.GemsOfSlot(1), DataGemOnShape{});
    EXPECT_EQ(perSlot.GemsOfSlot(2), green);
    EXPECT_EQ(perSlot.GemsOfSlot(3), DataGemOnShape{});

    // A save written before the per-slot gems: its one record, for every slot, as it always was.
    auto older = ToJson(perSlot);
    older.erase("lstGemOnShape");
    const auto back = LayoutLoader::ParseSaveBoard(older.dump(), "SAVE_BOARD", kAnyShape);
    EXPECT_EQ(back.status, LayoutStatus::Ok);
    // An empty list is what tells an older save apart, and GemsOfSlot then answers with the single
    // record for each slot.
    EXPECT_TRUE(back.board.lstGemOnShape.empty());
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(back.board.GemsOfSlot(slot), blue) << slot;
}

TEST(LayoutLoader, ADamagedSavedBoardDropsOnlyTheBadPart) {
    const auto& shapes = ShapeLibrary::Shipped().Shapes();
    ASSERT_FALSE(shapes.empty());
    const ScriptableShapeData& first = shapes.front();
    const ScriptableShapeData& last = shapes.back();
    const ShapeData& lastRotation = last.lstShapeData.back();
    // The gems below sit on blocks 0 and 1 of this rotation, so it needs at least two.
    ASSERT_GE(lastRotation.lstMatch.size(), 2u);
    // Takes the coordinates from the shape itself, because the loader drops gems that lie off
    // their piece.
    const auto gemAt = [&](size_t block, int layer) {
        return SavedGemOnCoor{{lastRotation.lstMatch[block].x, lastRotation.lstMatch[block].y}, layer};
    };
    SaveBoardModel good = SaveBoardModel::Empty();
    good.currentScore = 880;
    good.boardData[3] = {true, -1, 0};
    good.boardData[42] = {true, 1, 2};
    good.boardData[77] = {true, 2, 0};
    // Slot 1 is empty and slot 2 holds the last shape in its last rotation, the piece that carries
    // the gems. The ids come from the library because this board is parsed without a shape check.
    good.lstShapeSpawned = {{first.staticShapeId, 0, false},
                            {-1, -1, false},
                            {last.staticShapeId, static_cast<int>(last.lstShapeData.size()) - 1, true}};
    // The layer list runs parallel to the gems, so its 2 and 0 repeat their layers in the same
    // order.
    const DataGemOnShape gems{2, {gemAt(0, 2), gemAt(1, 0)}, {2, 0}, 1};
    good.gemOnShape = gems;
    good.lstGemOnShape = {{}, {}, gems};

    using Damage = std::function<void(engine::OrderedJson&)>;
    using Expect = std::function<void(SaveBoardModel&)>;
    // The damage edits the JSON of the sound board and the expectation makes the matching change
    // to the model, so comparing whole boards also catches losses elsewhere.
    struct Case {
        const char* name;
        Damage damage;
        Expect expect;  // what comes back, from the sound board
        const char* logged;
    };
    const Case cases[] = {
        {"score as text", [](auto& j) { j["currentScore"] = "880"; }, [](auto& b) { b.currentScore = 0; },
         "saved board.currentScore is not an int; score taken as 0"},
        {"colour 5 in a cell", [](auto& j) { j["boardData"][42]["gemType"] = 5; },
         [](auto& b) { b.boardData[42] = {}; }, "cell 42 (row 4, column 2) has gem colour 5; cell dropped"},
        {"7 guard layers", [](auto& j) { j["boardData"][42]["gemGuard"] = 7; },
         [](auto& b) { b.boardData[42] = {}; }, "cell 42 (row 4, column 2) has 7 guard layers; cell dropped"},
        {"fill flag as a number", [](auto& j) { j["boardData"][77]["isFill"] = 1; },
         [](auto& b) { b.boardData[77] = {}; },
         "boardData[77].isFill is not a bool; cell 77 (row 7, column 7) dropped"},
        {"a cell that is no object", [](auto& j) { j["boardData"][3] = "x"; },
         [](auto& b) { b.boardData[3] = {}; },
         "boardData[3] is not an object; cell 3 (row 0, column 3) dropped"},
        {"rows past the board",
         [](auto& j) {
             // Ten more cells make 110. The first 100 are kept, and the first surplus one is cell
             // 100, reported as row 100 / 10 = 10, column 0.
             for (int i = 0; i < 10; ++i) j["boardData"].push_back(ToJson(DataOnBoard{true, 0, 0}));
         },
         [](auto&) {}, "holds 110 cells; cell 100 (row 10, column 0) and after lie past the board, dropped"},
        {"rows missing",
         [](auto& j) {
             auto& cells = j["boardData"];
             // Cells 0 to 49 remain, so the filled cells 3 and 42 survive and 77 is lost with the
             // missing half.
             cells.erase(cells.begin() + 50, cells.end());
         },
         [](auto& b) { b.boardData[77] = {}; }, "holds 50 cells; the missing 50 are empty"},
        {"cells not a list", [](auto& j) { j["boardData"] = 5; },
         [](auto& b) { b.boardData = EmptyLayoutCells(); }, "boardData is not a list; every cell dropped"},
        {"unknown shape in one slot", [](auto& j) { j["lstShapeSpawned"][2]["shapeStaticId"] = -7; },
         [](auto& b) {
             b.lstShapeSpawned[2] = {};
             // Gems can't outlive their piece: when the shape of a slot is unknown, its gems are
             // emptied along with it. The older single record is left alone.
             b.lstGemOnShape[2] = {};
         },
         "tray slot 2 names a shape that does not exist (static id -7, rotation"},
        {"rotation past the shape's last", [&](auto& j) { j["lstShapeSpawned"][0]["shapeId"] = 99; },
         [](auto& b) { b.lstShapeSpawned[0] = {}; }, "tray slot 0 names a shape that does not exist"},
        {"a slot flag as text", [](auto& j) { j["lstShapeSpawned"][0]["isGem"] = "no"; },
         [](auto& b) { b.lstShapeSpawned[0] = {}; },
         "lstShapeSpawned[0].isGem is not a bool; tray slot 0 emptied"},
        {"tray not a list", [](auto& j) { j["lstShapeSpawned"] = "three"; },
         [](auto& b) { b.lstShapeSpawned.clear(); }, "lstShapeSpawned is not a list; the tray dropped"},
        {"older gem record of colour 9", [](auto& j) { j["gemOnShape"]["gemType"] = 9; },
         [](auto& b) { b.gemOnShape = {}; }, "the tray piece's gems have colour 9; gems dropped"},
        {"older gem record unreadable", [](auto& j) { j["gemOnShape"]["lstGemLayer"] = "x"; },
         [](auto& b) { b.gemOnShape = {}; },
         "gemOnShape.lstGemLayer is not a list; the tray piece's gems dropped"},
        {"slot gems of colour 9", [](auto& j) { j["lstGemOnShape"][2]["gemType"] = 9; },
         [](auto& b) { b.lstGemOnShape[2] = {}; }, "the gems of tray slot 2 have colour 9; gems dropped"},
        {"slot gems unreadable", [](auto& j) { j["lstGemOnShape"][2]["shapeId"] = "two"; },
         [](auto& b) { b.lstGemOnShape[2] = {}; },
         "lstGemOnShape[2].shapeId is not an int; the gems of tray slot 2 dropped"},
        {"slot gems not a list", [](auto& j) { j["lstGemOnShape"] = 1; },
         [](auto& b) {
             // Three empty records, not an empty list: an empty list would mark the board as an
             // older save, and GemsOfSlot would then hand the single record to each slot.
             b.lstGemOnShape = {{}, {}, {}};
         },
         "lstGemOnShape is not a list; the tray pieces' gems dropped"},
        {"a gem off its piece",
         [](auto& j) { j["lstGemOnShape"][2]["lstGemOnCoors"][0]["coordinate"]["x"] = 40.f; },
         [](auto& b) {
             b.lstGemOnShape[2].lstGemOnCoors.erase(b.lstGemOnShape[2].lstGemOnCoors.begin());
             // The layer entry goes with its gem. Of the layers {2, 0} the 0 stays, still matching
             // the gem that is left.
             b.lstGemOnShape[2].lstGemLayer = {0};
         },
         "a gem of tray slot 2 at (40, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto j = ToJson(good);
        c.damage(j);
        SaveBoardModel expected = good;
        c.expect(expected);
        engine::LogCapture log;
        const auto r = LayoutLoader::ParseSaveBoard(j.dump(), "SAVE_BOARD");
        // A damaged part sets a status other than Ok but doesn't make the save unreadable, so the
        // two have to be checked separately.
        EXPECT_FALSE(r.unreadable);
        EXPECT_NE(r.status, LayoutStatus::Ok);
        EXPECT_EQ(r.board, expected);
        // This has to stop the test on failure, since the next lines read the first entry.
        ASSERT_EQ(r.dropped.size(), 1u) << "only the damaged part is dropped";
        EXPECT_NE(r.dropped[0].find(c.logged), std::string::npos) << r.dropped[0];
        EXPECT_TRUE(log.Contains("Saved board \"SAVE_BOARD\": " + r.dropped[0], engine::LogLevel::Error));
    }
    // The undamaged board comes back whole, which shows that the drops above come from the damage
    // and not from the fixture.
    EXPECT_EQ(LayoutLoader::ParseSaveBoard(ToJsonText(good), "SAVE_BOARD").board, good);
}

TEST(LayoutLoader, SavedBoardTextWithNothingUsableGivesTheEmptyClassicBoard) {
    // The last two are valid JSON but not objects, and they count as unreadable just like broken
    // text.
    const std::optional<std::string> texts[] = {std::nullopt, std::string("{oops"), std::string("[1, 2]"),
                                                std::string("17")};
    for (const auto& text : texts) {
        engine::LogCapture log;
        const auto r = LayoutLoader::ParseSaveBoard(text, "SAVE_BOARD", kAnyShape);
        EXPECT_TRUE(r.unreadable);
        EXPECT_EQ(r.board, SaveBoardModel::Empty());
        // Absent text gives the same empty board but not this error, which is kept for text that
        // exists and can't be used.
        EXPECT_EQ(log.Contains("Saved board \"SAVE_BOARD\" is not a JSON object", engine::LogLevel::Error),
                  text.has_value());
    }
}

TEST(LayoutLoader, CellStatusBoardIsCheckedToo) {
    engine::OrderedJson ok;
    ok["boardStatus"] = std::vector<int>(100, 1);
    EXPECT_EQ(LayoutLoader::ParseCellStatus(ok.dump(), "t").boardStatus, std::vector<int>(100, 1));
    engine::OrderedJson bad;
    bad["boardStatus"] = std::vector<int>(100, 3);
    engine::LogCapture log;
    // One list of a hundred values of 3 is refused as a whole and replaced by zeros, while values
    // of 1 pass above.
    EXPECT_EQ(LayoutLoader::ParseCellStatus(bad.dump(), "t").boardStatus, std::vector<int>(100, 0));
    EXPECT_EQ(LayoutLoader::ParseCellStatus(std::nullopt, "t").boardStatus, std::vector<int>(100, 0));
    // One error for the bad values and one for the missing text; unlike a saved board, a missing
    // status board is logged.
    EXPECT_EQ(log.Count("\"t\"", engine::LogLevel::Error), 2);
}

TEST(LayoutLoader, CellCountFollowsTheBoardSize) {
    // The text is made before the board size changes, so it still holds 100 cells when the loader
    // expects 12 * 12 = 144. The replacement board follows the new size.
    const std::string tenByTen = Text(SampleLayout());
    GameConst::boardSize = 12;
    const auto r = LayoutLoader::ParseLevel(tenByTen, "Mode 0/1", kAnyShape);
    EXPECT_EQ(r.status, LayoutStatus::BadCells);
    EXPECT_EQ(r.layout.boardData.size(), 144u);
    // The board size is shared by the whole program, so without this later tests would run with
    // 12. The checks above don't stop the test when they fail, so this line is still reached.
    GameConst::Reset();
}

TEST(LayoutLoader, ReadsResourcesOnlyInsideTheFolder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps the resource folders of test runs at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("tessera_resources_" + std::to_string(::getpid()));
    fs::create_directories(root / "Mode 0");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(root / "Mode 0" / "1.json") << "{}";
    // This file really exists next to the folder, so the empty result for "../tessera_h6_outside"
    // comes from refusing the path and not from a missing file.
    std::ofstream(root.parent_path() / "tessera_h6_outside.json") << "{}";
    // The resource name carries no extension; the reader adds ".json" itself.
    EXPECT_EQ(LayoutLoader::ReadResource(root.string(), "Mode 0/1"), std::optional<std::string>("{}"));
    EXPECT_EQ(LayoutLoader::ReadResource(root.string(), "Mode 0/2"), std::nullopt);
    EXPECT_EQ(LayoutLoader::ReadResource(root.string(), "../tessera_h6_outside"), std::nullopt);
    fs::remove_all(root);
    // It lies outside the folder, so removing the folder doesn't take it along.
    fs::remove(root.parent_path() / "tessera_h6_outside.json");
}
