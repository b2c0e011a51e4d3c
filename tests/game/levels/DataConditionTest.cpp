// The level conditions as a component: the classic saved board through the data store, the
// registration the board and the tray reach it by, and the black-piece reset of the gem roll.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "tests/game/levels/LevelRig.h"

using leveltest::LevelRig;

namespace {

// Reads the saved board straight from the store, so the tests see what was written and not what
// the conditions hold in memory. Gives nothing when the key is absent or its value is not text.
std::optional<SaveBoardModel> StoredBoard(engine::KeyValueStore& store) {
    auto stored = store.Find("SAVE_BOARD");
    if (!stored) return std::nullopt;
    const auto* text = std::get_if<std::string>(&stored->value);
    if (!text) return std::nullopt;
    return SaveBoardModelFromJson(engine::Json::parse(*text));
}

TEST(DataConditionSave, AResumedClassicBoardKeepsCellsGuardsAndScore) {
    // Declared outside the inner block so that it outlives the first rig: the store is all that
    // passes from the first game to the resumed one.
    engine::MemoryKeyValueStore store;
    std::vector<DataOnBoard> before;
    {
        LevelRig rig(&store);
        GameState::playMode = PlayMode::ClassicNew;
        ASSERT_TRUE(rig.StartGame());
        rig.At(0, 0).SetIsFill(true);
        rig.FillGem(2, 3, GemType::GREEN, 3);
        rig.FillGem(9, 9, GemType::BLUE, 0);
        rig.db->CUR_SCORE_CLASSIC = 120;
        rig.conditions->SaveDataToPref();
        // Taken before the rig is destroyed, to compare with the resumed board cell by cell.
        before = rig.Cells();
    }
    // The guard layers are written from the slots.
    const std::optional<SaveBoardModel> stored = StoredBoard(store);
    ASSERT_TRUE(stored.has_value());
    // Cells are stored row by row, ten to a row, so row 2, column 3 is index 23.
    EXPECT_EQ(stored->boardData[23].gemGuard, 3);
    EXPECT_EQ(stored->currentScore, 120);

    LevelRig resumed(&store);
    GameState::playMode = PlayMode::ClassicContinue;
    ASSERT_TRUE(resumed.StartGame());
    EXPECT_TRUE(resumed.conditions->IsLoadFromClient());
    EXPECT_EQ(resumed.Cells(), before);
    EXPECT_EQ(resumed.At(2, 3).GemLayer(), 3);
    EXPECT_EQ(resumed.conditions->SaveBoard().currentScore, 120);
    // Three slots were filled before the save, which leaves 97 of 100.
    EXPECT_EQ(resumed.board->GetNonFillSlots().size(), 97u);
}

TEST(DataConditionSave, OnlyTheClassicModesWriteTheBoard) {
    const PlayMode levels[] = {PlayMode::LevelMode, PlayMode::DailyMode, PlayMode::Journey};
    for (PlayMode mode : levels) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::MemoryKeyValueStore store;
        LevelRig rig(&store);
        GameState::playMode = mode;
        ASSERT_TRUE(rig.StartGame());
        // Whatever the store holds right after the start, possibly nothing, is the reference. The
        // save after the change must leave it exactly the same.
        const auto empty = StoredBoard(store);
        rig.At(4, 4).SetIsFill(true);
        rig.conditions->SaveDataToPref();
        EXPECT_EQ(StoredBoard(store), empty);
    }
}

TEST(DataConditionSave, ALostGameLeavesNothingToContinue) {
    engine::MemoryKeyValueStore store;
    {
        LevelRig rig(&store);
        GameState::playMode = PlayMode::ClassicNew;
        ASSERT_TRUE(rig.StartGame());
        rig.At(5, 5).SetIsFill(true);
        rig.conditions->SaveDataToPref();
        // Index 55 is row 5, column 5.
        ASSERT_TRUE(StoredBoard(store)->boardData[55].isFill);
        rig.conditions->ResetSaveBoard();
        // Nothing is written until the next save.
        EXPECT_TRUE(StoredBoard(store)->boardData[55].isFill);
        // The fail step: the game is over, the board reset and saved; the slots still show the board.
        rig.board->SetIsGameOver(true);
        rig.conditions->ResetSaveBoard();
        rig.conditions->SaveDataToPref();
        EXPECT_EQ(*StoredBoard(store), SaveBoardModel::Empty());
        // Any later save of the ended game keeps it empty.
        rig.conditions->SaveDataToPref();
        EXPECT_EQ(*StoredBoard(store), SaveBoardModel::Empty());
    }
    // Continuing a lost game still starts, with all 100 slots free.
    LevelRig resumed(&store);
    GameState::playMode = PlayMode::ClassicContinue;
    ASSERT_TRUE(resumed.StartGame());
    EXPECT_EQ(resumed.board->GetNonFillSlots().size(), 100u);
}

