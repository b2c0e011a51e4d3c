// Levels reaching the real grid: shipped layouts by every path rule, and broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/store/Resources.h"
#include "game/levels/model/LayoutLoader.h"
#include "tests/game/levels/LevelRig.h"

using leveltest::AsShown;
using leveltest::LevelRig;

namespace {

// One row of the path table: the mode and level state that goes in and the resource path that must
// come out. Names become test name suffixes, so they have to be unique and made of letters and
// digits.
struct ShippedCase {
    const char* name;
    PlayMode mode;
    int curMode;
    // Written to all three level fields at once, so the path shows that the mode picked the right
    // one.
    int level;  // currentLevel, journeyLevel or the daily level
    int collection;
    // Goes into the remote values as firstDataLoad. In the rows below, 1 with mode 0 and level 3
    // gives "Remote 1/3", while 3 still gives the plain path at level 6 or in mode 2.
    int firstData;
    const char* path;
};

class ShippedLayoutTest : public ::testing::TestWithParam<ShippedCase> {};

// Starts a game on a shipped layout, then parses the same file a second time and compares the grid
// with that result, so no expected cells are written down here.
TEST_P(ShippedLayoutTest, LandsOnTheGridAsTheFileSays) {
    const ShippedCase& c = GetParam();
    LevelRig rig;
    // The state is set after the rig is built, because the rig's constructor resets GameState and
    // the daily level.
    GameState::playMode = c.mode;
    GameState::currentLevel = c.level;
    GameState::journeyLevel = c.level;
    GameState::journeyCollection = c.collection;
    DailyLevelState::levelId = c.level;
    rig.db->CUR_MODE = c.curMode;
    LevelRemoteValues remote;
    remote.firstDataLoad = c.firstData;
    // Captures a copy, so the stored function does not depend on the local variable.
    rig.conditions->remoteSource = [remote] { return remote; };

    ASSERT_TRUE(rig.StartGame());

    EXPECT_EQ(rig.conditions->DataPath(), c.path);
    EXPECT_EQ(rig.conditions->LoadStatus(), LayoutStatus::Ok);
    const LayoutLoadResult file = LayoutLoader::ParseLevel(
        LayoutLoader::ReadResource((engine::Resources::Root() / "Resources").string(), c.path), c.path);
    // Stops here on failure, since a failed parse gives no layout worth comparing with the grid.
    ASSERT_EQ(file.status, LayoutStatus::Ok);
    EXPECT_EQ(rig.Cells(), AsShown(file.layout.boardData));
    // The board's model follows the slots, so the rules see the same cells.
    int filled = 0;
    for (const DataOnBoard& cell : file.layout.boardData) filled += cell.isFill ? 1 : 0;
    // Counts from the other side: a file with 30 filled cells must leave 70 open slots out of 100.
    EXPECT_EQ(static_cast<int>(rig.board->GetNonFillSlots().size()), 100 - filled);
    // The goals the board's win test reads are the layout's.
    EXPECT_EQ(LevelGoals::Current().isScore, file.layout.isScore);
    if (file.layout.isScore) {
        EXPECT_EQ(LevelGoals::Current().scoreCondition, file.layout.scoreCondition);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShippedLayoutTest,
    ::testing::Values(ShippedCase{"first", PlayMode::LevelMode, 0, 1, 0, 0, "Mode 0/1"},
                      ShippedCase{"guarded", PlayMode::LevelMode, 0, 17, 0, 0, "Mode 0/17"},
                      ShippedCase{"collect", PlayMode::LevelMode, 0, 15, 0, 0, "Mode 0/15"},
                      ShippedCase{"gems", PlayMode::LevelMode, 4, 50, 0, 0, "Mode 4/50"},
                      ShippedCase{"last", PlayMode::LevelMode, 7, 100, 0, 0, "Mode 7/100"},
                      ShippedCase{"remote", PlayMode::LevelMode, 0, 3, 0, 1, "Remote 1/3"},
                      ShippedCase{"remotePastFive", PlayMode::LevelMode, 0, 6, 0, 3, "Mode 0/6"},
                      ShippedCase{"remoteOtherMode", PlayMode::LevelMode, 2, 4, 0, 3, "Mode 2/4"},
                      ShippedCase{"journey", PlayMode::Journey, 0, 46, 2, 0, "Journey/Collection 2/46"},
                      ShippedCase{"daily", PlayMode::DailyMode, 0, 112, 0, 0, "Daily/112"}),
    [](const auto& info) { return std::string(info.param.name); });

// Broken files in a resources folder of the test's own.
class BrokenLayoutTest : public ::testing::Test {
protected:
    // Points resource loading at a private folder laid out like the real one. The test's name is
    // part of the folder name, which keeps the fixture's tests out of each other's files, and the
    // root must be switched before a rig loads a level.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("tessera_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Resources" / "Mode 0");
        engine::Resources::SetRootForTests(root_);
    }
    // Runs even after a fatal assertion in the test body. The root goes back first, so that
    // nothing is looked up in the folder being deleted.
    void TearDown() override {
        engine::Resources::SetRootForTests(std::nullopt);
        std::filesystem::remove_all(root_);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a game reads it. Level 2 becomes "Mode 0/2.json".
    void Write(int level, const std::string& text) {
        std::ofstream(root_ / "Resources" / "Mode 0" / (std::to_string(level) + ".json")) << text;
    }
    // Repeats one cell as a JSON array: a count of 3 gives [x,x,x], and 0 gives [].
    static std::string Cells(int count, const std::string& cell) {
        std::string s = "[";
        for (int i = 0; i < count; ++i) s += (i ? "," : "") + cell;
        return s + "]";
    }
    std::filesystem::path root_;
};

// Loads a full level and then a broken one into the same rig, so that cells, goals or conditions
// kept from the first would show up.
TEST_F(BrokenLayoutTest, EveryBrokenFileGivesAnEmptyBoardNotThePreviousOne) {
    const std::string gem = R"({"isFill":true,"gemType":1,"gemGuard":0})";
    const std::string good =
        R"({"boardData":)" + Cells(100, gem) +
        R"(,"isGem":true,"lstGemCondition":[{"gemType":1,"value":3,"canExceed":false}]})";
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file at all
        LayoutStatus status;
    };
    // Valid JSON with one cell too few for the 10 x 10 grid.
    const std::string shortBoard = R"({"boardData":)" + Cells(99, gem) + "}";
    const std::string badColour =
        R"({"boardData":)" + Cells(100, R"({"isFill":true,"gemType":7,"gemGuard":0})") + "}";
    const std::string badGuard =
        R"({"boardData":)" + Cells(100, R"({"isFill":true,"gemType":1,"gemGuard":9})") + "}";
    const std::string wrongType = R"({"boardData":"lots"})";
    // The text pointers refer to the strings above, which must outlive this table. NotJson also
    // covers text that parses but has the wrong shape, such as a bare array or a string for
    // boardData.
    const Case cases[] = {
        {"missing", nullptr, LayoutStatus::Missing},
        {"not json", "{ this is not", LayoutStatus::NotJson},
        {"array", "[1,2,3]", LayoutStatus::NotJson},
        {"wrong type", wrongType.c_str(), LayoutStatus::NotJson},
        {"99 cells", shortBoard.c_str(), LayoutStatus::BadCells},
        {"colour 7", badColour.c_str(), LayoutStatus::BadCells},
        {"guard 9", badGuard.c_str(), LayoutStatus::BadCells},
    };
    Write(1, good);
    // Level 1 is the good file, so the cases take levels 2 to 8. The missing case uses 2 and
    // writes nothing there.
    int level = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) Write(level, c.text);
        LevelRig rig;
        GameState::playMode = PlayMode::LevelMode;
        // The board and the conditions first hold a full level, as after a previous game.
        GameState::currentLevel = 1;
        ASSERT_TRUE(rig.StartGame());
        // All 100 cells are filled at this point; without that, an empty board later on would
        // prove nothing.
        ASSERT_TRUE(rig.board->GetNonFillSlots().empty());

