// The goals counted through the real components: a level's layout on the grid, its badges, the
// board's clear step and win test, and the score bar.
#include <gtest/gtest.h>

#include "engine/ui/UIObject.h"
#include "game/board/BlockMission.h"
#include "game/board/MissionController.h"
#include "tests/game/levels/LevelRig.h"

using leveltest::LevelRig;

namespace {

// The board's own clear step and win test, opened for the test.
class CountingBoard : public BoardController {
public:
    using BoardController::CheckWin;
    using BoardController::ClearCompleteLines;
};

engine::Text& AddText(const std::string& name, engine::Transform& parent) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    return go.AddComponent<engine::Text>();
}

// Builds a badge with its tick, glow and the badge itself switched off, so a test that finds one
// of them on knows the game did it.
BlockMission& AddBadge(const std::string& name, engine::Transform& parent) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    BlockMission& badge = go.AddComponent<BlockMission>();
    badge.imgAvt = &leveltest::AddImage("Gem", go.transform(), "gem_0", true);
    badge.txtCount = &AddText("Count", go.transform());
    badge.imgComplete = &leveltest::AddImage("Done", go.transform(), "icon_check", false);
    engine::GameObject& glow = engine::CreateUIObject("Glow", &go.transform());
    glow.SetActive(false);
    badge.gobjEffect = &glow;
    go.SetActive(false);
    return badge;
}

// The goal panels, as a scene wires them: four badges in colour order, a total and a score bar.
MissionController& AddMissions(LevelRig& rig) {
    // Must run before the game starts, because the level's goals are shown through the controller
    // that is hooked to the board at the end.
    engine::GameObject& go = engine::CreateUIObject("Missions");
    MissionController& m = go.AddComponent<MissionController>();
    engine::GameObject& gems = engine::CreateUIObject("MissionBlock", &go.transform());
    gems.SetActive(false);
    m.gobjMissionBlock = &gems;
    m.rctfMissionBlock = engine::RectOf(gems);
    // The position in the list is the colour number: badge 3 and sprite "gem_3" belong to gem
    // colour 3.
    for (int c = 0; c < 4; ++c) {
        m.lstBlockMission.push_back(&AddBadge("Badge " + std::to_string(c), gems.transform()));
        m.lstSpriteBlock.push_back("gem_" + std::to_string(c));
    }
    engine::GameObject& total = engine::CreateUIObject("MissionCountBlock", &go.transform());
    total.SetActive(false);
    m.gobjMissionCountBlock = &total;
    m.rctfMissionCountBlock = engine::RectOf(total);
    m.blockTotal = &AddBadge("Total", total.transform());
    // AddBadge leaves its object off. The total badge is switched on here, so that its panel alone
    // decides whether it can be seen.
    m.blockTotal->gameObject().SetActive(true);
    m.TfmBlockTotal = &total.transform();
    engine::GameObject& score = engine::CreateUIObject("MissionScore", &go.transform());
    score.SetActive(false);
    m.gobjMissionScore = &score;
    m.txtScoreCur = &AddText("Cur", score.transform());
    m.txtScoreFinish = &AddText("Finish", score.transform());
    engine::Image& fill = leveltest::AddImage("Fill", score.transform(), "bar_fill", true);
    // The width sets the handle's range: 450 centred on 0 runs from -225 to 225, the numbers the
    // score test expects.
    engine::RectOf(fill)->SetSizeDelta({450.f, 36.f});
    m.imgFillScore = &fill;
    m.tfmHandle = &engine::CreateUIObject("Handle", &score.transform()).transform();
    engine::GameObject& label = engine::CreateUIObject("Level", &go.transform());
    m.rtfmLevel = engine::RectOf(label);
    rig.board->missionController = &m;
    return m;
}

// A rig with goal panels. The base constructor builds the board first, as the subclass with the
// opened methods, and the panels are attached to it afterwards.
struct MissionRig : LevelRig {
    MissionRig()
        : LevelRig(nullptr,
                   [] { return &engine::GameObject::Create("Board").AddComponent<CountingBoard>(); }) {
        missions = &AddMissions(*this);
    }
    // The cast holds because the constructor makes a CountingBoard and nothing replaces it.
    CountingBoard& Board() const { return static_cast<CountingBoard&>(*board); }
    // Fills row `row` except the cells already set, clears it, and lets the badges catch up.
    void ClearRow(int row) {
        // Cells that are already filled keep their gem and guard, so clearing the row puts the
        // test's own cells through the board's counting.
        for (int col = 0; col < 10; ++col)
            if (!At(row, col).IsFill()) At(row, col).SetIsFill(true);
        // A failed assertion leaves this helper only; the calling test carries on and reports its
        // own failures as well.
        ASSERT_TRUE(board->CheckFullFillRow(row));
        Board().ClearCompleteLines();
        // Runs time forward, because the badges change after the clear step and not within it.
        h->RunFor(1.7f);
    }
    MissionController* missions = nullptr;
};

