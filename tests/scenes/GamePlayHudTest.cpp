// The game screen's HUD and goal preview in the real gameplay scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/board/GameUI.h"
#include "game/board/MSItemUI.h"
#include "game/board/PlayScreen.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/foundation/model/SystemLanguage.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

// Runs the gameplay and tutorial scenes on a simulated clock and reads back what their widgets
// show for a given mode, language and screen size. A HudScene sets the shared game state, loads
// one scene and keeps pointers to its play screen and goal preview. The tests then let time pass,
// poke the screen or the saved values, and compare. Mode, level, language and the debug-log switch
// live outside the scene object, so they are set before the load, while saved values are written
// through DBController afterwards. The destructor clears the language override and both static
// states for the next scene.
struct HudScene {
    engine::Harness h;
    PlayScreen* play = nullptr;
    GameUI* preview = nullptr;

    // Mode and level are set after GameState::Reset() and before LoadScene, so the scene starts up
    // with them. If the load fails, the constructor returns early and leaves play and preview
    // null, so a test has to assert them before use.
    HudScene(PlayMode mode, int language, int width, int height, const std::string& scene, int level = 1)
        : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        GameState::playMode = mode;
        GameState::currentLevel = level;
        EventHub::Clear();
        SystemLanguage::SetOverride(language);
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
        testsupport::MarkGoalTutorialsSeen(h.store());
        if (!h.LoadScene(scene)) return;
        h.Step();
        play = engine::FindObjectOfType<PlayScreen>();
        preview = engine::FindObjectOfType<GameUI>();
    }
    ~HudScene() {
        SystemLanguage::SetOverride(std::nullopt);
        GameConst::Reset();
        GameState::Reset();
    }
    // A record with shapeId -1 is an empty place. Three records with ids 4, -1 and 7 count as 2,
    // because each comparison adds 0 or 1. Without a spawner the result is 0 as well.
    int PiecesInTray() const {
        auto* spawner = engine::FindObjectOfType<SpawnerController>();
        int n = 0;
        if (spawner)
            for (const ShapeSpawned& record : spawner->LstShapeSpawned()) n += record.shapeId != -1;
        return n;
    }
};

// The label ends up in the generated test name, where GoogleTest accepts no spaces or dashes.
struct ScreenCase {
    const char* label;
    int width, height;
    const char* scene;
};

class LevelHud : public ::testing::TestWithParam<ScreenCase> {};

