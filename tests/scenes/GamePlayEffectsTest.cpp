// The effects and boosters in the real gameplay scene: a move that clears two lines shows the
// combo banner and opens a chest whose coins reach the counter; the rotate button arms the mode
// and shows the icons. With TESSERA_SHOTS_DIR set, each state is also drawn to a PNG there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UIObject.h"
#include "game/board/CharController.h"
#include "game/board/ClassicExp.h"
#include "game/board/EffectCombo.h"
#include "game/board/FakeObjectFly.h"
#include "game/board/RotateController.h"
#include "game/board/RotateUI.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/ui/PopUpCompleteClassicReward.h"
#include "tests/scenes/GamePlayTestFixture.h"
#include "tests/scenes/SceneScreenshot.h"

namespace {

using gameplaytest::GamePlayScene;

void Shot(const std::string& name, int width = 1080, int height = 1920) {
    testutil::SaveShot(name, width, height);
}

// Fills row 0 and column 0 but their shared corner, so one block there clears two lines.
void LayOutACombo(GamePlayScene& g) {
    for (int i = 1; i < 10; ++i) {
        g.Fill(0, i);
        g.Fill(i, 0);
    }
    g.Put(0, "S_1_0");
}

engine::GameObject* Named(const std::string& name) {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name) return &b->gameObject();
    return nullptr;
}

TEST(GamePlayEffects, AComboMoveShowsTheBannerAndOpensAChestWhoseCoinsArrive) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    ClassicExp* exp = g.board->GetClassicExp().Get();
    ASSERT_NE(exp, nullptr);
    DBController& db = *DBController::Instance();
    Shot("exp_bar");
    // Two lines earn 4: from 34 the bar passes mark 30 (36.0000038) and chest 30 opens.
    db.EXP_CURRENT_CLASSIC = 34;
    const int coins = db.COIN;
    LayOutACombo(g);
    g.Release(g.DragTo(0, 0, 0));
    g.h.RunFor(0.3f);
    auto* combo = engine::FindObjectOfType<EffectCombo>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->gobjCombo && combo->gobjCombo->activeSelf());
    EXPECT_EQ(combo->LastSpriteIndex(), 0);
    Shot("combo_en");
    g.h.RunFor(0.8f);
    EXPECT_TRUE(exp->Opened().open30);
    EXPECT_EQ(db.EXP_CURRENT_CLASSIC.Get(), 38);
    Shot("chest_opening");
    // The chest waits a second, the popup pays a second later and tells the board it closed.
    ASSERT_TRUE(g.h.RunUntil([&] { return db.COIN.Get() == coins + 30; }, 4.f));
    // The reward popup waits for its OK, then tells the board it closed.
    auto* chest = engine::FindObjectOfType<PopUpCompleteClassicReward>(true);
    ASSERT_NE(chest, nullptr);
    chest->OnOkeClick();
    ASSERT_TRUE(g.h.RunUntil([&] { return !exp->IsPopUPRewardShowing(); }, 2.f));
    g.h.RunFor(3.f);
    EXPECT_FALSE(combo->gobjCombo->activeSelf());
}

TEST(GamePlayEffects, TheComboBannerFollowsTheLanguage) {
    SystemLanguage::SetOverride(LanguageFromCode("ja"));
    {
        GamePlayScene g;
        ASSERT_NE(g.board, nullptr);
        auto* combo = engine::FindObjectOfType<EffectCombo>();
        ASSERT_NE(combo, nullptr);
        ASSERT_FALSE(combo->ComboSprites().empty());
        EXPECT_NE(combo->ComboSprites()[0].words.find("コンボ"), std::string::npos);
        LayOutACombo(g);
        g.Release(g.DragTo(0, 0, 0));
        g.h.RunFor(0.3f);
        Shot("combo_ja");
    }
    SystemLanguage::SetOverride(std::nullopt);
}

