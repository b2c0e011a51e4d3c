// The fairy in the end-of-game popups of the real gameplay scene: she flies in over the cover,
// cheers for the mission that was met or looks sad beside the fail panel, and flies off before a
// replay or the way home; the settings popup's shop button opens the shop once its panel is out.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/board/CharController.h"
#include "game/foundation/DBController.h"
#include "game/ui/PopUpAds.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpFail.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "tests/scenes/GamePlayTestFixture.h"
#include "tests/scenes/SceneScreenshot.h"

namespace {

using gameplaytest::GamePlayScene;

// No interstitial is ever available.
class NoAds final : public PopUpAds {
public:
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(ResultCallback, const std::string&) override {}
    void ShowInterstitialWithScreenText(ResultCallback, const std::string&) override {}
};

PopUpController& PopUps() {
    return *engine::FindObjectOfType<PopUpController>(true);
}

CharController& Fairy() {
    return *CharController::Instance();
}

std::string Anim() {
    return Fairy().skeGrapFairy->currentAnimation(0);
}

engine::Vector3 At() {
    return Fairy().tfmFairy->localPosition();
}

// She is drawn above the popups' canvas (over the cover and the panel).
bool OverThePopUps() {
    const engine::Canvas* own = Fairy().gobjFairy->GetComponent<engine::Canvas>();
    if (!own || !own->overrideSorting) return false;
    for (engine::Transform* t = PopUps().popUpWin->TfmPopup(); t; t = t->parent())
        if (const engine::Canvas* c = t->GetComponent<engine::Canvas>())
            return own->sortingOrder > c->sortingOrder;
    return false;
}

}  // namespace

TEST(FairyInTheWinPopUp, FliesInCheersForTheMissionAndLeavesBeforeTheCoins) {
    struct Case {
        bool blockMission;
        const char* cheer;
    } cases[] = {{true, "win_gem"}, {false, "win_score"}};
    for (const Case& c : cases) {
        GamePlayScene g;
        ASSERT_NE(g.board, nullptr);
        NoAds ads;
        PopUps().popUpWin->ads = &ads;
        GameState::playMode = PlayMode::LevelMode;
        GameState::gamePlayCount = 0;  // the first game: no review
        GameState::isBlockMission = c.blockMission;
        PopUps().ShowWinPopUp();
        g.h.RunFor(PopUpWin::kCoverSeconds + 0.1f);
        EXPECT_EQ(Anim(), "fly_foward") << c.cheer;
        EXPECT_TRUE(OverThePopUps()) << c.cheer;
        g.h.RunFor(PopUpWin::kFairyFlySeconds + 0.1f);
        EXPECT_EQ(Anim(), c.cheer);
        EXPECT_FLOAT_EQ(At().x, PopUpWin::kFairyInX) << c.cheer;
        EXPECT_FLOAT_EQ(At().y, PopUpWin::kFairyInY) << c.cheer;
        if (c.blockMission) testutil::SaveShot("fairy_win_phone");

        // After the celebration she flies off to the left while the sequence goes on.
        g.h.RunFor(PopUpWin::kCelebrateSeconds - PopUpWin::kFairyFlySeconds);
        EXPECT_EQ(Anim(), "fly_foward") << c.cheer;
        EXPECT_LT(At().x, PopUpWin::kFairyInX) << c.cheer;
        g.h.RunFor(PopUpWin::kCoinsSeconds);
        EXPECT_TRUE(PopUps().popUpWin->IsFinished()) << c.cheer;
        EXPECT_FLOAT_EQ(At().x, CharController::kHiddenX) << c.cheer;
        EXPECT_FALSE(OverThePopUps()) << c.cheer;
        PopUps().popUpWin->ads = nullptr;
    }
}

TEST(FairyInTheFailPopUp, ComesInSadAndFliesOffBeforeTheReplay) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    NoAds ads;
    PopUps().ads = &ads;
    GameState::gamePlayCount = 0;
    g.board->ShowFailPopUp();
    PopUpFail& fail = *PopUps().GetPopUpFail();
    g.h.RunFor(PopUpFail::kCoverSeconds + PopUpFail::kSadSeconds + 0.1f);
    EXPECT_EQ(Anim(), "fly_foward");
    EXPECT_TRUE(OverThePopUps());
    g.h.RunFor(PopUpFail::kFairyFlySeconds + 0.1f);
    EXPECT_EQ(Anim(), "lose");
    EXPECT_FLOAT_EQ(At().x, PopUpFail::kFairyInX);
    EXPECT_FLOAT_EQ(At().y, 0.f);
    testutil::SaveShot("fairy_fail_phone");

    fail.BtnRestart()->Press();
    g.h.RunFor(0.1f);
    EXPECT_EQ(Anim(), "fly_foward");
    g.h.RunFor(PopUpController::kFairyFlySeconds * 0.5f);
    EXPECT_LT(At().x, PopUpFail::kFairyInX);
    EXPECT_GT(At().x, PopUpController::kFairyOffX);
    EXPECT_TRUE(fail.IsOpen()) << "the popup waits for her";
    g.h.RunFor(PopUpController::kFairyFlySeconds * 0.5f + 0.1f);
    EXPECT_FLOAT_EQ(At().x, PopUpController::kFairyOffX);
    g.h.RunFor(PopUpBase::kSlideSeconds + 0.2f);
    EXPECT_FALSE(fail.IsOpen());
    PopUps().ads = nullptr;
}

TEST(SettingsPopUp, TheShopOpensWhenTheSettingsPanelHasSlidOut) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    PopUps().ShowSetting();
    g.h.RunFor(PopUpBase::kSlideSeconds + 0.2f);
    ShopScreen* shop = engine::FindObjectOfType<ShopController>(true)->CurrentShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->IsShown());
    PopUps().popUpSetting->btnShop->Press();
    g.h.RunFor(PopUpBase::kSlideSeconds * 0.5f);
    EXPECT_FALSE(shop->IsShown()) << "the shop waits for the settings panel";
    g.h.RunFor(PopUpBase::kSlideSeconds * 0.5f + 0.2f);
    EXPECT_TRUE(shop->IsShown());
}

// A replay pressed before she has come in still goes on: her entrance takes over the flight, but
// the way to the next game keeps its own clock.
TEST(FairyInTheFailPopUp, AReplayPressedBeforeHerEntranceStillStartsTheNextGame) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    NoAds ads;
    PopUps().ads = &ads;
    const engine::Ref<BoardController> first(g.board);
    g.board->ShowFailPopUp();
    g.h.RunFor(PopUpFail::kCoverSeconds + PopUpFail::kSadSeconds - 0.5f);
    PopUps().GetPopUpFail()->BtnRestart()->Press();
    g.h.RunFor(5.f);
    EXPECT_FALSE(first);
    EXPECT_NE(engine::FindObjectOfType<BoardController>(), nullptr);
    PopUps().ads = nullptr;
}
