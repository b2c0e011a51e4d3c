// The level conditions as a component: the classic saved board through the data store, the
// registration the board and the tray reach it by, and the black-piece reset of the gem roll.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "tests/game/levels/LevelRig.h"

using leveltest::LevelRig;

namespace {

std::optional<SaveBoardModel> StoredBoard(engine::KeyValueStore& store) {
    auto stored = store.Find("SAVE_BOARD");
    if (!stored) return std::nullopt;
    const auto* text = std::get_if<std::string>(&stored->value);
    if (!text) return std::nullopt;
    return SaveBoardModelFromJson(engine::Json::parse(*text));
}

TEST(DataConditionSave, AResumedClassicBoardKeepsCellsGuardsAndScore) {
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
        before = rig.Cells();
    }
    // The guard layers are written from the slots.
    const std::optional<SaveBoardModel> stored = StoredBoard(store);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->boardData[23].gemGuard, 3);
    EXPECT_EQ(stored->currentScore, 120);

    LevelRig resumed(&store);
    GameState::playMode = PlayMode::ClassicContinue;
    ASSERT_TRUE(resumed.StartGame());
    EXPECT_TRUE(resumed.conditions->IsLoadFromClient());
    EXPECT_EQ(resumed.Cells(), before);
    EXPECT_EQ(resumed.At(2, 3).GemLayer(), 3);
    EXPECT_EQ(resumed.conditions->SaveBoard().currentScore, 120);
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
    LevelRig resumed(&store);
    GameState::playMode = PlayMode::ClassicContinue;
    ASSERT_TRUE(resumed.StartGame());
    EXPECT_EQ(resumed.board->GetNonFillSlots().size(), 100u);
}

TEST(DataConditionSave, ABrokenSavedBoardResumesAsAnEmptyBoard) {
    std::string cells99 = "[";
    for (int i = 0; i < 99; ++i)
        cells99 += std::string(i ? "," : "") + R"({"isFill":true,"gemType":-1,"gemGuard":0})";
    cells99 += "]";
    std::string badColour = "[";
    for (int i = 0; i < 100; ++i)
        badColour += std::string(i ? "," : "") + R"({"isFill":true,"gemType":8,"gemGuard":0})";
    badColour += "]";
    const std::string cases[] = {
        "not json at all",
        R"({"boardData":)" + cells99 + "}",
        R"({"boardData":)" + badColour + "}",
        R"({"boardData":5})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        engine::MemoryKeyValueStore store;
        store.Put("SAVE_BOARD", engine::StoredValue{engine::ValueKind::Json, text});
        engine::LogCapture log;
        LevelRig rig(&store);
        GameState::playMode = PlayMode::ClassicContinue;
        ASSERT_TRUE(rig.StartGame());
        EXPECT_EQ(rig.board->GetNonFillSlots().size(), 100u);
        EXPECT_TRUE(log.Contains("SAVE_BOARD", engine::LogLevel::Error));
    }
}

TEST(DataConditionComponent, IsTheBoardsCurrentConditionsWhileItLives) {
    LevelRig rig;
    EXPECT_EQ(IDataCondition::Current(), rig.conditions);
    EXPECT_EQ(rig.board->DtCont(), rig.conditions);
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
    rig.board->SetCountShapeToSpawnGem(1);
    rig.conditions->SetWillSpawnGem(0);
    rig.conditions->CheckBlackShape();
    EXPECT_EQ(rig.board->CountShapeToSpawnGem(), 1);
    rig.conditions->CheckBlackShape();
    EXPECT_EQ(rig.board->CountShapeToSpawnGem(), -1);
    EXPECT_EQ(rig.conditions->WillSpawnGem(), 7);
}

TEST(DataConditionComponent, ClassicGamesGetTheEndlessPlanAndNoGoals) {
    LevelRig rig;
    GameState::playMode = PlayMode::ClassicNew;
    LevelGoals::Current().isScore = true;  // left from an earlier level
    ASSERT_TRUE(rig.StartGame());
    EXPECT_TRUE(rig.conditions->DataPath().empty());
    EXPECT_FALSE(LevelGoals::Current().isScore);
    EXPECT_FALSE(LevelGoals::Current().isGem);
    const auto& list = rig.conditions->BoardData().lstGemCondition;
    ASSERT_EQ(list.size(), 4u);
    for (int colour = 0; colour < 4; ++colour) {
        EXPECT_EQ(list[static_cast<size_t>(colour)].gemType, colour);
        EXPECT_TRUE(list[static_cast<size_t>(colour)].canExceed);
    }
}

}  // namespace
