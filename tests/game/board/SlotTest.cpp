/*
 * Checks a board slot through filling, clearing and the gem flight, then the grid's layout, its
 * gem sprites and the tutorial outline. Tests fill cells through BoardRig, act on the Slot and
 * compare three places that must agree: the slot itself, its SlotUI images and the board's model.
 * Effects that take time are followed with RunFor, with checks placed just before and after each
 * expected change.
 */
#include <gtest/gtest.h>

#include "tests/game/board/BoardRig.h"

using boardtest::BoardRig;

namespace {

// The expected state of a slot after one clear. The guard overlay has its own flag because it does
// not simply follow the layer: a gem with one layer left already shows none.
struct SlotLook {
    bool fill;
    bool gem;
    int layer;
    GemType type;
    bool guardShown;
};

// Each entry of afterEachClear stands for one call of RemoveShapeOnSlot, so the length of the list
// is also the number of clears the cell needs.
struct ClearCase {
    const char* name;
    bool gem;
    int layer;
    std::vector<SlotLook> afterEachClear;
    bool collectedAtLast;  // the last clear plays the gem effect rather than the block effect
};

class SlotClearing : public ::testing::TestWithParam<ClearCase> {};

TEST_P(SlotClearing, StripsGuardLayersThenCollectsAndTheModelFollows) {
    const ClearCase& c = GetParam();
    BoardRig rig;
    Slot& slot = rig.At(4, 6);
    if (c.gem)
        rig.FillGem(4, 6, GemType::ORANGE, c.layer);
    else
        rig.Fill(4, 6);

    for (size_t i = 0; i < c.afterEachClear.size(); ++i) {
        SCOPED_TRACE("clear " + std::to_string(i + 1));
        slot.RemoveShapeOnSlot();
        const SlotLook& want = c.afterEachClear[i];
        EXPECT_EQ(slot.IsFill(), want.fill);
        EXPECT_EQ(slot.IsGem(), want.gem);
        EXPECT_EQ(slot.GemLayer(), want.layer);
        EXPECT_EQ(slot.GetGemType(), want.type);
        EXPECT_EQ(rig.UI(4, 6).ImgGuardGem->enabled(), want.guardShown);
        EXPECT_EQ(rig.UI(4, 6).ImgFill->enabled(), want.fill);
        const CellContent& cell = rig.board->Model().At(4, 6);
        // The model drops gem, type and layer together with the fill, so an emptied cell must
        // equal a default one with no colour left behind.
        EXPECT_EQ(cell, (CellContent{want.fill, want.fill && want.gem, want.fill ? want.type : GemType::NONE,
                                     want.fill && want.gem ? want.layer : 0}));
    }
    ClearBlockEffect* effect = rig.effects->EffectAt(4, 6);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->IsGemEffectShown(), c.collectedAtLast);
    EXPECT_EQ(effect->IsBlockEffectShown(), !c.collectedAtLast);
}

const SlotLook kEmpty{false, false, 0, GemType::NONE, false};