// Starts from an empty board and sets the listed cells, with index = row * 10 + col in 0..99. It
// turns the gem goal on; a test that wants another kind of goal changes the flags on the result.
BoardDataModel GemLayout(std::vector<GemCondition> goals, std::vector<std::pair<int, DataOnBoard>> cells) {
    BoardDataModel layout = BoardDataModel::Empty();
    layout.isGem = true;
    layout.lstGemCondition = std::move(goals);
    for (const auto& [index, cell] : cells) layout.boardData[static_cast<size_t>(index)] = cell;
    return layout;
}

// Row 0 holds two blue gems and a plain block. Clearing it takes the blue target from 2 to 0, and
// the plain blocks count for nothing.
TEST(MissionComponents, BareGemsClearedFromTheBoardMeetTheGoal) {
    MissionRig rig;
    GameState::playMode = PlayMode::LevelMode;
    ASSERT_TRUE(rig.StartGameWith(GemLayout({{0, 2, false}, {3, 0, false}},
                                            {{0, {true, 0, 0}}, {1, {true, 0, 0}}, {2, {true, -1, 0}}})));
    BlockMission& blue = *rig.missions->lstBlockMission[0];
    ASSERT_TRUE(blue.gameObject().activeSelf());
    EXPECT_FALSE(rig.missions->lstBlockMission[3]->gameObject().activeSelf()) << "a goal of 0 gets no badge";
    EXPECT_EQ(blue.txtCount->GetText(), "2");
    EXPECT_TRUE(GameState::isBlockMission);
    // Collected blue gems fly to the blue badge.
    EXPECT_EQ(rig.board->LstTfmBoardMs()[0].Get(), &blue.transform());

    // Checked before the clear too, so that a win test which passes from the start would be
    // caught.
    EXPECT_FALSE(rig.Board().CheckWin());
    rig.ClearRow(0);
    // This is the board's own list of targets, which is counted down separately from the list in
    // the conditions.
    EXPECT_EQ(rig.board->LstGemTarget()[0].value, 0);
    EXPECT_EQ(blue.txtCount->GetText(), "0");
    EXPECT_TRUE(blue.imgComplete->enabled());
    EXPECT_TRUE(rig.Board().CheckWin());
    // The layout's own conditions (the gem plan's) are untouched by the counting.
    EXPECT_EQ(rig.conditions->BoardData().lstGemCondition[0].value, 2);
}

// Cell 5 is row 0, column 5, with two guard layers. The target of 1 stays at 1 after the first
// clear and reaches 0 with the second.
TEST(MissionComponents, AGuardedGemCountsOnlyOnceBare) {
    MissionRig rig;
    GameState::playMode = PlayMode::LevelMode;
    ASSERT_TRUE(rig.StartGameWith(GemLayout({{2, 1, false}}, {{5, {true, 2, 2}}})));
    EXPECT_EQ(rig.At(0, 5).GemLayer(), 2);
    rig.ClearRow(0);
    EXPECT_EQ(rig.board->LstGemTarget()[0].value, 1) << "two layers: the first clear only breaks one";
    EXPECT_TRUE(rig.At(0, 5).IsFill());
    EXPECT_FALSE(rig.Board().CheckWin());
    // The gem is still in its slot, so this call fills the nine other cells again and the row is
    // complete once more.
    rig.ClearRow(0);
    EXPECT_EQ(rig.board->LstGemTarget()[0].value, 0);
    EXPECT_EQ(rig.missions->lstBlockMission[2]->txtCount->GetText(), "0");
    EXPECT_TRUE(rig.Board().CheckWin());
}

// A gem of colour 3 is cleared while the one target is for colour 0. No target may be added,
// changed or shown for it.
TEST(MissionComponents, AColourWithoutATargetChangesNothing) {
    MissionRig rig;
    GameState::playMode = PlayMode::LevelMode;
    ASSERT_TRUE(rig.StartGameWith(GemLayout({{0, 1, false}}, {{3, {true, 3, 0}}})));
    rig.ClearRow(0);
    ASSERT_EQ(rig.board->LstGemTarget().size(), 1u);
    EXPECT_EQ(rig.board->LstGemTarget()[0].value, 1);
    EXPECT_EQ(rig.missions->lstBlockMission[0]->txtCount->GetText(), "1");
    EXPECT_FALSE(rig.missions->lstBlockMission[3]->gameObject().activeSelf());
    EXPECT_FALSE(rig.Board().CheckWin());
}

