// A classic game killed after a move comes back as it was: the engine is dropped without saving
// anything more, a new engine opens the same store, and ClassicContinue shows the same board,
// score and tray.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>

#include "engine/core/Harness.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/PlayScreen.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DataCondition.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

// The gems one tray piece carries and shows.
struct PieceGems {
    std::vector<GemOnCoor> gems;  // on which blocks, with their layers
    int colour = -1;
    std::vector<int> gemBlocks;  // the block images that show a gem sprite
    std::vector<int> layers;     // the guard layer each block image shows
    bool operator==(const PieceGems&) const = default;
};

void PrintTo(const PieceGems& p, std::ostream* os) {
    *os << "{colour " << p.colour << ", gems";
    for (const GemOnCoor& g : p.gems)
        *os << " (" << g.coordinate.x << "," << g.coordinate.y << ")L" << g.layer;
    *os << ", gem blocks";
    for (int b : p.gemBlocks) *os << " " << b;
    *os << "}";
}

// What a player sees of a classic game.
struct Snapshot {
    std::vector<DataOnBoard> cells;
    int score = 0;
    std::vector<SavedShapeSpawned> tray;
    std::vector<int> shownShapes;  // the rotation each tray view shows, -1 when hidden
    std::vector<size_t> trayGems;
    std::vector<PieceGems> pieceGems;  // empty for a position whose piece was placed
    bool operator==(const Snapshot&) const = default;
};

class ClassicGame {
public:
    ClassicGame(engine::KeyValueStore& store, PlayMode mode)
        : h_(std::make_unique<engine::Harness>(1080, 1920)) {
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        engine::PlayerPrefs::SetStore(&store);
        engine::UISystem::Install(h_->engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h_->engine());
        GameState::playMode = mode;
        testsupport::MarkGoalTutorialsSeen(store);
        loaded_ = h_->LoadScene("GamePlay");
        h_->RunFor(1.f);
        board = engine::FindObjectOfType<BoardController>();
        spawner = engine::FindObjectOfType<SpawnerController>();
    }
    ~ClassicGame() {
        h_.reset();
        EventHub::Clear();
        GameConst::Reset();
        GameState::Reset();
    }
    bool Ready() const { return loaded_ && board && spawner && DataCondition::Instance(); }

    Snapshot Take() const {
        Snapshot s;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) {
                const Slot& slot = *board->SlotAt(row, col);
                const bool gem = slot.IsFill() && slot.IsGem();
                s.cells.push_back(
                    {slot.IsFill(), gem ? ToInt(slot.GetGemType()) : -1, gem ? slot.GemLayer() : 0});
            }
        if (auto db = DBController::Instance()) s.score = db->CUR_SCORE_CLASSIC;
        // An empty tray position is empty whatever else its record says.
        for (SavedShapeSpawned r : spawner->LstShapeSpawned())
            s.tray.push_back(r.shapeStaticId == -1 ? SavedShapeSpawned{} : r);
        for (const auto& view : spawner->LstShape()) {
            s.shownShapes.push_back(view && !view->IsHide() && view->GetShapeData() ? view->CurrentShapeId()
                                                                                    : -1);
            s.trayGems.push_back(view ? view->LstGemOnCoors().size() : 0u);
        }
        const auto& records = spawner->LstShapeSpawned();
        for (size_t i = 0; i < spawner->LstShape().size(); ++i)
            s.pieceGems.push_back(i < records.size() && records[i].shapeStaticId != -1
                                      ? GemsOf(static_cast<int>(i))
                                      : PieceGems{});
        return s;
    }

    PieceGems GemsOf(int slot) const {
        const ShapeSpawnByData& view = *spawner->LstShape()[static_cast<size_t>(slot)];
        PieceGems p;
        p.gems = view.LstGemOnCoors();
        p.colour = p.gems.empty() ? -1 : view.GemType();
        if (const ShapeUI* ui = view.GetShapeUI()) {
            for (int b = 0; b < view.BlockCount(); ++b) {
                const engine::Image* image = ui->LstImgShape()[static_cast<size_t>(b)].Get();
                for (GemType colour : {GemType::BLUE, GemType::ORANGE, GemType::YELLOW, GemType::GREEN})
                    if (image && image->spriteName() == board->GetSpriteGemByType(colour))
                        p.gemBlocks.push_back(b);
            }
            p.layers.assign(ui->LstLayer().begin(), ui->LstLayer().begin() + view.BlockCount());
        }
        return p;
    }

    // Puts rotation 0 of a shipped shape in tray position `slot`, with gems of `colour` on the
    // blocks listed (their guard layers alongside), flagged as a gem piece as the tray does.
    void PutPiece(int slot, const std::string& shape, std::vector<size_t> gemBlocks, int colour,
                  std::vector<int> layers) {
        spawner->SpawnByIndex(slot, ShapeLibrary::Shipped().FindByName(shape), 0, false);
        h_->RunFor(0.4f);
        if (gemBlocks.empty()) return;
        ShapeSpawnByData& view = *spawner->LstShape()[static_cast<size_t>(slot)];
        DataGemOnShape gems{slot, {}, layers, colour};
        for (size_t i = 0; i < gemBlocks.size(); ++i) {
            const Vector2f at = view.GetShapeData()->lstMatch[gemBlocks[i]];
            gems.lstGemOnCoors.push_back({{at.x, at.y}, layers[i]});
        }
        view.LoadGem(gems);
        spawner->LstShapeSpawned()[static_cast<size_t>(slot)].isGem = true;
    }

    // Drops the first tray piece that fits at its first fitting cell, as a finger would.
    bool PlayOneMove() {
        for (int i = 0; i < static_cast<int>(spawner->LstShape().size()); ++i)
            if (PlayPiece(i)) return true;
        return false;
    }

    // Drops the piece of tray position `slot` at its first fitting cell; false when it cannot.
    bool PlayPiece(int slot) {
        ShapeSpawnByData* view = spawner->LstShape()[static_cast<size_t>(slot)].Get();
        if (!view || view->IsHide() || !view->GetShapeData()) return false;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if (board->Model().Fits(*view->GetShapeData(), r, c)) return Drop(*view, r, c);
        return false;
    }