// Checks the order of a level's start: goals first with an empty tray, then, once the preview has
// ended, three pieces and no goal card.
TEST_P(LevelHud, ShowsTheGoalsThenDealsTheFirstTray) {
    const ScreenCase& c = GetParam();
    HudScene s(PlayMode::LevelMode, 0, c.width, c.height, c.scene);
    ASSERT_NE(s.play, nullptr);
    ASSERT_NE(s.preview, nullptr);
    s.h.RunFor(1.f);
    EXPECT_TRUE(s.preview->imgBlackPanel->gameObject().activeSelf());
    EXPECT_FALSE(s.preview->Plan().items.empty());  // the first level has goals
    EXPECT_EQ(s.play->txtLevel->text, "Level 1");
    // Level mode swaps the boxes at the top: the level box is on and the score box is off.
    EXPECT_TRUE(s.play->gobjBoxlevel->activeInHierarchy());
    EXPECT_FALSE(s.play->_gobjBoxScore->activeInHierarchy());
    EXPECT_EQ(s.PiecesInTray(), 0);

    // TurnOffPreview() is polled until it returns true, so the test doesn't depend on the
    // preview's exact length; 15 seconds is only the upper limit.
    ASSERT_TRUE(s.h.RunUntil([&] { return s.preview->TurnOffPreview(); }, 15.f));
    s.h.RunFor(0.2f);
    EXPECT_FALSE(s.preview->imgBlackPanel->gameObject().activeSelf());
    EXPECT_EQ(s.PiecesInTray(), 3);
    // item.slot is an index into lstMsItem, so only the widgets that the plan used are checked.
    for (const hud::PreviewItem& item : s.preview->Plan().items)
        EXPECT_FALSE(s.preview->lstMsItem[static_cast<size_t>(item.slot)]->gameObject().activeSelf())
            << item.slot;
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelHud,
                         ::testing::Values(ScreenCase{"Phone", 1080, 1920, "GamePlay"},
                                           ScreenCase{"Tablet", 1536, 2048, "GamePlay_Tablet"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The developer button writes the saved score: it shows only while the debug log is on, and
// never in the guided first game.
struct CheatCase {
    const char* label;
    const char* scene;
    bool debugLog;
    bool shown;
};

// The four cases cross both scenes with both log settings, and only the normal game with the log
// on expects the button.
class CheatButton : public ::testing::TestWithParam<CheatCase> {};

TEST_P(CheatButton, ShowsOnlyWhileTheDebugLogIsOnOutsideTheGuidedGame) {
    const CheatCase& c = GetParam();
    const bool wasOn = engine::Log::IsDebugEnabled();
    // Switched before the scene is built, so the scene's start-up already sees the setting.
    engine::Log::SetDebugEnabled(c.debugLog);
    {
        HudScene s(PlayMode::ClassicNew, 0, 1080, 1920, c.scene);
        ASSERT_NE(s.play, nullptr);
        ASSERT_TRUE(s.play->gobjCheat);
        s.h.RunFor(0.5f);
        EXPECT_EQ(s.play->gobjCheat->activeInHierarchy(), c.shown);
        auto db = DBController::Instance();
        const int score = db->CUR_SCORE_CLASSIC.Get();
        const int best = db->BEST_SCORE.Get();
        // The handler is called directly, not through a press. A hidden button could not be
        // pressed, so this shows that AddScore() itself refuses: GameDebugOn expects the score
        // plus 50, the other three an unchanged score.
        s.play->AddScore();
        s.h.RunFor(0.6f);
        EXPECT_EQ(db->CUR_SCORE_CLASSIC.Get(), c.shown ? score + 50 : score);
        // Where the button is hidden, the best score has to stay as it was too.
        if (!c.shown) {
            EXPECT_EQ(db->BEST_SCORE.Get(), best);
        }
    }
    engine::Log::SetDebugEnabled(wasOn);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheatButton,
                         ::testing::Values(CheatCase{"GameDebugOff", "GamePlay", false, false},
                                           CheatCase{"GameDebugOn", "GamePlay", true, true},
                                           CheatCase{"GuidedDebugOff", "Tutorial", false, false},
                                           CheatCase{"GuidedDebugOn", "Tutorial", true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Every text of the HUD and of the goal card, in every language, with large numbers: one line,
// nothing broken, inside its box at its best-fit size.
TEST(HudTexts, FitTheirBoxesInEveryLanguage) {
    if (!engine::FontLibrary::Shared().Available()) GTEST_SKIP() << "system fonts are not installed";
    engine::TextLayout layout;
    // Misfits are gathered here instead of failing at the first, so one run reports every text
    // that needs a shorter translation or a larger box.
    std::string offenders;
    for (const ScreenCase& screen :
         {ScreenCase{"phone", 1080, 1920, "GamePlay"}, ScreenCase{"tablet", 1536, 2048, "GamePlay_Tablet"}}) {
        for (int language = 0; language < kLanguageCount; ++language) {
            for (PlayMode mode : {PlayMode::LevelMode, PlayMode::ClassicContinue}) {
                // A new scene for each screen, language and mode, since the language and mode are
                // fixed before the load. Level 100 gives the level text three digits.
                HudScene s(mode, language, screen.width, screen.height, screen.scene, 100);
                ASSERT_NE(s.play, nullptr);
                auto db = DBController::Instance();
                db->COIN = 9'999'999;
                db->CUR_SCORE_CLASSIC = 12'345'678;
                db->BEST_SCORE = 99'999'999;
                s.h.RunFor(2.4f);  // the HUD is filled and the goal card is in the middle
                // The large values were written after the scene had started, so the play screen is
                // switched off and on again before its texts are measured.
                s.play->gameObject().SetActive(false);
                s.play->gameObject().SetActive(true);
                s.play->AddScore(0);
                s.h.RunFor(0.6f);
                // The boxes are read straight from the rects below, so the layout has to be up to
                // date first.
                engine::UISystem::UpdateLayout();
                std::vector<engine::Text*> texts = s.play->GetComponentsInChildren<engine::Text>();
                // The goal card's texts are collected from its own panel and added to those of the
                // play screen.
                for (engine::Text* t : s.preview->imgBlackPanel->GetComponentsInChildren<engine::Text>())
                    texts.push_back(t);
                // If txtLevel is already among the play screen's children, it is measured twice,
                // which at worst repeats its line in the report.
                if (s.play->txtLevel) texts.push_back(s.play->txtLevel.Get());
                for (engine::Text* t : texts) {
                    // Each mode hides some texts, such as the score box in level mode; a hidden or
                    // empty text has nothing to fit.
                    if (!t->isActiveAndEnabled() || t->text.empty()) continue;
                    const engine::TextBlock b = t->Fitted(layout);
                    const auto rect = t->rectTransform().rect();
                    // Half a pixel of tolerance absorbs rounding: in a box 200 wide, a text of
                    // 200.4 passes and one of 200.6 is reported.
                    if (b.lines.size() != 1 || b.brokeWord || b.width > rect.width + 0.5f ||
                        b.height > rect.height + 0.5f)
                        offenders += std::string(screen.label) + " " + std::string(LanguageCode(language)) +
                                     " '" + t->gameObject().name() + "' \"" + t->text + "\" " +
                                     std::to_string(b.lines.size()) + " lines " + std::to_string(b.width) +
                                     " x " + std::to_string(b.height) + " in " + std::to_string(rect.width) +
                                     " x " + std::to_string(rect.height) + "\n";
                }
            }
        }
    }
    EXPECT_EQ(offenders, "");
}

}  // namespace