// The two goals of 1 add up to a total of 2, and three gems are cleared. The second gem of colour
// 1 counts although its own goal was 1, so the count ends at 2 - 3 = -1.
TEST(MissionComponents, ACollectTotalLevelCountsEveryColour) {
    MissionRig rig;
    GameState::playMode = PlayMode::DailyMode;
    BoardDataModel layout =
        GemLayout({{0, 1, false}, {1, 1, false}}, {{0, {true, 0, 0}}, {1, {true, 1, 0}}, {2, {true, 1, 0}}});
    // GemLayout switches the gem goal on; it has to go off for this to be a level with a single
    // total.
    layout.isGem = false;
    layout.isCollectGem = true;
    ASSERT_TRUE(rig.StartGameWith(layout));
    EXPECT_TRUE(rig.board->isCollectGemLevel);
    EXPECT_EQ(rig.board->CollectGemCount(), 2);
    EXPECT_TRUE(rig.missions->gobjMissionCountBlock->activeSelf());
    EXPECT_FALSE(rig.missions->gobjMissionBlock->activeSelf());
    EXPECT_EQ(rig.missions->blockTotal->txtCount->GetText(), "2");
    rig.ClearRow(0);
    // The stored count is allowed to go below zero; the badge is what stops at 0.
    EXPECT_EQ(rig.board->CollectGemCount(), -1);
    // Beyond the total the badge reads 0 and the goal is met.
    EXPECT_EQ(rig.missions->blockTotal->txtCount->GetText(), "0");
    EXPECT_TRUE(rig.missions->blockTotal->imgComplete->enabled());
    EXPECT_TRUE(rig.Board().CheckWin());
}

TEST(MissionComponents, TheScoreBarStopsAtItsEndWhileTheTextCountsOn) {
    MissionRig rig;
    GameState::playMode = PlayMode::Journey;
    BoardDataModel layout = BoardDataModel::Empty();
    layout.isScore = true;
    layout.scoreCondition = 100;
    ASSERT_TRUE(rig.StartGameWith(layout));
    MissionController& m = *rig.missions;
    EXPECT_TRUE(m.gobjMissionScore->activeSelf());
    EXPECT_FALSE(GameState::isBlockMission);
    EXPECT_EQ(GameState::scoreTarget, 100);
    EXPECT_EQ(m.txtScoreFinish->GetText(), "100");
    // Before any points the handle stands at the left end, half the bar's width from the centre.
    EXPECT_FLOAT_EQ(m.tfmHandle->localPosition().x, -225.f);
    struct Step {
        int score;
        float fill;
        float handleX;
    };
    // The last step begins with a full bar, which shows that a further score does not push the
    // handle on.
    const Step steps[] = {{40, 0.4f, -225.f + 180.f}, {150, 1.f, 225.f}, {220, 1.f, 225.f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        m.UpdateUIScoreMission(s.score);
        // Gives the bar time to reach its new place; reading at once could catch it on the way.
        rig.h->RunFor(0.6f);
        EXPECT_EQ(m.txtScoreCur->GetText(), std::to_string(s.score));
        EXPECT_NEAR(m.imgFillScore->fillAmount, s.fill, 1e-4);
        EXPECT_NEAR(m.tfmHandle->localPosition().x, s.handleX, 1e-3);
        // The stored score is capped at the target, unlike the text: 150 is shown, but 100 is
        // kept.
        EXPECT_EQ(GameState::currentScore, std::min(s.score, 100));
    }
}

// A score goal turns the flag off even when the level has a gem goal as well, and the phone layout
// makes no difference to that.
TEST(MissionComponents, TheBlockMissionFlagFollowsTheScoreGoalOnEveryLayout) {
    struct Case {
        bool phone;
        bool score;
        bool expected;
    };
    const Case cases[] = {
        {true, false, true}, {false, false, true}, {true, true, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phone << c.score);
        MissionRig rig;
        GameState::playMode = PlayMode::LevelMode;
        GameState::isPhoneLayout = c.phone;
        // Starting from the opposite value makes a start that never writes the flag fail.
        GameState::isBlockMission = !c.expected;  // as an earlier level left it
        // A gem goal with no gems on the board, so the four cases differ in nothing but the layout
        // and the score goal.
        BoardDataModel layout = GemLayout({{1, 3, false}}, {});
        layout.isScore = c.score;
        layout.scoreCondition = 300;
        ASSERT_TRUE(rig.StartGameWith(layout));
        EXPECT_EQ(GameState::isBlockMission, c.expected);
        // Positions are checked for the phone layout alone. A score goal moves the gem panel from
        // -300 to -200 and the level label from -135 to -50.
        if (c.phone) {
            const float labelY = rig.missions->rtfmLevel->anchoredPosition().y;
            EXPECT_FLOAT_EQ(rig.missions->rctfMissionBlock->anchoredPosition().y, c.score ? -200.f : -300.f);
            EXPECT_FLOAT_EQ(labelY, c.score ? -50.f : -135.f);
        }
    }
}

}  // namespace