// Layers 0 and 1 both go in a single clear, and each layer above one costs a further clear. Three
// layers go 3 to 2 with the guard shown, 2 to 1 with it hidden, then empty, and only that last
// clear collects the gem.
INSTANTIATE_TEST_SUITE_P(
    GemLayers, SlotClearing,
    ::testing::Values(
        ClearCase{"PlainBlock", false, 0, {kEmpty}, false},
        ClearCase{"BareGemLayer0", true, 0, {kEmpty}, true},
        ClearCase{"LayerOneCountsAsBare", true, 1, {kEmpty}, true},
        ClearCase{"TwoLayers", true, 2, {{true, true, 1, GemType::ORANGE, false}, kEmpty}, true},
        ClearCase{"ThreeLayersSurviveTwoClears",
                  true,
                  3,
                  {{true, true, 2, GemType::ORANGE, true}, {true, true, 1, GemType::ORANGE, false}, kEmpty},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Slot, GuardedGemShowsTheBurstForTwoSecondsOfRealTime) {
    BoardRig rig;
    rig.FillGem(0, 0, GemType::BLUE, 3);
    rig.At(0, 0).RemoveShapeOnSlot();
    ASSERT_TRUE(rig.At(0, 0).gobjEffectClearLayerGem->activeSelf());
    EXPECT_EQ(rig.UI(0, 0).ImgGuardGem->spriteName(), "guard_2");
    engine::Time::SetTimeScale(0.f);  // real time: goes on while the game is paused
    rig.h.RunFor(2.1f);
    // The time scale is static and would carry over into later tests, so it is restored before the
    // final check.
    engine::Time::SetTimeScale(1.f);
    EXPECT_FALSE(rig.At(0, 0).gobjEffectClearLayerGem->activeSelf());
}

struct FlyCase {
    PlayMode mode;
    bool classic;
};

class CollectedGemFlight : public ::testing::TestWithParam<FlyCase> {};

TEST_P(CollectedGemFlight, FliesAfterOneSecondToItsTargetThenHides) {
    BoardRig rig;
    GameState::playMode = GetParam().mode;
    rig.FillGem(2, 3, GemType::GREEN, 0);
    rig.At(2, 3).RemoveShapeOnSlot();
    engine::Image& flying = *rig.At(2, 3).fakeObj->lstObject[0];
    // Classic modes send the flight to the coin target and the others to the gem target; the
    // distances below are measured in world positions.
    const engine::Transform& target =
        GetParam().classic ? rig.coinTarget->transform() : rig.gemTarget->transform();

    // The checks at 0.9 and 1.1 seconds enclose the one-second delay before the image appears.
    rig.h.RunFor(0.9f);
    EXPECT_FALSE(flying.gameObject().activeSelf());
    rig.h.RunFor(0.2f);
    ASSERT_TRUE(flying.gameObject().activeSelf());
    EXPECT_EQ(flying.spriteName(), GetParam().classic ? "coin" : "gem_3");
    EXPECT_EQ(rig.board->CountGemClearClassic(), 0);  // the board counts the coins at the clear
    const float startDistance =
        engine::Vector3::Distance(rig.At(2, 3).transform().position(), target.position());
    // The flight takes half a second.
    rig.h.RunFor(0.25f);
    EXPECT_LT(engine::Vector3::Distance(flying.transform().position(), target.position()), startDistance);
    rig.h.RunFor(0.5f);
    EXPECT_FALSE(flying.gameObject().activeSelf());
    // The image returns to its local origin, so a later flight starts from the slot again and not
    // from the target.
    EXPECT_EQ(flying.transform().localPosition(), engine::Vector3());
}

INSTANTIATE_TEST_SUITE_P(Modes, CollectedGemFlight,
                         ::testing::Values(FlyCase{PlayMode::LevelMode, false},
                                           FlyCase{PlayMode::Journey, false},
                                           FlyCase{PlayMode::ClassicNew, true},
                                           FlyCase{PlayMode::ClassicContinue, true}));

// In the guided game filling changes the slot and the model but not the image, while emptying
// still switches the image off.
TEST(Slot, GuidedFirstGameLeavesTheFillImageToTheTutorial) {
    BoardRig rig;
    GameConst::isTutorialGame = true;
    rig.At(1, 1).SetIsFill(true);
    EXPECT_TRUE(rig.At(1, 1).IsFill());
    EXPECT_FALSE(rig.UI(1, 1).ImgFill->enabled());
    EXPECT_TRUE(rig.board->Model().IsFill(1, 1));
    // Switched on by hand, as filling left it off; otherwise the last check would pass without
    // SetIsFill(false) doing anything.
    rig.UI(1, 1).ImgFill->SetEnabled(true);
    rig.At(1, 1).SetIsFill(false);
    EXPECT_FALSE(rig.UI(1, 1).ImgFill->enabled());
}

TEST(Slot, EmptyingHidesTheGuardOverlay) {
    BoardRig rig;
    rig.FillGem(5, 5, GemType::YELLOW, 2);
    ASSERT_TRUE(rig.UI(5, 5).ImgGuardGem->enabled());
    // Empties the cell directly, without stripping layers, so the overlay of a two-layer gem has
    // to go in one step.
    rig.At(5, 5).SetIsFill(false);
    EXPECT_FALSE(rig.UI(5, 5).ImgGuardGem->enabled());
}

TEST(BoardGrid, CreatesOneSlotPerCellRowByRowWithDistinctObjects) {
    BoardRig rig;
    EXPECT_EQ(rig.board->gridParent->childCount(), 100);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            Slot& s = rig.At(r, c);
            EXPECT_EQ(s.Row(), r);
            EXPECT_EQ(s.Col(), c);
            EXPECT_FALSE(s.IsFill());
            // Child order has to match the cell: row 3, column 7 is child 37.
            EXPECT_EQ(s.transform().GetSiblingIndex(), r * 10 + c);
        }
    EXPECT_NE(&rig.At(0, 0), &rig.At(0, 1));
}

TEST(BoardGrid, GemSpritesByColour) {
    BoardRig rig;
    // NONE gets a plain block sprite, and a value outside the known colours, such as 7, falls back
    // to gem_0.
    const std::pair<GemType, const char*> cases[] = {
        {GemType::NONE, "block_0"}, {GemType::BLUE, "gem_0"},  {GemType::ORANGE, "gem_1"},
        {GemType::YELLOW, "gem_2"}, {GemType::GREEN, "gem_3"}, {static_cast<GemType>(7), "gem_0"}};
    for (const auto& [type, sprite] : cases)
        EXPECT_EQ(rig.board->GetSpriteGemByType(type), sprite) << ToInt(type);
}

TEST(SlotUI, TutorialOutlineFadesLinearlyAndRemembersItsAlpha) {
    BoardRig rig;
    SlotUI& ui = rig.UI(3, 3);
    EXPECT_FLOAT_EQ(ui.UIOutlineAlpha(), 0.3f);
    ui.SetHLTutorial(0.2f, 1.f, 1.f);
    rig.h.RunFor(0.5f);
    // Halfway through a one-second fade from 0.2 to 1 the alpha is 0.2 + 0.8 * 0.5 = 0.6. The
    // tolerance leaves room for the size of a frame step.
    EXPECT_NEAR(ui.uiOutline->alpha(), 0.6f, 0.05f);
    rig.h.RunFor(0.6f);
    EXPECT_FLOAT_EQ(ui.uiOutline->alpha(), 1.f);
    EXPECT_FLOAT_EQ(ui.UIOutlineAlpha(), 1.f);
    ui.OffHLTutorial();
    EXPECT_FALSE(ui.uiOutline->enabled());
    // Switching the highlight off puts the image back to the alpha the fade started from, not to
    // the 0.3 it had at first.
    EXPECT_FLOAT_EQ(ui.uiOutline->alpha(), 0.2f);
}

}  // namespace
