// The mode screen through the real home scene on the test clock: the bar's three regimes landing
// on their waypoints, a second load never overshooting, open and closed modes, choosing a mode,
// the journey map's marks and growth, a finished collection, a cancelled fill, and coming back
// from a journey game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SavedRecords.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/modes/model/ModeRules.h"
#include "game/ui/JourneyMap.h"
#include "game/ui/LevelMapScreen.h"
#include "game/ui/ModeItem.h"
#include "game/ui/ModeScreen.h"
#include "game/ui/PopUpCollectionComplete.h"
#include "game/ui/ScreenController.h"
#include "scenes/SceneRegistry.h"

namespace {

// Drives the home scene on a test clock and gives short access to its saved data and mode screens.
// The accessors look their object up on each call and dereference it unchecked, so a scene must be
// loaded first. Game state is static and shared between tests, which is why it is reset both
// before and after a run.
struct ModePages {
    engine::Harness h;

    explicit ModePages(int width = 1080, int height = 1920) : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~ModePages() {
        GameConst::Reset();
        GameState::Reset();
    }
    DBController& Db() const { return *DBController::Instance().Get(); }
    ScreenController& Screens() const { return *engine::FindObjectOfType<ScreenController>(); }
    ModeScreen& Modes() const { return *engine::FindObjectOfType<ModeScreen>(); }
    ModeItem& Item(int i) const { return *Modes().lstModeItem[static_cast<size_t>(i)]; }
    ModeJourney& Journey() const { return *Modes().modeJourney; }