        // Opened after the good start, so the file name found below must come from the broken
        // load.
        engine::LogCapture log;
        GameState::currentLevel = level;
        ASSERT_TRUE(rig.StartGame());
        EXPECT_EQ(rig.conditions->LoadStatus(), c.status);
        EXPECT_EQ(rig.Cells(), std::vector<DataOnBoard>(100, DataOnBoard{}));
        EXPECT_EQ(rig.board->GetNonFillSlots().size(), 100u);
        EXPECT_FALSE(rig.conditions->IsGem());
        // Either an ended gem plan or an empty condition list will do, as both leave no gems to
        // hand out.
        EXPECT_TRUE(rig.conditions->OutOfGem() || rig.conditions->BoardData().lstGemCondition.empty());
        EXPECT_TRUE(log.Contains("Mode 0/" + std::to_string(level))) << "the log names the file";
        ++level;
    }
}

// A bad colour in a condition costs just that condition, whereas a bad colour in a cell rejects
// the whole board.
TEST_F(BrokenLayoutTest, AnUnknownConditionColourIsDroppedAndTheCellsStay) {
    const std::string block = R"({"isFill":true,"gemType":-1,"gemGuard":0})";
    const std::string empty = R"({"isFill":false,"gemType":-1,"gemGuard":0})";
    // One filled block and 99 empty cells make up the required 100, which is where the 99 open
    // slots below come from.
    std::string cells = "[" + block;
    for (int i = 1; i < 100; ++i) cells += "," + empty;
    cells += "]";
    Write(1, R"({"boardData":)" + cells +
                 R"(,"isGem":true,"lstGemCondition":[{"gemType":9,"value":3,"canExceed":false},)"
                 R"({"gemType":2,"value":4,"canExceed":false}]})");
    LevelRig rig;
    // The level is not set here: the test relies on the rig's reset leaving currentLevel at 1, the
    // file just written.
    GameState::playMode = PlayMode::LevelMode;
    ASSERT_TRUE(rig.StartGame());
    EXPECT_EQ(rig.conditions->LoadStatus(), LayoutStatus::BadCondition);
    EXPECT_TRUE(rig.At(0, 0).IsFill());
    EXPECT_EQ(rig.board->GetNonFillSlots().size(), 99u);
    // Of the colours 9 and 2, the entry for 2 survives and moves to index 0.
    ASSERT_EQ(rig.conditions->BoardData().lstGemCondition.size(), 1u);
    EXPECT_EQ(rig.conditions->BoardData().lstGemCondition[0].gemType, 2);
    EXPECT_TRUE(rig.conditions->IsGem());
}

}  // namespace