TEST(DataConditionSave, ADamagedSavedBoardResumesWithWhatIsSound) {
    // `count` filled cells, cell 5 of colour `colourAt5`.
    auto cells = [](int count, const std::string& colourAt5 = "-1") {
        std::string list = "[";
        // A comma goes before each cell but the first. The colour is inserted as raw JSON, so a
        // case can pass a number or a quoted word. The default -1 stands for a plain block without
        // a gem.
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"isFill":true,"gemType":)" + (i == 5 ? colourAt5 : "-1") +
                    R"(,"gemGuard":0})";
        return list + "]";
    };
    struct Case {
        const char* name;
        std::string text;
        size_t empty;  // empty slots after the resume
        const char* logged;
    };
    // Damage costs as little as possible: with 99 cells the missing one stays empty, and a bad
    // cell 5 is dropped alone, leaving 1 empty slot in both. Only text that is not JSON, or cells
    // that are not a list, lose the whole board and leave 100.
    const Case cases[] = {
        {"not json", "not json at all", 100, "is not a JSON object"},
        {"99 cells", R"({"boardData":)" + cells(99) + "}", 1, "holds 99 cells"},
        {"colour 8 in cell 5", R"({"boardData":)" + cells(100, "8") + "}", 1,
         "cell 5 (row 0, column 5) has gem colour 8; cell dropped"},
        {"colour as text in cell 5", R"({"boardData":)" + cells(100, "\"blue\"") + "}", 1,
         "cell 5 (row 0, column 5) dropped"},
        {"cells not a list", R"({"boardData":5})", 100, "every cell dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryKeyValueStore store;
        // Written directly under the save key, because the game's own save would not produce such
        // text.
        store.Put("SAVE_BOARD", engine::StoredValue{engine::ValueKind::Json, c.text});
        // Starts before the rig, so that it hears everything reported while the saved board is
        // read.
        engine::LogCapture log;
        LevelRig rig(&store);
        GameState::playMode = PlayMode::ClassicContinue;
        ASSERT_TRUE(rig.StartGame());
        EXPECT_EQ(rig.board->GetNonFillSlots().size(), c.empty);
        EXPECT_TRUE(log.Contains("Saved board \"SAVE_BOARD\"", engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
    }
}

TEST(DataConditionComponent, IsTheBoardsCurrentConditionsWhileItLives) {
    LevelRig rig;
    EXPECT_EQ(IDataCondition::Current(), rig.conditions);
    EXPECT_EQ(rig.board->DtCont(), rig.conditions);
    // The frame that follows lets the destruction take place. After it the registration must be
    // empty and not point at the destroyed component.
    engine::Destroy(rig.conditions->gameObject());
    rig.h->Step();
    EXPECT_EQ(IDataCondition::Current(), nullptr);
}

TEST(DataConditionComponent, EnoughGreyPiecesMakeTheBoardsGemRollWait) {
    LevelRig rig;
    LevelRemoteValues remote;
    remote.blackShapeCount = 2;
    remote.willSpawnGem = 7;
    rig.conditions->remoteSource = [remote] { return remote; };
    GameState::playMode = PlayMode::ClassicNew;
    ASSERT_TRUE(rig.StartGame());
    // Both values are set to something other than the expected result, so the reset shows up as a
    // change from 1 to -1 and from 0 to 7.
    rig.board->SetCountShapeToSpawnGem(1);
    rig.conditions->SetWillSpawnGem(0);
    // The first call brings the count of grey pieces to 1 of 2 and must change nothing. The second
    // reaches blackShapeCount and resets the roll, taking the new gem number from the remote
    // values.
    rig.conditions->CheckBlackShape();
    EXPECT_EQ(rig.board->CountShapeToSpawnGem(), 1);
    rig.conditions->CheckBlackShape();
    EXPECT_EQ(rig.board->CountShapeToSpawnGem(), -1);
    EXPECT_EQ(rig.conditions->WillSpawnGem(), 7);
}

TEST(DataConditionComponent, ClassicGamesGetTheEndlessPlanAndNoGoals) {
    LevelRig rig;
    GameState::playMode = PlayMode::ClassicNew;
    // The goals are shared and outlive a single game, so starting a classic game has to clear
    // them.
    LevelGoals::Current().isScore = true;  // left from an earlier level
    ASSERT_TRUE(rig.StartGame());
    EXPECT_TRUE(rig.conditions->DataPath().empty());
    EXPECT_FALSE(LevelGoals::Current().isScore);
    EXPECT_FALSE(LevelGoals::Current().isGem);
    const auto& list = rig.conditions->BoardData().lstGemCondition;
    // Fatal, because the loop below indexes four entries. The endless plan has one for each colour
    // from 0 to 3, in order, and each may be exceeded.
    ASSERT_EQ(list.size(), 4u);
    for (int colour = 0; colour < 4; ++colour) {
        EXPECT_EQ(list[static_cast<size_t>(colour)].gemType, colour);
        EXPECT_TRUE(list[static_cast<size_t>(colour)].canExceed);
    }
}

}  // namespace