    // The player stands in mode `mode` with levels 1 to `level` open; earlier modes are done.
    void Progress(int mode, int level) {
        // Writes the tick of each level from the player's position. Progress(2, 30) opens all
        // levels of modes 0 and 1, levels 1 to 30 of mode 2, and locks the rest, later modes
        // included. Closed levels are written too, so nothing remains from an earlier call.
        Db().GAME_DATA.Modify([&](DATA& d) {
            for (int m = 0; m < static_cast<int>(d.lstGameModeDatas.size()); ++m) {
                for (LevelInfo& l : d.lstGameModeDatas[static_cast<size_t>(m)].lstLevelInfos) {
                    const bool open = m < mode || (m == mode && l.level <= level);
                    l.tickBox = open ? kTickUnlocked : kTickLocked;
                }
            }
        });
        // The furthest mode also becomes the chosen one. A test that wants to look at another mode
        // must set `CUR_MODE` after this call.
        Db().CUR_MODE = mode;
    }
    // Stores the next level to play for each collection, so 1 means nothing won and 47 means all
    // 46 levels won. The loop stops at the shorter list: extra values are ignored and collections
    // without a value keep theirs.
    void Journeys(std::vector<int> levels) {
        Db().DB_COLLECTION.Modify([&](DBCollection& c) {
            for (size_t i = 0; i < levels.size() && i < c.data.size(); ++i) c.data[i].level = levels[i];
        });
    }
    // Opens the home scene, lets `setUp` write the saved progress, then opens the mode screen
    // and lets its show run out.
    void OpenModes(const std::function<void()>& setUp = {}, const std::string& scene = "Main") {
        // A fatal failure here leaves this helper but not the test that called it, so the checks
        // that follow in the test still run.
        ASSERT_TRUE(h.LoadScene(scene));
        h.RunFor(1.5f);
        // Progress is written once the scene is up, because `Db()` needs a live instance, and
        // before the mode screen opens, so that screen is built from the new values.
        if (setUp) setUp();
        // The home scene may already have opened the mode screen, as when coming back from a
        // journey game; opening it a second time would disturb the state under test.
        if (Screens().CurScreen() != ScreenId::ModeScreen) Screens().LoadModeScreen();
        h.RunFor(1.5f);
        ASSERT_EQ(Screens().CurScreen(), ScreenId::ModeScreen);
    }
    // The marker's place: the segment it hangs under and its local position there.
    static void ExpectAt(const ModeItem& item, const mode_rules::BarPoint& p, const std::string& what) {
        // The marker moves from one segment's parent to another's as it walks, so its local
        // position means something only together with its parent. Both are compared, the position
        // to within half a unit.
        const engine::Transform& dot = item.btnDotMode->transform();
        EXPECT_EQ(dot.parent(), &item.lstFill[static_cast<size_t>(p.segment)]->transform()) << what;
        EXPECT_NEAR(dot.localPosition().x, p.x, 0.5f) << what;
        EXPECT_NEAR(dot.localPosition().y, p.y, 0.5f) << what;
    }
};

// The label becomes part of the test's name, and the level decides which part of the bar the
// marker ends on.
struct RegimeCase {
    const char* label;
    int level;
};

class ModeBar : public ::testing::TestWithParam<RegimeCase> {};

TEST_P(ModeBar, FillsAndWalksToTheLevelAndASecondLoadLandsOnTheSamePlace) {
    const RegimeCase c = GetParam();
    ModePages p;
    p.OpenModes([&] { p.Progress(0, c.level); });
    p.h.RunFor(4.f);  // the 1 s pause and the longest run
    ModeItem& item = p.Item(0);
    // The expected end comes from the rules, fed with the item's own geometry, so the test follows
    // a change of layout and checks that the drawn bar agrees with the plan.
    const mode_rules::ProgressPlan plan = mode_rules::PlanProgress(c.level, item.Geometry());
    ModePages::ExpectAt(item, plan.end, "first load");
    for (int s = 0; s < mode_rules::kSegments; ++s)
        EXPECT_NEAR(item.lstFill[static_cast<size_t>(s)]->fillAmount, plan.endFill[s], 1e-3f) << s;

    // Loads again in the middle of a run, twice: the bar restarts from empty and the marker
    // lands where it did, never further.
    p.Modes().LoadUI();
    // The first interruption comes 1.2 s in, past the one-second pause and so during the walk. The
    // next comes after 0.05 s, still in the pause. A run or a delayed start left over from either
    // would push the marker past its end.
    p.h.RunFor(1.2f);
    p.Modes().LoadUI();
    p.h.RunFor(0.05f);
    p.Modes().LoadUI();
    p.h.RunFor(4.f);
    // Compared with the same plan as the first load, so a small drift gathered over the reloads
    // would show.
    ModePages::ExpectAt(item, plan.end, "after three loads");
    for (int s = 0; s < mode_rules::kSegments; ++s)
        EXPECT_NEAR(item.lstFill[static_cast<size_t>(s)]->fillAmount, plan.endFill[s], 1e-3f) << s;
}

// Levels 10, 50 and 90 place the marker on the first, middle and last stretch of the bar. Test
// names must be unique and free of spaces and punctuation, so keep new labels to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Regimes, ModeBar,
                         ::testing::Values(RegimeCase{"UpTheFirstSegment", 10},
                                           RegimeCase{"AcrossTheMiddle", 50}, RegimeCase{"UpTheLast", 90}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ModeList, OpenAndClosedModesAndChoosingOne) {
    ModePages p;
    // Modes 0 to 2 are open and mode 2 is the chosen one. That gives the loop passed modes, a
    // current mode and closed modes in a single list.
    p.OpenModes([&] { p.Progress(2, 30); });
    // A passed mode shows full bars at once; the closed ones are empty, tinted and disabled.
    ModeItem& passed = p.Item(1);
    for (const auto& seg : passed.lstFill) EXPECT_FLOAT_EQ(seg->fillAmount, 1.f);
    for (int i = 0; i < GameConst::modeCount; ++i) {
        ModeItem& item = p.Item(i);
        const bool open = i <= 2;
        EXPECT_EQ(item.btnSelectMode->interactable(), open) << i;
        EXPECT_EQ(item.gobjModeLock->activeSelf(), !open) << i;
        EXPECT_EQ(item.gobjHighLightMode->activeSelf(), i == 2) << i;
        // The end lock belongs to the item with index 7 alone and does not depend on progress,
        // unlike the other marks.
        EXPECT_EQ(item.gobjLockEnd->activeSelf(), i == 7) << i;
        if (!open) {
            EXPECT_FLOAT_EQ(item.lstFill[0]->fillAmount, 0.f) << i;
        }
        EXPECT_FALSE(item.txtModeName->text.empty()) << i;
    }
    // Choosing mode 1 stores it and moves the highlight at once, then opens its level map.
    passed.OnSelectModeClick();
    // These checks come before the clock moves, so both the stored mode and the highlight must
    // change within the click itself. The level map is given time to open afterwards.
    EXPECT_EQ(p.Db().CUR_MODE.Get(), 1);
    EXPECT_TRUE(p.Item(1).gobjHighLightMode->activeSelf());
    EXPECT_FALSE(p.Item(2).gobjHighLightMode->activeSelf());
    p.h.RunFor(1.5f);
    EXPECT_EQ(p.Screens().CurScreen(), ScreenId::LevelMapScreen);
}

// The mode list opens with the chosen mode whole in its view, never under the tabs.
TEST(ModeList, OpensWithTheChosenModeWholeInView) {
    for (const char* scene : {"Main", "Main_Tablet"}) {
        for (int mode = 0; mode < GameConst::modeCount; ++mode) {
            SCOPED_TRACE(testing::Message() << scene << " mode " << mode);
            const bool tablet = std::string(scene) == "Main_Tablet";
            // The tablet scene gets a canvas of its own shape, 1536x2048, so that the size of the
            // visible area matches the layout being measured.
            ModePages p(tablet ? 1536 : 1080, tablet ? 2048 : 1920);
            p.OpenModes([&] { p.Progress(mode, 10); }, scene);
            p.Db().CUR_MODE = mode;
            // The screen is already open, so it is loaded again to scroll to the mode just stored.
            p.Modes().LoadUI();
            p.h.RunFor(0.2f);
            // Corners are read from laid-out rectangles, so layout is brought up to date first;
            // otherwise they could describe the positions before the last change.
            engine::UISystem::UpdateLayout();
            engine::Vector3 view[4], item[4];
            engine::RectOf(*p.Modes().scrMode)->GetWorldCorners(view);
            engine::RectOf(p.Item(mode))->GetWorldCorners(item);
            // Corner 0 is the bottom left and corner 1 the top left. The item fits when its bottom
            // is not below the view's and its top not above it, with a thousandth of slack for
            // float rounding.
            EXPECT_GE(item[0].y, view[0].y - 1e-3f) << "bottom";
            EXPECT_LE(item[1].y, view[1].y + 1e-3f) << "top";
        }
    }
}

// The map opens with the player's level whole in its view, never under the header.
TEST(LevelMap, OpensWithTheCurrentLevelWholeInView) {
    for (const char* scene : {"Main", "Main_Tablet"}) {
        // The levels are spread from near one end of the map to near the other, so the view is
        // tried close to both scroll limits as well as in between.
        for (int level : {12, 20, 37, 63, 88, 97}) {
            SCOPED_TRACE(testing::Message() << scene << " level " << level);
            const bool tablet = std::string(scene) == "Main_Tablet";
            ModePages p(tablet ? 1536 : 1080, tablet ? 2048 : 1920);
            p.OpenModes([&] { p.Progress(1, level); }, scene);
            p.Db().CUR_MODE = 1;
            p.Screens().LoadLevelScreen();
            p.h.RunFor(1.5f);
            engine::UISystem::UpdateLayout();
            LevelMapScreen& map = *engine::FindObjectOfType<LevelMapScreen>();
            engine::Vector3 view[4], item[4];
            engine::RectOf(*map.scrLevelMap)->GetWorldCorners(view);
            // Levels count from 1 and the list from 0, so level 12 is item 11.
            engine::RectOf(*map.lstLevelUI[static_cast<size_t>(level - 1)])->GetWorldCorners(item);
            EXPECT_GE(item[0].y, view[0].y - 1e-3f) << "bottom";
            EXPECT_LE(item[1].y, view[1].y + 1e-3f) << "top";
        }
    }
}

// Checks the map for the mode being looked at, which need not be the furthest one. A case gives
// the player's position, the chosen mode and the expected marks.
TEST(LevelMap, StatesScrollAndPlayingALevel) {
    struct Case {
        int highest, level, chosen;
        int completedBelow;  // levels below this one are completed
        int current;         // 0: none
        float scroll;
    };
    // With 100 levels, a `completedBelow` of 101 means that every level is completed. Case three
    // looks back at mode 1 while the player is in mode 2, so it has no current level. In case four
    // the player has reached level 100 and the map shows that level as completed. The scroll runs
    // from 1 at the first level to 0 at the last.
    for (const Case c : {Case{0, 1, 0, 1, 1, 1.f}, Case{2, 50, 2, 50, 50, 0.5f}, Case{2, 50, 1, 101, 0, 0.5f},
                         Case{3, 100, 3, 101, 0, 0.f}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.chosen << " level " << c.level);
        ModePages p;
        p.OpenModes([&] { p.Progress(c.highest, c.level); });
        // Set after `OpenModes`, because writing the progress chose the furthest mode.
        p.Db().CUR_MODE = c.chosen;
        p.Screens().LoadLevelScreen();
        p.h.RunFor(1.5f);
        ASSERT_EQ(p.Screens().CurScreen(), ScreenId::LevelMapScreen);
        LevelMapScreen& map = *engine::FindObjectOfType<LevelMapScreen>();
        ASSERT_EQ(map.lstLevelUI.size(), 100u);
        for (const auto& item : map.lstLevelUI) {
            // The tests are made in order: completed first, then current, and anything left is
            // locked. For case two, level 49 is completed, 50 is current and 51 is locked.
            const mode_rules::LevelState want = item->level < c.completedBelow
                                                    ? mode_rules::LevelState::Completed
                                                : item->level == c.current ? mode_rules::LevelState::Current
                                                                           : mode_rules::LevelState::Locked;
            ASSERT_EQ(item->State(), want) << item->level;
            EXPECT_EQ(item->btnSelectLevel->interactable(), want != mode_rules::LevelState::Locked)
                << item->level;
            EXPECT_EQ(item->gobjHighLight->activeSelf(), want == mode_rules::LevelState::Current)
                << item->level;
        }
        EXPECT_NEAR(map.scrLevelMap->verticalNormalizedPosition(), c.scroll, 0.02f);
        // Pressing an open level other than the current one plays that level.
        LevelItem& first = *map.lstLevelUI[0];
        // Level 1 is open in all four cases, as the current level in the first and a completed one
        // in the others, so the same result is expected each time.
        first.OnSelectLevelClick();
        EXPECT_EQ(GameState::currentLevel, 1);
        EXPECT_EQ(GameState::playMode, PlayMode::LevelMode);
    }
}

// The collections' cards: a light name on a dark card, every name clear of the arrow in every
// language.
TEST(JourneyCollections, NamesReadOnTheirCardsAndEndBeforeTheArrow) {
    // Weighs the channels by how bright they look to the eye, green most and blue least, so cards
    // of different hues can be held to one limit.
    auto luminance = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (int language : {0, 1, 3, 4}) {  // English, Russian, German, French
        SCOPED_TRACE(language);
        // The language is set before the scene is loaded, so its texts come up translated from the
        // start.
        SystemLanguage::SetOverride(language);
        ModePages p;
        ASSERT_TRUE(p.h.LoadScene("Main"));
        p.h.RunFor(1.5f);
        p.Screens().LoadModeScreen();
        p.h.RunFor(2.f);
        p.Modes().OnShowCollectionClick();
        p.h.RunFor(1.f);
        engine::UISystem::UpdateLayout();
        engine::TextLayout layout;
        for (const auto& item : p.Journey().lstCollection) {
            ASSERT_TRUE(item && item->txtName && item->gobjCart);
            engine::Image* card = item->GetComponent<engine::Image>();
            ASSERT_NE(card, nullptr);
            const engine::Color drawn = card->color;
            EXPECT_LT(luminance(drawn), 0.35f) << item->txtName->text;
            // The name must be lighter than its card by more than 0.5. On a card of 0.2 it
            // therefore needs a luminance above 0.7, so a dark card alone is not enough.
            EXPECT_GT(luminance(item->txtName->color) - luminance(drawn), 0.5f) << item->txtName->text;
            engine::Vector3 name[4], arrow[4];
            engine::RectOf(*item->txtName)->GetWorldCorners(name);
            engine::RectOf(*item->gobjCart)->GetWorldCorners(arrow);
            // Corner 2 is on the right and corner 0 on the left, so the name's box must end before
            // the arrow's box begins.
            EXPECT_LT(name[2].x, arrow[0].x) << item->txtName->text;
            // A box clear of the arrow does not prove that its text is. The fitted text must also
            // stay on one line and within the box, which is where the longer translations would
            // fail.
            const engine::TextBlock b = item->txtName->Fitted(layout);
            EXPECT_EQ(b.lines.size(), 1u) << item->txtName->text;
            EXPECT_LE(b.width, engine::RectOf(*item->txtName)->rect().width + 0.5f) << item->txtName->text;
        }
        // The override is static and would carry over into later tests, so it is handed back after
        // each language.
        SystemLanguage::SetOverride(std::nullopt);
    }
}

TEST(JourneyMapTest, MarksGrowthAndAFinishedCollection) {
    ModePages p;
    p.OpenModes([&] { p.Journeys({1, 2, 3}); });
    ModeJourney& journey = p.Journey();
    ASSERT_EQ(journey.lstJourneyItem.size(), 23u);
    // Two levels share one item, the odd one first. Level 3 is item 1, first part; level 46 is
    // item 22, second part. The 23 items therefore cover 46 levels. The first fill image stands
    // for the whole part.
    auto fill = [&](int level) {
        const JourneyItem& item = *journey.lstJourneyItem[static_cast<size_t>((level - 1) / 2)];
        return (level % 2 == 1 ? item.lstFillFirst : item.lstFillSecond)[0]->fillAmount;
    };
    auto marked = [&](int level) {
        const JourneyItem& item = *journey.lstJourneyItem[static_cast<size_t>((level - 1) / 2)];
        return (level % 2 == 1 ? item.gobjEffect_1 : item.gobjEffect_2)->activeSelf();
    };
    // Both expectations follow from the stored next level: `marked` is that level and `grown` the
    // one before it, so a collection at level 3 has level 1 drawn, grows level 2 and marks 3.
    struct Case {
        int collection;
        int grown;   // the last won level, grown after the pause (0: none)
        int marked;  // the next level
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 2}, Case{2, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << "collection " << c.collection);
        p.Modes().OnShowLevelCollectionClick(c.collection);
        // A tenth of a second falls within the pause, so the last won level must still be empty
        // while the ones before it are already full.
        p.h.RunFor(0.1f);
        if (c.grown > 0) {
            EXPECT_FLOAT_EQ(fill(c.grown), 0.f) << "waits before growing";
        }
        for (int l = 1; l < c.grown; ++l) EXPECT_FLOAT_EQ(fill(l), 1.f) << l;
        p.h.RunFor(2.5f);
        // All 46 levels are checked, not just the ones in play, because the items are reused
        // between collections and could keep an earlier fill or mark.
        for (int l = 1; l <= 46; ++l) {
            EXPECT_FLOAT_EQ(fill(l), l <= c.grown ? 1.f : 0.f) << l;
            EXPECT_EQ(marked(l), l == c.marked) << l;
        }
        EXPECT_TRUE(journey.gobjBtnPlay->activeSelf());
        EXPECT_FALSE(journey.gobjEndCollection->activeSelf());
        EXPECT_EQ(GameState::journeyLevel, c.marked);
    }

