// The gem collection popup in the game scene: the month boxes from the saved gems (none, one,
// three), the month names read again at each opening, and the popup closing behind its cover.
// TESSERA_SHOTS_DIR=<dir> also writes the popup's pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "game/foundation/DBController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/ui/PopUpCollectionComplete.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpGemCollection.h"
#include "tests/scenes/GamePlayTestFixture.h"
#include "tests/scenes/SceneScreenshot.h"

namespace {

using gameplaytest::GamePlayScene;

// Opens and closes the two collection popups through the scene's PopUpController and compares
// their widgets with the saved gems or the values passed in. Each test loads a GamePlayScene
// first, because the controller is looked up in the loaded scene and dereferenced at once. Gems
// are saved before the popup opens, since opening is what fills the boxes. The popups move on
// simulated time, so each check follows a wait built from the popups' own timing constants plus a
// small margin.
PopUpController& PopUps() {
    return *engine::FindObjectOfType<PopUpController>(true);
}

// Three months with no, one and three gems; the rest hold two.
const std::vector<int> kGems = {0, 1, 3, 2, 2, 2, 2, 2, 2, 2, 2, 0};

// Waits for the cover and then the panel's slide, one after the other, so callers find the panel
// at rest. The margin of 0.3 s keeps checks off the very last frame of the animation.
void OpenCollection(GamePlayScene& g) {
    PopUps().ShowTrophy();
    g.h.RunFor(PopUpGemCollection::kCoverSeconds + PopUpBase::kSlideSeconds + 0.3f);
}

void Shot(const std::string& name, int width, int height) {
    testutil::SaveShot(name, width, height);
}

}  // namespace

TEST(GemCollection, BoxesShowTheSavedGemsAndNamesFollowTheLanguage) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    DBController::Instance()->GEM_MONTH = GemMonth{kGems};
    PopUpGemCollection& popup = *PopUps().popUpGemCollection;
    OpenCollection(g);
    ASSERT_TRUE(popup.tfmPopup->gameObject().activeSelf());
    // Asserted, not just expected, because the cases below index up to box 11.
    ASSERT_EQ(popup.lstCollectionItem.size(), 12u);
    // Gem and amount switch at different counts: 0 gems hide both, 1 shows the gem alone, and 3
    // shows the gem with its amount. Month 11 repeats the empty case on the last box.
    struct Case {
        int month;
        bool gem, amount;
        const char* amountText;
        const char* box;
        std::string cover;
    } cases[] = {{0, false, false, "x0", "gem_box_lock", "daily_gem_lock_0"},
                 {1, true, false, "x1", "gem_box_unlock", "daily_gem_cover_1"},
                 {2, true, true, "x3", "gem_box_unlock", "daily_gem_cover_2"},
                 {11, false, false, "x0", "gem_box_lock", "daily_gem_lock_11"}};
    for (const Case& c : cases) {
        const CollectionItemUI& item = *popup.lstCollectionItem[static_cast<size_t>(c.month)];
        EXPECT_EQ(item.Month(), c.month);
        EXPECT_EQ(item.imgGem->gameObject().activeSelf(), c.gem) << c.month;
        EXPECT_EQ(item.txtAmountGem->gameObject().activeSelf(), c.amount) << c.month;
        // The text is filled in even while its label is hidden, so "x0" and "x1" are expected here
        // too.
        EXPECT_EQ(item.txtAmountGem->text, c.amountText) << c.month;
        EXPECT_EQ(item.imgBox->spriteName(), c.box) << c.month;
        EXPECT_EQ(item.imgGemCover->spriteName(), c.cover) << c.month;
    }
    EXPECT_EQ(popup.lstCollectionItem[0]->txtMonth->text, "January");
    EXPECT_EQ(popup.lstCollectionItem[11]->txtMonth->text, "December");
    Shot("gems_phone_en", 1080, 1920);

    // Closed, the panel and then the cover go.
    PopUps().HideTrophy();
    // The slide and the cover's fade run in turn, so the wait is their sum.
    g.h.RunFor(PopUpBase::kSlideSeconds + PopUpBase::kCoverFadeOutSeconds + 0.3f);
    EXPECT_FALSE(popup.tfmPopup->gameObject().activeSelf());
    EXPECT_FALSE(popup.imgCover->gameObject().activeSelf());

    // A new gem and a new language both show at the next opening.
    DBController::Instance()->GEM_MONTH = GemMonth{{1, 1, 3, 2, 2, 2, 2, 2, 2, 2, 2, 0}};
    // From here the month names are expected in Japanese. January also goes from 0 gems to 1, so
    // its gem, hidden at the first opening, has to appear.
    SystemLanguage::SetOverride(2);
    // Called after the override, so that the translations are switched to the new language before
    // the popup reads the names again.
    engine::FindObjectOfType<TranslateController>(true)->ChangeLanguage();
    OpenCollection(g);
    EXPECT_EQ(popup.lstCollectionItem[0]->txtMonth->text, "1月");
    EXPECT_TRUE(popup.lstCollectionItem[0]->imgGem->gameObject().activeSelf());
    Shot("gems_phone_ja", 1080, 1920);
    // The override outlives the scene, and GamePlayScene's destructor doesn't clear it, so it is
    // cleared here for later tests.
    SystemLanguage::SetOverride(std::nullopt);
}

// The list has two entries instead of twelve, one of them negative. January shows its 5,
// February's -3 counts as no gem, and December, which has no entry, is drawn as empty.
TEST(GemCollection, ABrokenSavedListStillFillsTwelveBoxes) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    DBController::Instance()->GEM_MONTH = GemMonth{{5, -3}};
    OpenCollection(g);
    const PopUpGemCollection& popup = *PopUps().popUpGemCollection;
    EXPECT_EQ(popup.lstCollectionItem[0]->txtAmountGem->text, "x5");
    EXPECT_FALSE(popup.lstCollectionItem[1]->imgGem->gameObject().activeSelf());
    EXPECT_FALSE(popup.lstCollectionItem[11]->imgGem->gameObject().activeSelf());
}

TEST(CollectionComplete, OpensBehindItsCoverWithTheNameAndClosesOnItsButton) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    PopUpCollectionComplete& popup = *PopUps().popUpCollectionComplete;
    PopUps().ShowCollectionComplete("Forest", "star_gold", {});
    // Long enough for the cover to be up, but still before the panel's turn.
    g.h.RunFor(0.1f);
    EXPECT_TRUE(popup.imgCover->gameObject().activeSelf());
    EXPECT_FALSE(popup.tfmPopup->gameObject().activeSelf()) << "the panel waits for the cover";
    g.h.RunFor(PopUpCollectionComplete::kCoverSeconds + PopUpBase::kSlideSeconds + 0.2f);
    EXPECT_TRUE(popup.tfmPopup->gameObject().activeSelf());
    EXPECT_EQ(popup.txtName->text, "Forest");
    EXPECT_EQ(popup.imgCollection->spriteName(), "star_gold");
    // Calls the button's handler directly, so no screen position is needed.
    popup.OnHidePopupClick();
    // Closing takes the same two steps as in the gem popup, the slide and then the cover's fade,
    // and both objects end up inactive.
    g.h.RunFor(PopUpBase::kSlideSeconds + PopUpBase::kCoverFadeOutSeconds + 0.3f);
    EXPECT_FALSE(popup.tfmPopup->gameObject().activeSelf());
    EXPECT_FALSE(popup.imgCover->gameObject().activeSelf());
}

