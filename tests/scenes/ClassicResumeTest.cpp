// A classic game killed after a move comes back as it was: the engine is dropped without saving
// anything more, a new engine opens the same store, and ClassicContinue shows the same board,
// score and tray.
#include <gtest/gtest.h>

#include <memory>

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
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DataCondition.h"
#include "scenes/SceneRegistry.h"

namespace {

// What a player sees of a classic game.
struct Snapshot {
    std::vector<DataOnBoard> cells;
    int score = 0;
    std::vector<SavedShapeSpawned> tray;
    std::vector<int> shownShapes;  // the rotation each tray view shows, -1 when hidden
    std::vector<size_t> trayGems;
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
        return s;
    }

    // Drops the first tray piece that fits at its first fitting cell, as a finger would.
    bool PlayOneMove() {
        const auto& views = spawner->LstShape();
        for (size_t i = 0; i < views.size(); ++i) {
            ShapeSpawnByData* view = views[i].Get();
            if (!view || view->IsHide() || !view->GetShapeData()) continue;
            for (int r = 0; r < 10; ++r)
                for (int c = 0; c < 10; ++c)
                    if (board->Model().Fits(*view->GetShapeData(), r, c)) return Drop(*view, r, c);
        }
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
    EXPECT_FALSE(DataCondition::Instance()->IsLoadFromClient()) << "the tray took the saved one";
}

}  // namespace