private:
    static engine::Vector2 Screen(const engine::Vector3& world) {
        return engine::Camera::main().WorldToScreenPoint(world).xy();
    }
    bool Drop(ShapeSpawnByData& view, int row, int col) {
        engine::EventSystem& es = engine::EventSystem::current();
        const int before = board->ScoreMission();
        const engine::Vector2 start = Screen(view.transform().position());
        es.PointerDown(start);
        h_->RunFor(0.25f);
        const engine::Vector3 finger = engine::Camera::main().ScreenToWorldPoint({start.x, start.y, 0.f});
        const engine::Vector3 offset = view.LstBabyShape()[0]->position() - finger;
        const engine::Vector2 target = Screen(board->SlotAt(row, col)->transform().position() - offset);
        es.PointerMove((start + target) * 0.5f);
        h_->Step();
        es.PointerMove(target);
        h_->Step();
        es.PointerMove(target + engine::Vector2(1.f, 0.f));
        h_->Step();
        es.PointerUp(target + engine::Vector2(1.f, 0.f));
        h_->RunFor(2.f);
        return board->ScoreMission() > before;
    }

    std::unique_ptr<engine::Harness> h_;
    bool loaded_ = false;

public:
    BoardController* board = nullptr;
    SpawnerController* spawner = nullptr;
};

TEST(ClassicResume, AGameKilledAfterAMoveComesBackWithItsBoardScoreAndTray) {
    engine::MemoryKeyValueStore store;
    Snapshot before;
    {
        ClassicGame game(store, PlayMode::ClassicNew);
        ASSERT_TRUE(game.Ready());
        ASSERT_TRUE(game.PlayOneMove());
        // A guarded gem on the board as well, saved by the next move's save.
        game.board->SlotAt(9, 9)->SetIsGem(true);
        game.board->SlotAt(9, 9)->SetGemType(GemType::ORANGE);
        game.board->SlotAt(9, 9)->SetGemLayer(3);
        game.board->SlotAt(9, 9)->SetIsFill(true);
        ASSERT_TRUE(game.PlayOneMove());
        before = game.Take();
        ASSERT_GT(before.score, 0);
        // Killed here: nothing else is saved.
    }
    ClassicGame resumed(store, PlayMode::ClassicContinue);
    ASSERT_TRUE(resumed.Ready());
    const Snapshot after = resumed.Take();
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.cells[99].gemGuard, 3) << "a resumed guarded gem keeps its guard";
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.tray, before.tray);
    EXPECT_EQ(after.shownShapes, before.shownShapes);
    EXPECT_EQ(after.trayGems, before.trayGems);
    EXPECT_EQ(after.pieceGems, before.pieceGems);
    EXPECT_FALSE(DataCondition::Instance()->IsLoadFromClient()) << "the tray took the saved one";
}

// A tray holding several gem pieces: each comes back with its own gems (count, blocks, colour,
// layers), whichever piece was placed last, and a placed piece leaves no gems behind.
struct GemTray {
    const char* name;
    struct Piece {
        const char* shape;
        std::vector<size_t> gemBlocks;
        int colour;
        std::vector<int> layers;
    };
    Piece pieces[3];
    int placed;       // the tray position played before the game is killed
    int playedAfter;  // a gem piece played after the resume: its gems land on the board
};

void PrintTo(const GemTray& t, std::ostream* os) {
    *os << t.name;
}