TEST(GamePlayEffects, TheRotateButtonArmsTheModeAndShowsTheIcons) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    DBController::Instance()->ROTATE_STOCK = 1;
    g.Put(0, "S_5_1");  // a corner: it turns
    engine::GameObject* button = Named("RotateButton");
    ASSERT_NE(button, nullptr);
    const engine::Vector2 at = GamePlayScene::Screen(button->transform().position());
    g.Press(at);
    g.Release(at);
    g.h.RunFor(0.6f);
    EXPECT_TRUE(GameConst::isRotateMode);
    auto* rotate = engine::FindObjectOfType<RotateController>();
    ASSERT_TRUE(rotate && rotate->GetRotateUI());
    EXPECT_EQ(rotate->GetRotateUI()->TargetAlpha(0), 1.f);
    Shot("rotate_armed");
    g.Press(at);
    g.Release(at);
    g.h.RunFor(0.6f);
    EXPECT_FALSE(GameConst::isRotateMode);
    EXPECT_EQ(rotate->GetRotateUI()->TargetAlpha(0), 0.f);
}

// A shuffle rechecks the armed mode against the coins only: with stock left but fewer coins than
// a turn costs, the mode is disarmed and the icons go.
TEST(GamePlayEffects, AShuffleDisarmsTheRotateModeWhenTheCoinsFallShortEvenWithStock) {
    struct Case {
        int coins;
        bool armedAfter;
    } cases[] = {{50, false}, {100, true}};
    for (const Case& c : cases) {
        GamePlayScene g;
        ASSERT_NE(g.board, nullptr);
        DBController& db = *DBController::Instance();
        db.ROTATE_STOCK = 2;
        db.SUFFLE_STOCK = 1;
        db.COIN = c.coins;
        g.Put(0, "S_5_1");
        engine::GameObject* rotate = Named("RotateButton");
        engine::GameObject* shuffle = Named("ShuffleButton");
        ASSERT_NE(rotate, nullptr);
        ASSERT_NE(shuffle, nullptr);
        const engine::Vector2 at = GamePlayScene::Screen(rotate->transform().position());
        g.Press(at);
        g.Release(at);
        g.h.RunFor(0.6f);
        ASSERT_TRUE(GameConst::isRotateMode) << c.coins;
        const engine::Vector2 shuffleAt = GamePlayScene::Screen(shuffle->transform().position());
        g.Press(shuffleAt);
        g.Release(shuffleAt);
        g.h.RunFor(1.5f);
        EXPECT_EQ(db.SUFFLE_STOCK.Get(), 0) << c.coins;
        EXPECT_EQ(GameConst::isRotateMode, c.armedAfter) << c.coins;
        EXPECT_EQ(db.ROTATE_STOCK.Get(), 2) << c.coins;
        Shot("rotate_after_shuffle_" + std::to_string(c.coins));
    }
}

// The flying layer and the fairy: a burst of gems heads for a goal while she flies in.
TEST(GamePlayEffects, GemsFlyToTheGoalAndTheFairyAnimates) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    FakeObjectFly* layer = nullptr;
    for (FakeObjectFly* fly : engine::FindObjectsOfType<FakeObjectFly>())
        if (fly->TfmParentDia()) layer = fly;
    ASSERT_NE(layer, nullptr);
    CharController* fairy = CharController::Instance().Get();
    ASSERT_NE(fairy, nullptr);
    layer->SetupPrefab([](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& gem = engine::CreateUIObject("FlyingGem", parent);
        engine::RectOf(gem)->SetSizeDelta({70.f, 70.f});
        engine::Image& image = gem.AddComponent<engine::Image>();
        image.SetSprite("gem_2");
        image.raycastTarget = false;
        return gem;
    });
    g.h.RunFor(1.f);  // the scene has opened out of black
    layer->MultiObject(20.f, g.board->TfmBoardCoin());
    fairy->SetFairyPos(-250.f, 420.f, 0.3f);
    fairy->ShowAnimation(FairyAnim::win_gem, true);
    g.h.RunFor(0.35f);
    EXPECT_GT(layer->FlyingCount(), 5);
    Shot("gems_flying_fairy_win_gem");
    fairy->ShowAnimation(FairyAnim::lose, true);
    g.h.RunFor(0.5f);
    EXPECT_EQ(fairy->skeGrapFairy->currentAnimation(0), "lose");
    Shot("fairy_lose");
    g.h.RunFor(1.f);
    EXPECT_EQ(layer->FlyingCount(), 0);
}

}  // namespace
