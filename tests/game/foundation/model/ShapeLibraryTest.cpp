/*
 * Loads block shapes, from the shipped asset file and from small hand-written JSON documents, and
 * checks what the library makes of them. A shape is given as text rows with '#' for a block and
 * '.' for a gap. The library derives its clockwise rotations, and CheckShapeInvariants returns an
 * empty string for a sound shape or a text saying which rule it breaks. Entries that cannot be
 * used are left out, with an error kept in the library and written to the log. The last tests
 * cover the lookups on top of the loaded shapes, including the reader that remembers its last
 * selection between calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {

std::vector<BlockCell> CellsOf(const ShapeData& s) {
    return s.cells;
}

// Wraps one entry in a complete library document. The tray list stays empty, so these libraries
// have shapes but no draw probabilities.
engine::Json OneShape(engine::Json shape) {
    return {{"shapes", engine::Json::array({shape})}, {"trayProbability", engine::Json::array()}};
}

engine::Json Shape(const std::string& name, int type, int group, int id, std::vector<std::string> rows) {
    return {
        {"name", name}, {"shapeType", type}, {"shapeGroupId", group}, {"staticShapeId", id}, {"cells", rows}};
}

TEST(ShapeLibraryShipped, EveryShapeKeepsTheRotationRules) {
    // The capture has to exist before the load, or the error check at the end would miss messages
    // written while the file was parsed.
    engine::LogCapture log;
    const ShapeLibrary lib = ShapeLibrary::FromFile(std::string(TESSERA_ASSETS_DIR) + "/Data/shapes.json");
    // The streamed text is evaluated on failure only, so front() is not called on an empty error
    // list when the load succeeds.
    ASSERT_TRUE(lib.ok()) << lib.errors().front();
    ASSERT_FALSE(lib.Shapes().empty());
    std::set<int> ids;
    for (const ScriptableShapeData& shape : lib.Shapes()) {
        SCOPED_TRACE(shape.name);
        EXPECT_EQ(CheckShapeInvariants(shape), "");
        EXPECT_TRUE(ids.insert(shape.staticShapeId).second) << "static id repeated";
        // Each rotation covers the same number of blocks, and the family is the block count.
        for (const ShapeData& r : shape.lstShapeData) {
            EXPECT_EQ(r.BlockCount(), static_cast<int>(shape.shapeType));
            // The two lists run in parallel, one image position for each matched block, so a
            // length difference would leave a block without its position.
            EXPECT_EQ(r.lstPos.size(), r.lstMatch.size());
        }
    }
    EXPECT_FALSE(log.Contains("ShapeLibrary", engine::LogLevel::Error));
}

TEST(ShapeLibraryShipped, EveryFamilyIsPresentAndTheTrayListIsLongEnough) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    // The numbers run from 1 to 7 and then jump to 9. There is no family 8, and the broken-shape
    // cases below expect it to be refused.
    for (ShapeType t : {ShapeType::S_1, ShapeType::S_2, ShapeType::S_3, ShapeType::S_4, ShapeType::S_5,
                        ShapeType::S_6, ShapeType::S_7, ShapeType::S_9}) {
        EXPECT_FALSE(lib.Family(t).empty()) << static_cast<int>(t);
    }
    const auto& probs = lib.TrayProbability().lstShapeProb;
    ASSERT_GE(probs.size(), 27u);
    std::set<int> ids;
    for (const ShapeProb& p : probs) {
        // A fatal check, because the static id is read through this pointer two lines further on.
        ASSERT_NE(p.shapeData, nullptr);
        EXPECT_GT(p.probability, 0);
        EXPECT_TRUE(ids.insert(p.shapeData->staticShapeId).second) << "a shape listed twice";
    }
    // Pieces are also held as a PieceMask with a fixed block capacity, so the largest shipped
    // shape has to stay within it.
    EXPECT_LE(lib.MaxBlockCount(), PieceMask::kMaxBlocks);
}

// A picture and the number of distinct rotations it should yield, the drawn one included.
struct RotationCase {
    std::vector<std::string> rows;
    size_t rotations;
};

class ShapeRotations : public ::testing::TestWithParam<RotationCase> {};

TEST_P(ShapeRotations, AreDerivedUntilTheShapeTurnsBackIntoItself) {
    // Family 4 is passed for each picture, even the single block, so these cases expect loading to
    // succeed without the block count matching the family.
    const ShapeLibrary lib = ShapeLibrary::FromJson(OneShape(Shape("X", 4, 0, 7, GetParam().rows)));
    ASSERT_TRUE(lib.ok()) << lib.errors().front();
    const ScriptableShapeData& shape = lib.Shapes().front();
    ASSERT_EQ(shape.lstShapeData.size(), GetParam().rotations);
    // Closes the cycle: one more turn of the last rotation must give the first, with the cells in
    // the same order. For "####" the last rotation is the upright line, and turning it gives the
    // flat line again.
    EXPECT_EQ(TurnClockwise(CellsOf(shape.lstShapeData.back())), CellsOf(shape.lstShapeData.front()));
}

// A quarter turn leaves the single block and the square unchanged, so they have 1 rotation. The
// line and the zigzag look the same after a half turn and have 2. The L and the T need all 4.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRotations,
                         ::testing::Values(RotationCase{{"#"}, 1}, RotationCase{{"##", "##"}, 1},
                                           RotationCase{{"####"}, 2}, RotationCase{{"##.", ".##"}, 2},
                                           RotationCase{{"#.", "#.", "##"}, 4},
                                           RotationCase{{"###", ".#."}, 4}));

TEST(ShapeRotations, AnLTurnsClockwiseWithItsAnchorFirst) {
    // #.        ###
    // #.   ->   #..
    // ##
    const ShapeLibrary lib = ShapeLibrary::FromJson(OneShape(Shape("L", 4, 0, 1, {"#.", "#.", "##"})));
    const auto& r = lib.Shapes().front().lstShapeData;
    // Cells are row, then column. In a picture 3 rows high, a clockwise turn sends (r, c) to (c, 2
    // - r): (0,0) becomes (0,2), (1,0) becomes (0,1), (2,0) becomes (0,0) and (2,1) becomes (1,0).
    // Sorted row by row, that is the expected list.
    EXPECT_EQ(CellsOf(r[1]), (std::vector<BlockCell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
    EXPECT_EQ(r[1].shapeID, 1);
    // Image positions are centred, so the turned view lands each image on the next rotation's spot.
    EXPECT_FLOAT_EQ(r[1].lstPos[0].x, -100.f);
    // The turned L is 3 columns by 2 rows with 100 units between blocks. Its first block lies one
    // column left of the centre, x = -100, and half a row above it, y = 50.
    EXPECT_FLOAT_EQ(r[1].lstPos[0].y, 50.f);
}

struct BrokenCase {
    const char* what;
    engine::Json shape;
    const char* message;
};

class BrokenShapes : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenShapes, AreLeftOutWithAnErrorNamingTheShape) {
    engine::LogCapture log;
    // The sound shape takes static id 50 and group 0 of family 1. The two duplicate cases collide
    // with exactly these values, and the shape must survive whatever is wrong with its neighbour.
    engine::Json json = OneShape(Shape("Good", 1, 0, 50, {"#"}));
    json["shapes"].push_back(GetParam().shape);
    const ShapeLibrary lib = ShapeLibrary::FromJson(json);
    // Exactly one error for each broken entry, even for the "no group" case, which lacks both its
    // group and its static id.
    ASSERT_EQ(lib.errors().size(), 1u);
    EXPECT_NE(lib.errors()[0].find("'Broken'"), std::string::npos) << lib.errors()[0];
    EXPECT_NE(lib.errors()[0].find(GetParam().message), std::string::npos) << lib.errors()[0];
    EXPECT_TRUE(log.Contains("'Broken'", engine::LogLevel::Error));
    ASSERT_EQ(lib.Shapes().size(), 1u);
    EXPECT_EQ(lib.Shapes().front().name, "Good");
}

// Apart from the two duplicate cases, the entries avoid the good shape's id and group, so each one
// fails for the reason it is named after.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BrokenShapes,
    ::testing::Values(
        BrokenCase{"no blocks", Shape("Broken", 2, 0, 1, {"..", ".."}), "no blocks"},
        BrokenCase{"ragged rows", Shape("Broken", 2, 0, 1, {"##", "#"}), "different lengths"},
        BrokenCase{"odd cell", Shape("Broken", 2, 0, 1, {"#x"}), "neither"},
        BrokenCase{"empty edge", Shape("Broken", 2, 0, 1, {"..", "##"}), "empty edge"},
        BrokenCase{"two pieces", Shape("Broken", 2, 0, 1, {"#.#"}), "one piece"},
        BrokenCase{"family 8", Shape("Broken", 8, 0, 1, {"#"}), "unknown family"},
        BrokenCase{"same static id", Shape("Broken", 2, 0, 50, {"##"}), "repeats staticShapeId"},
        BrokenCase{"same group", Shape("Broken", 1, 0, 2, {"#"}), "repeats family"},
        BrokenCase{"too large", Shape("Broken", 9, 0, 1, {"#########"}), "too large"},
        BrokenCase{"no group", engine::Json{{"name", "Broken"}, {"shapeType", 1}, {"cells", {"#"}}},
                   "lacks integer"}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "no blocks" becomes
        // "no_blocks". The cast is needed because isalnum is undefined for negative char values.
        for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

// Each block below edits a fresh copy of one sound L, so a single rule is broken at a time and the
// message can be tied to it.
TEST(ShapeInvariants, CatchHandEditedRotations) {
    const ShapeLibrary lib = ShapeLibrary::FromJson(OneShape(Shape("L", 4, 0, 1, {"#.", "#.", "##"})));
    ScriptableShapeData shape = lib.Shapes().front();
    EXPECT_EQ(CheckShapeInvariants(shape), "");

    ScriptableShapeData swapped = shape;
    // The same four blocks remain, only their order changes, and the order is itself part of the
    // rules.
    std::swap(swapped.lstShapeData[1].lstMatch[0], swapped.lstShapeData[1].lstMatch[1]);
    swapped.lstShapeData[1].Rebuild();
    EXPECT_NE(CheckShapeInvariants(swapped).find("row by row"), std::string::npos);

    // A rotation that is another shape's turn: the L's second rotation replaced by a J's.
    ScriptableShapeData mirrored = shape;
    // Turning rotation 0 puts the lone block of the second row at (1,0), while this one has it at
    // (1,2). The block count and the row order are still right, so only the comparison between
    // rotations can find it.
    mirrored.lstShapeData[1] = ShapeData::FromCells(1, {{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    EXPECT_NE(CheckShapeInvariants(mirrored).find("rotation 0 turned clockwise is not rotation 1"),
              std::string::npos);

    ScriptableShapeData dropped = shape;
    dropped.lstShapeData.pop_back();
    EXPECT_NE(CheckShapeInvariants(dropped).find("3 rotations"), std::string::npos);

    ScriptableShapeData wrongId = shape;
    // A rotation's shapeID is its index in the list, so entry 2 must carry 2.
    wrongId.lstShapeData[2].shapeID = 3;
    EXPECT_NE(CheckShapeInvariants(wrongId).find("shapeID"), std::string::npos);

    ScriptableShapeData lostPos = shape;
    lostPos.lstShapeData[0].lstPos.pop_back();
    EXPECT_NE(CheckShapeInvariants(lostPos).find("positions"), std::string::npos);
}

TEST(ShapeLibraryFile, MissingOrCorruptFilesAreReported) {
    engine::LogCapture log;
    EXPECT_FALSE(ShapeLibrary::FromFile("/nonexistent/shapes.json").ok());
    EXPECT_TRUE(log.Contains("cannot open", engine::LogLevel::Error));
    // The fallback needs no file: a single one-block shape that is also the only tray entry.
    const ShapeLibrary fallback = ShapeLibrary::Fallback();
    ASSERT_TRUE(fallback.ok());
    ASSERT_EQ(fallback.TrayProbability().lstShapeProb.size(), 1u);
    EXPECT_EQ(fallback.Shapes().front().lstShapeData.front().BlockCount(), 1);
}

TEST(ShapeLibraryLookup, ProbabilityListLookupsFallBackToTheFirstEntry) {
    engine::LogCapture log;
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    const ScriptableShapeData* first = lib.TrayProbability().lstShapeProb.front().shapeData;
    const ScriptableShapeData* square = lib.FindByGroup(ShapeType::S_4, 1);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(lib.ProbShapeByStaticId(square->staticShapeId), square);
    EXPECT_EQ(lib.ProbShapeByGroup(4, 1), square);
    // Asked before the misses below, to show that successful lookups write no warning.
    EXPECT_FALSE(log.Contains("no tray shape"));
    EXPECT_EQ(lib.ProbShapeByStaticId(9999), first);
    EXPECT_EQ(lib.ProbShapeByGroup(8, 0), first);
    // One warning for each of the two misses, the unknown id 9999 and the missing family 8.
    EXPECT_EQ(log.Count("no tray shape", engine::LogLevel::Warning), 2);
}

TEST(ShapeDataReader, SelectsFamiliesGroupsAndRotations) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    ShapeDataReader reader(lib);
    EXPECT_EQ(reader.GetShapeData(0), nullptr) << "nothing selected yet";
    EXPECT_EQ(reader.GetShapeData(4, 99, 0), nullptr) << "unknown group with nothing selected";

    // Numbers without a family (0, 8, -3) select the one-block family, as 1 does. The comparison
    // is by address: the reader points at the library's own list, so the library has to outlive
    // it.
    for (int type : {0, 1, 8, -3}) {
        reader.RandLstData(type);
        EXPECT_EQ(reader.LstSelectData(), &lib.Family(ShapeType::S_1)) << type;
    }
    EXPECT_EQ(reader.GetMaxGroupInShapeData(4), static_cast<int>(lib.Family(ShapeType::S_4).size()));

    const ScriptableShapeData* line4 = lib.FindByGroup(ShapeType::S_4, 0);
    const ShapeData* r1 = reader.GetShapeData(4, 0, 1);
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1, &line4->lstShapeData[1]);
    // Past the end: the last rotation. An unknown group keeps the earlier pick.
    EXPECT_EQ(reader.GetShapeData(4, 0, 7), &line4->lstShapeData.back());
    // The same call returned null at the start of the test. Now the four-block line is still
    // selected, so its rotation 0 comes back.
    EXPECT_EQ(reader.GetShapeData(4, 99, 0), &line4->lstShapeData[0]);
    EXPECT_EQ(reader.SelectData(), line4);

    reader.ResetAllSelectData();
    EXPECT_EQ(reader.SelectData(), nullptr);
    EXPECT_EQ(reader.LstSelectData(), nullptr);
}

}  // namespace
