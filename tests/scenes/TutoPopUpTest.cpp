// The goal tutorial popup in the real gameplay scene on the test clock: a first level game waits
// for it with its kind already saved and opens on its clip, the book turns through every clip and
// closes on the last, closing over a running page ends that page, and a later one-kind popup
// covers its clip again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/board/CharController.h"
#include "game/board/GameUI.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/ModeTutoUI.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpSetting.h"
#include "tests/scenes/GamePlayTestFixture.h"
#include "tests/scenes/SceneScreenshot.h"

namespace {

// With TESSERA_SHOTS_DIR set, the frame is also drawn to a PNG there.
void Shot(const std::string& name, int width, int height) {
    testutil::SaveShot(name, width, height);
}

struct TutoScene {
    engine::Harness h;
    ModeTutoController* tuto = nullptr;

    explicit TutoScene(PlayMode mode, int width = 1080, int height = 1920) : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        GameState::playMode = mode;
        GameState::currentLevel = 1;
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
        if (!h.LoadScene("GamePlay")) return;
        h.Step();
        tuto = engine::FindObjectOfType<ModeTutoController>(true);
    }
    ~TutoScene() {
        GameConst::Reset();
        GameState::Reset();
    }
    ModeTutoUI& UI() const { return *tuto->modeTutoUi; }
    // Steps until the page routine (or the close) has ended.
    bool Settle() {
        return h.RunUntil([this] { return !tuto->IsBusy(); }, 10.f);
    }
    // The place in the drawing order of the canvas that draws `t`.
    static int DrawIndex(engine::Transform* t) {
        const auto order = engine::Canvas::DrawOrder();
        for (; t; t = t->parent()) {
            engine::Canvas* c = t->GetComponent<engine::Canvas>();
            if (!c || !(c->isRootCanvas() || c->overrideSorting)) continue;
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i] == c) return static_cast<int>(i);
        }
        return -1;
    }
    // The fairy is drawn over the popup (not hidden and dimmed under it).
    bool FairyOverPopup() const {
        auto fairy = CharController::Instance();
        if (!fairy || !fairy->gobjFairy) return false;
        return DrawIndex(&fairy->gobjFairy->transform()) > DrawIndex(&UI().transform());
    }
    bool Shown(const engine::Ref<engine::GameObject>& go) const { return go && go->activeInHierarchy(); }
    void PressClose() const { tuto->gobjCloseBtn->GetComponent<engine::Button>()->Press(); }
    // A book opened from the settings popup's how-to-play button, its first page in place.
    bool OpenBook() {
        PopUpController* popUps = engine::FindObjectOfType<PopUpController>(true);
        popUps->ShowSetting();
        const engine::Ref<engine::Button> button = popUps->popUpSetting->btnHowToPlay;
        if (!button || !h.RunUntil([&] { return button->gameObject().activeInHierarchy(); }, 3.f))
            return false;
        button->Press();
        return Settle();
    }
};

TEST(TutoPopUp, AFirstLevelGameWaitsForItsKindAlreadySavedAndGoesOnOnceClosed) {
    TutoScene s(PlayMode::LevelMode);
    ASSERT_NE(s.tuto, nullptr);
    ASSERT_TRUE(s.h.RunUntil([&] { return s.tuto->Book().open; }, 2.f));
    // The popup comes up on its clip: the cover has lifted by the time the panel is in place.
    ASSERT_TRUE(s.h.RunUntil(
        [&] {
            return !s.tuto->modeTutoUi->imgBlackPanel->raycastTarget ||
                   std::abs(s.UI().tfmPopupUp->localPosition().y) < 1.f;
        },
        3.f));
    EXPECT_TRUE(s.tuto->IsCoverOpen());
    EXPECT_TRUE(s.tuto->animatorCover->IsInState("open"));
    EXPECT_TRUE(s.tuto->vidPlayer->isPlaying());
    // The kind is stored before the popup has even slid in.
    const TutoModeWatch saved = DBController::Instance()->TUTO_MODE_WATCH.Get();
    EXPECT_NE(saved, TutoModeWatch{});
    EXPECT_FALSE(s.tuto->IsClosePopup());
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.tuto->vidPlayer->isPlaying());
    EXPECT_TRUE(s.FairyOverPopup());
    EXPECT_EQ(s.UI().txtTutoMode->GetText(), "") << "one goal kind: no page counter";
    EXPECT_FALSE(s.UI().txtModeName->GetText().empty());
    // The start-up holds: no goal preview while the popup is up.
    s.h.RunFor(3.f);
    const GameUI* preview = engine::FindObjectOfType<GameUI>();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->TurnOffPreview());
    s.PressClose();
    ASSERT_TRUE(s.h.RunUntil([&] { return s.tuto->IsClosePopup(); }, 6.f));
    EXPECT_FALSE(s.tuto->IsCoverOpen());
    EXPECT_TRUE(s.tuto->animatorCover->IsInState("close"));
    EXPECT_FALSE(s.tuto->vidPlayer->isPlaying());
    EXPECT_FALSE(s.Shown(engine::Ref<engine::GameObject>(&s.UI().tfmPopupUp->gameObject())));
    EXPECT_FALSE(s.FairyOverPopup());  // back in the game's layer, under the next popups
    EXPECT_TRUE(s.h.RunUntil([&] { return preview->TurnOffPreview(); }, 15.f));
}

