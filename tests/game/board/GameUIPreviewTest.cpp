/*
 * Plays the goal preview on a hand-built card and checks what it shows, in which order the goals
 * fly off and how it ends. The Preview fixture resets the static game state, wires the board,
 * missions, panel and items into a GameUI and runs one frame. Each test then sets LevelGoals and a
 * board layout before SetUpPreview, because the card is filled from both. After that the harness
 * drives time, and TurnOffPreview is the signal that the timeline has finished.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/GameUI.h"
#include "game/board/LevelGoals.h"
#include "game/board/MSItemUI.h"
#include "game/board/MissionController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

namespace {

using hud::PreviewTiming;

// The preview's card of five goal items and the panels they fly to, without a scene.
struct Preview {
    // Being the first member, the harness is ready before the constructor body creates objects,
    // and it is torn down after the log capture.
    engine::Harness h;
    GameUI* ui = nullptr;
    engine::Image* panel = nullptr;
    std::array<MSItemUI*, 5> items{};
    engine::LogCapture log;

    Preview() {
        // These are static and keep their values between tests, so each preview starts by clearing
        // them.
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        LevelGoals::Reset();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::GameObject& canvas = engine::CreateUIObject("Canvas");

        BoardController& board = engine::GameObject::Create("Board").AddComponent<BoardController>();
        MissionController& missions =
            engine::GameObject::Create("Missions").AddComponent<MissionController>();
        for (int colour = 0; colour < 4; ++colour) {
            engine::GameObject& target =
                engine::CreateUIObject("Gem " + std::to_string(colour), &canvas.transform());
            // Each colour gets its own x, from -3 for colour 0 to 0 for colour 3, and the score
            // target sits at 3. A landing position therefore tells which target an item flew to.
            target.transform().SetPosition({-3.f + colour, 4.f, 0.f});
            board.lstTfmBoardMs.push_back(&target.transform());
        }
        missions.txtScoreFinish =
            &engine::CreateUIObject("ScoreTarget", &canvas.transform()).AddComponent<engine::Text>();
        missions.txtScoreFinish->transform().SetPosition({3.f, 4.f, 0.f});

        // GameUI sits on an object outside the canvas, so a test can destroy it while the panel,
        // card and items live on.
        engine::GameObject& go = engine::GameObject::Create("GameUI");
        ui = &go.AddComponent<GameUI>();
        ui->board = &board;
        ui->missionController = &missions;
        engine::GameObject& panelGo = engine::CreateUIObject("Panel", &canvas.transform());
        panel = &panelGo.AddComponent<engine::Image>();
        panelGo.SetActive(false);
        engine::GameObject& card = engine::CreateUIObject("Card", &panelGo.transform());
        card.transform().SetLocalPosition({0.f, 1500.f, 0.f});
        for (size_t i = 0; i < items.size(); ++i) {
            engine::GameObject& item = engine::CreateUIObject("Item " + std::to_string(i), &card.transform());
            items[i] = &item.AddComponent<MSItemUI>();
            items[i]->imgItem =
                &engine::CreateUIObject("Img", &item.transform()).AddComponent<engine::Image>();
            items[i]->txtMission =
                &engine::CreateUIObject("Txt", &item.transform()).AddComponent<engine::Text>();
            // Only the first item starts active, so the preview has to switch items on for several
            // goals and switch the first off for none.
            item.SetActive(i == 0);
            ui->lstMsItem.push_back(items[i]);
        }
        ui->imgBlackPanel = panel;
        ui->tfmMsPreview = &card.transform();
        // Indexed by gem colour: a goal of colour 2 shows gem_2.
        ui->lstSprGem = {"gem_0", "gem_1", "gem_2", "gem_3"};
        ui->sprCollectGem = "icon_gem";
        ui->scoreSpr = "icon_star";
        h.Step();
    }
    // The goals are static too; without this a test's goals would leak into whatever runs next.
    ~Preview() { LevelGoals::Reset(); }
};

TEST(GoalPreview, WithNoGoalItEndsAfterItsTimeline) {
    Preview p;
    p.ui->SetUpPreview(BoardDataModel::Empty());
    EXPECT_TRUE(p.panel->gameObject().activeSelf());
    EXPECT_FALSE(p.items[0]->gameObject().activeSelf());  // an empty card
    p.h.RunFor(1.f);
    EXPECT_NEAR(p.panel->alpha(), PreviewTiming::kPanelAlpha, 0.02f);
    // This stops 0.1 s short of kEmptyTotal and the next run ends 0.1 s past it, so the end is
    // pinned to that window.
    p.h.RunFor(PreviewTiming::kEmptyTotal - 1.f - 0.1f);
    EXPECT_FALSE(p.ui->TurnOffPreview());
    p.h.RunFor(0.2f);
    EXPECT_TRUE(p.ui->TurnOffPreview());
    EXPECT_FALSE(p.panel->gameObject().activeSelf());
    EXPECT_NEAR(p.ui->tfmMsPreview->localPosition().y, PreviewTiming::kCardOutY, 0.5f);
}

TEST(GoalPreview, GemGoalsLandBeforeTheScoreGoalFlies) {
    Preview p;
    LevelGoals::Current() = {true, true, 900};
    BoardDataModel layout = BoardDataModel::Empty();
    // Colour comes first, then the amount. Colours 0 and 2 leave a gap, so an item's place on the
    // card differs from its colour index.
    layout.lstGemCondition = {{0, 12, false}, {2, 7, false}};
    p.ui->SetUpPreview(layout);

    // Gem goals take the first items in layout order and the score goal takes the next free one,
    // here the third.
    const std::array<std::pair<const char*, const char*>, 3> shown = {
        {{"gem_0", "12"}, {"gem_2", "7"}, {"icon_star", "900"}}};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(p.items[i]->gameObject().activeSelf()) << i;
        EXPECT_EQ(p.items[i]->imgItem->spriteName(), shown[i].first) << i;
        EXPECT_EQ(p.items[i]->txtMission->text, shown[i].second) << i;
    }
    EXPECT_FALSE(p.items[3]->gameObject().activeSelf());
    EXPECT_FALSE(p.items[4]->gameObject().activeSelf());

    // Frame by frame: when each item hides, and when the score item leaves the card.
    std::array<float, 3> hidden = {-1.f, -1.f, -1.f};
    // A value of -1 means not seen yet. The first frame already gives a positive time, so the
    // checks below can keep just the first sighting.
    float scoreLeaves = -1.f;
    float t = 0.f;
    // The 15 s limit keeps a preview that never ends from hanging the run; the assertion after the
    // loop then reports it.
    while (!p.ui->TurnOffPreview() && t < 15.f) {
        p.h.Step();
        t += engine::Harness::kFrame;
        for (size_t i = 0; i < 3; ++i)
            if (hidden[i] < 0.f && !p.items[i]->gameObject().activeSelf()) hidden[i] = t;
        // The score item counts as gone from the card once its parent is the panel itself.
        if (scoreLeaves < 0.f && p.items[2]->transform().parent() == &p.panel->transform()) scoreLeaves = t;
    }
    ASSERT_TRUE(p.ui->TurnOffPreview());
    for (float when : hidden) EXPECT_GT(when, 0.f);
    // Equality is allowed because times are sampled once a frame, and a gem may hide in the same
    // frame in which the score item leaves. The score item's own hiding must come in a later
    // frame.
    EXPECT_GE(scoreLeaves, hidden[0]);
    EXPECT_GE(scoreLeaves, hidden[1]);
    EXPECT_GT(hidden[2], scoreLeaves);
    // Each goal flew into its own panel.
    EXPECT_NEAR(p.items[0]->transform().position().x, -3.f, 0.01f);
    // The second item has colour 2, so its target is at -3 + 2 = -1; choosing the target by item
    // index would give -2.
    EXPECT_NEAR(p.items[1]->transform().position().x, -1.f, 0.01f);
    EXPECT_NEAR(p.items[2]->transform().position().x, 3.f, 0.01f);
}

TEST(GoalPreview, LeavingMidPreviewStopsItQuietly) {
    Preview p;
    LevelGoals::Current() = {true, false, -1};
    BoardDataModel layout = BoardDataModel::Empty();
    layout.lstGemCondition = {{1, 3, false}};
    p.ui->SetUpPreview(layout);
    p.h.RunFor(2.5f);  // the card is settling
    // Only the GameUI object goes; the running preview must stop with it and not touch it again.
    engine::Destroy(p.ui->gameObject());
    p.h.RunFor(6.f);
    // The item is still showing after 6 s, so no flight went on to land and hide it.
    EXPECT_TRUE(p.items[0]->gameObject().activeSelf());
    EXPECT_FALSE(p.log.Contains("failed"));
    EXPECT_FALSE(p.log.Contains("Dereferenced"));
}

}  // namespace