class ClassicResumeGems : public ::testing::TestWithParam<GemTray> {};

TEST_P(ClassicResumeGems, EachTrayPieceComesBackWithItsOwnGems) {
    const GemTray& t = GetParam();
    engine::MemoryKeyValueStore store;
    Snapshot before;
    {
        ClassicGame game(store, PlayMode::ClassicNew);
        ASSERT_TRUE(game.Ready());
        for (int slot = 0; slot < 3; ++slot) {
            const GemTray::Piece& p = t.pieces[slot];
            game.PutPiece(slot, p.shape, p.gemBlocks, p.colour, p.layers);
        }
        ASSERT_TRUE(game.PlayPiece(t.placed));
        before = game.Take();
        ASSERT_TRUE(before.pieceGems[static_cast<size_t>(t.placed)].gems.empty());
        for (int slot = 0; slot < 3; ++slot) {
            if (slot == t.placed) continue;
            ASSERT_EQ(before.pieceGems[static_cast<size_t>(slot)].gems.size(),
                      t.pieces[slot].gemBlocks.size());
        }
        // Killed here: nothing else is saved.
    }
    ClassicGame resumed(store, PlayMode::ClassicContinue);
    ASSERT_TRUE(resumed.Ready());
    const Snapshot after = resumed.Take();
    EXPECT_EQ(after.tray, before.tray);
    EXPECT_EQ(after.cells, before.cells);
    for (size_t slot = 0; slot < 3; ++slot) EXPECT_EQ(after.pieceGems[slot], before.pieceGems[slot]) << slot;

    // The resumed piece carries its gems onto the board.
    const GemTray::Piece& next = t.pieces[t.playedAfter];
    auto gemsOnBoard = [&] {
        int n = 0;
        for (const DataOnBoard& c : resumed.Take().cells) n += c.isFill && c.gemType == next.colour;
        return n;
    };
    const int onBoard = gemsOnBoard();
    ASSERT_TRUE(resumed.PlayPiece(t.playedAfter));
    EXPECT_EQ(gemsOnBoard() - onBoard, static_cast<int>(next.gemBlocks.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Trays, ClassicResumeGems,
    ::testing::Values(
        // Two gem pieces: the first one is placed, the other must not come back with its gems.
        GemTray{"two gem pieces, the first placed",
                {{"S_3_0", {0}, 0, {0}}, {"S_4_2", {0, 2, 3}, 3, {2, 0, 3}}, {"S_2_0", {}, -1, {}}},
                0,
                1},
        // Two gem pieces around a plain one, the plain one placed.
        GemTray{"two gem pieces, the plain one placed",
                {{"S_4_2", {1, 3}, 1, {0, 2}}, {"S_2_0", {}, -1, {}}, {"S_9_0", {0, 4, 8}, 2, {0, 0, 3}}},
                1,
                2},
        // Three gem pieces of different counts and colours, the last one placed.
        GemTray{"three gem pieces, the last placed",
                {{"S_3_0", {2}, 0, {0}}, {"S_4_2", {0, 1}, 1, {2, 0}}, {"S_9_0", {0, 4, 8}, 3, {0, 3, 0}}},
                2,
                1}),
    [](const ::testing::TestParamInfo<GemTray>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A save damaged in one tray slot brings back the board, the score and the other slots.
TEST(ClassicResume, AnUnknownShapeInOneSlotEmptiesOnlyThatSlot) {
    engine::MemoryKeyValueStore store;
    Snapshot before;
    {
        ClassicGame game(store, PlayMode::ClassicNew);
        ASSERT_TRUE(game.Ready());
        game.PutPiece(0, "S_3_0", {}, -1, {});
        game.PutPiece(1, "S_4_2", {0, 3}, 2, {0, 2});
        game.PutPiece(2, "S_2_0", {}, -1, {});
        ASSERT_TRUE(game.PlayPiece(2));
        before = game.Take();
    }
    auto saved = engine::Json::parse(store.GetString("SAVE_BOARD"));
    saved["lstShapeSpawned"][0]["shapeStaticId"] = 4242;
    store.SetString("SAVE_BOARD", saved.dump());

    engine::LogCapture log;
    ClassicGame resumed(store, PlayMode::ClassicContinue);
    ASSERT_TRUE(resumed.Ready());
    const Snapshot after = resumed.Take();
    EXPECT_TRUE(log.Contains("tray slot 0 names a shape that does not exist (static id 4242",
                             engine::LogLevel::Error));
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.tray[0], SavedShapeSpawned{});
    EXPECT_EQ(after.tray[1], before.tray[1]);
    EXPECT_EQ(after.pieceGems[1], before.pieceGems[1]);
    EXPECT_EQ(after.shownShapes[0], -1);
    EXPECT_EQ(after.shownShapes[1], before.shownShapes[1]);
}

}  // namespace