    // A fill started for one collection never paints onto the next one.
    p.Modes().OnShowLevelCollectionClick(1);
    // Leaves while the fill of collection 1 is still under way or waiting. Its target, level 1, is
    // drawn by the same image in collection 0, where nothing has been won, so a surviving
    // animation would show up as a full part.
    p.h.RunFor(0.2f);
    p.Modes().OnShowLevelCollectionClick(0);
    p.h.RunFor(2.5f);
    EXPECT_FLOAT_EQ(fill(1), 0.f);
    EXPECT_TRUE(marked(1));

    // A finished collection: all drawn at once, no mark, no play button, its end picture, and
    // the collection-complete popup two seconds later; nothing above 46 is ever started.
    p.Journeys({47, 2, 3});
    // Level 47 is one past the last, so no item exists for it. The map has to treat it as finished
    // and not look for an item to mark.
    p.Modes().OnShowLevelCollectionClick(0);
    p.h.RunFor(0.1f);
    for (int l = 1; l <= 46; ++l) {
        EXPECT_FLOAT_EQ(fill(l), 1.f) << l;
        EXPECT_FALSE(marked(l)) << l;
    }
    EXPECT_FALSE(journey.gobjBtnPlay->activeSelf());
    EXPECT_TRUE(journey.gobjEndCollection->activeSelf());
    // The popup names the collection as its tile does.
    PopUpCollectionComplete* done = engine::FindObjectOfType<PopUpCollectionComplete>(true);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->collectionName.empty());
    p.h.RunFor(2.5f);
    // Must hold before the comparisons below, since two empty names would also be equal.
    ASSERT_FALSE(journey.lstCollection[0]->txtName->text.empty());
    EXPECT_EQ(done->collectionName, journey.lstCollection[0]->txtName->text);
    EXPECT_EQ(done->txtName->text, journey.lstCollection[0]->txtName->text);
    // Cleared first so that a started game would leave a trace. The play handler is called
    // directly because its button is hidden, which tests the handler's own check.
    GameState::journeyLevel = 0;
    journey.OnPlayClick();
    p.h.RunFor(0.5f);
    EXPECT_EQ(GameState::journeyLevel, 0) << "a finished collection starts nothing";
}