TEST(TutoPopUp, TheBookTurnsThroughEveryClipClosesOnTheLastAndALaterKindCoversItsClipAgain) {
    TutoScene s(PlayMode::ClassicContinue);
    ASSERT_NE(s.tuto, nullptr);
    ASSERT_TRUE(s.OpenBook());
    const int n = static_cast<int>(s.tuto->lstTutoVid.size());
    ASSERT_EQ(n, 8);
    EXPECT_EQ(s.UI().txtTutoMode->GetText(), "1/8");
    EXPECT_TRUE(s.Shown(s.UI().gobjNext));
    EXPECT_FALSE(s.Shown(s.UI().gobjBack));
    for (int page = 2; page <= n; ++page) {
        s.UI().btnNext->Press();
        ASSERT_TRUE(s.Settle());
        EXPECT_EQ(s.UI().txtTutoMode->GetText(), std::to_string(page) + "/8");
        EXPECT_TRUE(s.Shown(s.UI().gobjBack)) << page;
        EXPECT_TRUE(s.tuto->IsCoverOpen()) << page;
        EXPECT_TRUE(s.tuto->vidPlayer->isPlaying()) << page;
    }
    // The last page is a clip too: Next is gone, Back works and brings Next back.
    EXPECT_FALSE(s.Shown(s.UI().gobjNext));
    s.UI().btnBack->Press();
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.UI().txtTutoMode->GetText(), "7/8");
    EXPECT_TRUE(s.Shown(s.UI().gobjNext));
    s.UI().btnNext->Press();
    ASSERT_TRUE(s.Settle());
    s.PressClose();
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.tuto->IsClosePopup());
    // The daily quests page after a book closed on its last page: its clip is covered on closing.
    s.tuto->ShowPresentDaily();
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.tuto->IsCoverOpen());
    EXPECT_TRUE(s.tuto->animatorCover->IsInState("open"));
    s.PressClose();
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.tuto->IsClosePopup());
    EXPECT_TRUE(s.tuto->animatorCover->IsInState("close"));
}

TEST(TutoPopUp, ClosingDuringAPageTurnEndsThatPage) {
    TutoScene s(PlayMode::ClassicContinue);
    ASSERT_NE(s.tuto, nullptr);
    ASSERT_TRUE(s.OpenBook());
    s.UI().btnNext->Press();
    s.h.Step();
    ASSERT_TRUE(s.tuto->IsBusy());
    s.PressClose();
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(s.tuto->IsClosePopup());
    // Nothing of the cut page happens later: no clip starts, the cover stays shut, no counter change.
    const std::string counter = s.UI().txtTutoMode->GetText();
    s.h.RunFor(3.f);
    EXPECT_FALSE(s.tuto->vidPlayer->isPlaying());
    EXPECT_FALSE(s.tuto->IsCoverOpen());
    EXPECT_TRUE(s.tuto->animatorCover->IsInState("close"));
    EXPECT_EQ(s.UI().txtTutoMode->GetText(), counter);
    // It opens again from its first page.
    ASSERT_TRUE(s.OpenBook());
    EXPECT_EQ(s.UI().txtTutoMode->GetText(), "1/8");
    EXPECT_TRUE(s.tuto->vidPlayer->isPlaying());
}

struct BookCase {
    const char* label;
    LanguageIndex language;
    int width, height;
};

class TutoBook : public ::testing::TestWithParam<BookCase> {};

// The book in the player's language on a phone and a tablet: each page its own title and text,
// the last one a clip like the others; and a goal kind's own popup with its clip playing.
TEST_P(TutoBook, EveryPageShowsItsOwnTitleAndText) {
    const BookCase c = GetParam();
    SystemLanguage::SetOverride(static_cast<int>(c.language));
    {
        TutoScene s(PlayMode::ClassicContinue, c.width, c.height);
        ASSERT_NE(s.tuto, nullptr);
        ASSERT_TRUE(s.OpenBook());
        Shot(std::string("book_first_") + c.label, c.width, c.height);
        std::set<std::string> titles;
        const int n = static_cast<int>(s.tuto->lstTutoVid.size());
        for (int page = 1; page <= n; ++page) {
            EXPECT_FALSE(s.UI().txtGuide->GetText().empty()) << page;
            EXPECT_TRUE(s.tuto->vidPlayer->isPlaying()) << page;
            titles.insert(s.UI().txtModeName->GetText());
            if (page == n) break;
            s.UI().btnNext->Press();
            ASSERT_TRUE(s.Settle());
            if (page == 1) Shot(std::string("book_second_") + c.label, c.width, c.height);
        }
        EXPECT_EQ(static_cast<int>(titles.size()), n);
        EXPECT_FALSE(s.Shown(s.UI().gobjNext));
        Shot(std::string("book_last_") + c.label, c.width, c.height);
    }
    {
        TutoScene s(PlayMode::LevelMode, c.width, c.height);
        ASSERT_NE(s.tuto, nullptr);
        ASSERT_TRUE(s.h.RunUntil([&] { return s.tuto->Book().open; }, 2.f));
        ASSERT_TRUE(s.Settle());
        s.h.RunFor(1.2f);
        EXPECT_TRUE(s.tuto->vidPlayer->isPlaying());
        EXPECT_TRUE(s.FairyOverPopup());
        Shot(std::string("kind_") + c.label, c.width, c.height);
    }
    SystemLanguage::SetOverride(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Screens, TutoBook,
                         ::testing::Values(BookCase{"phone_en", LanguageIndex::English, 1080, 1920},
                                           BookCase{"phone_ko", LanguageIndex::Korean, 1080, 1920},
                                           BookCase{"tablet_en", LanguageIndex::English, 1536, 2048},
                                           BookCase{"tablet_ko", LanguageIndex::Korean, 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