// The collection-complete popup comes two seconds after a finished collection's map opens,
// unless the player has left that map by then: every way out cancels it.
TEST(JourneyMapTest, LeavingAFinishedCollectionsMapCancelsItsPopup) {
    // `leave` is run while the popup is still waiting, and `opens` says whether the popup should
    // appear in spite of it.
    struct Case {
        const char* way;
        std::function<void(ModePages&)> leave;
        bool opens;
    };
    // Staying on the map is the control case: without it, a popup that failed to open for some
    // other reason would pass the rest of the table.
    const Case cases[] = {
        {"staying", [](ModePages&) {}, true},
        {"back to the collections", [](ModePages& p) { p.Modes().OnShowCollectionClick(); }, false},
        {"the mode tab", [](ModePages& p) { p.Modes().OnShowModeClick(); }, false},
        {"another collection", [](ModePages& p) { p.Modes().OnShowLevelCollectionClick(1); }, false},
        {"home", [](ModePages& p) { p.Screens().LoadMainScreen(); }, false},
        {"the classic screen", [](ModePages& p) { p.Screens().ChangeScreen(ScreenId::ClassicScreen); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        ModePages p;
        p.OpenModes([&] { p.Journeys({47, 2, 3}); });
        PopUpCollectionComplete* done = engine::FindObjectOfType<PopUpCollectionComplete>(true);
        ASSERT_NE(done, nullptr);
        p.Modes().OnShowLevelCollectionClick(0);
        // Half a second is well inside the two-second wait. The three seconds that follow take the
        // total to 3.5 s, by when a popup that was not cancelled would have opened.
        p.h.RunFor(0.5f);
        c.leave(p);
        p.h.RunFor(3.f);
        EXPECT_EQ(done->IsOpen(), c.opens);
    }
}

TEST(JourneyMapTest, BackFromAJourneyGameOpensThatCollectionsMap) {
    struct Case {
        bool back;
        float collectionX, contentX;
    };
    // A page is shown at x = 0 and parked 1500 units to the side otherwise. Coming back puts the
    // map at 0 with the collections already passed on the left; without the flag the collections
    // are shown and the map waits on the right.
    for (const Case c : {Case{true, -1500.f, 0.f}, Case{false, 0.f, 1500.f}}) {
        SCOPED_TRACE(c.back);
        ModePages p;
        // Set after the fixture's constructor, which resets this state, and before the scene
        // loads, which reads it.
        GameState::playMode = PlayMode::Journey;
        GameState::journeyCollection = 1;
        GameState::isBackFromJourney = c.back;
        p.OpenModes();
        ModePageController& pages = *p.Modes().pageController;
        EXPECT_NEAR(pages.tfmPageMode->localPosition().x, -1500.f, 1e-3f);
        EXPECT_NEAR(pages.tfmPageCollection->localPosition().x, c.collectionX, 1e-3f);
        EXPECT_NEAR(pages.tfmPageCollectionContent->localPosition().x, c.contentX, 1e-3f);
        EXPECT_EQ(pages.tfmPageCollectionContent->gameObject().activeSelf(), c.back);
        // The flag has been used up by opening the screen. If it stayed set, the next ordinary
        // visit would jump to the map again.
        EXPECT_FALSE(GameState::isBackFromJourney);
        EXPECT_EQ(p.Journey().currentCollection, 1);
        EXPECT_TRUE(p.Modes().gobjJourney->activeSelf());
    }
}

// The header names the page shown: MODE on the mode tab, JOURNEY on the collections, the
// collection's own name on its map; the bottom menu's tab reads as the chosen tab; and one back
// arrow leads from a map to the collections, and from there home.
TEST(ModeHeader, NamesThePageAndTheBottomTabAndOneArrowLeadsBack) {
    // Walks one screen through a chain of steps, so each step starts from where the one before
    // left it; changing their order changes what is tested.
    ModePages p;
    p.OpenModes();
    ModeScreen& modes = p.Modes();
    engine::Transform& panel = modes.GobjPanel()->transform();
    // Reports a missing text and an inactive one alike as "(hidden)", so a step can state that a
    // label is not shown without caring how the header hides it.
    auto text = [&panel](const char* name) -> std::string {
        engine::Transform* t = panel.Find(name);
        if (!t || !t->gameObject().activeInHierarchy()) return "(hidden)";
        return t->gameObject().GetComponent<engine::Text>()->text;
    };
    auto menuTab = [&p] {
        engine::Transform* label = p.Screens().lstButtonMenu[0]->transform().parent()->Find("Label");
        return label ? label->gameObject().GetComponent<engine::Text>()->text : std::string("(none)");
    };
    // Counts by sprite name and leaves out inactive objects, so a second visible arrow is caught
    // wherever it sits in the panel.
    auto backArrows = [&panel] {
        int n = 0;
        for (engine::Image* image : panel.gameObject().GetComponentsInChildren<engine::Image>(false))
            if (image->sprite() && image->sprite()->name == "icon_back") ++n;
        return n;
    };
    // `collectionName` says whether the header shows the name of collection 1. It is a flag
    // because the name comes from the game's texts and is looked up when checked.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* title;
        bool collectionName;
        const char* tab;
        ScreenId screen;
    };
    // Found once and pressed in several steps, so the same button has to lead from the map to the
    // collections and from there home.
    engine::Button* back = panel.Find("Back")->gameObject().GetComponent<engine::Button>();
    const Step steps[] = {
        {"mode tab", [] {}, "MODE", false, "MODE", ScreenId::ModeScreen},
        {"journey tab", [&] { modes.OnShowCollectionClick(); }, "JOURNEY", false, "JOURNEY",
         ScreenId::ModeScreen},
        {"a collection's map", [&] { modes.OnShowLevelCollectionClick(1); }, "(hidden)", true, "JOURNEY",
         ScreenId::ModeScreen},
        {"back from the map", [&] { back->Press(); }, "JOURNEY", false, "JOURNEY", ScreenId::ModeScreen},
        {"mode tab again", [&] { modes.OnShowModeClick(); }, "MODE", false, "MODE", ScreenId::ModeScreen},
        {"journey, then home",
         [&] {
             modes.OnShowCollectionClick();
             // The page change has to finish before the second press, so that it is made on the
             // collections page and leads home.
             p.h.RunFor(1.f);
             back->Press();
         },
         "(hidden)", false, "MODE", ScreenId::HomeScreen},
    };
    for (const Step& s : steps) {
        s.act();
        p.h.RunFor(1.5f);
        EXPECT_EQ(p.Screens().CurScreen(), s.screen) << s.what;
        // The header belongs to the mode screen, so after going home only the menu tab is checked.
        // It reads MODE again although the journey tab was the last one open.
        if (s.screen != ScreenId::ModeScreen) {
            EXPECT_EQ(menuTab(), s.tab) << s.what;
            continue;
        }
        EXPECT_EQ(text("Title"), s.title) << s.what;
        // Index 1 matches the collection opened by the map step; a change to one needs a change to
        // the other.
        EXPECT_EQ(text("CollectionName"), s.collectionName ? p.Journey().CollectionName(1) : "(hidden)")
            << s.what;
        EXPECT_EQ(menuTab(), s.tab) << s.what;
        EXPECT_EQ(backArrows(), 1) << s.what;
    }
}

}  // namespace
