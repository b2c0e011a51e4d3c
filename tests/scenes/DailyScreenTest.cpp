// The daily screen through the real home scene, on a pinned clock: the month grid with its won
// days marked and today chosen, choosing another day, the month switches inside the window, and a
// won day booked into the calendar, the quests page on the first visit, and the picture of a
// month's gem earned by the win that reached the target. TESSERA_SHOTS_DIR=<dir> also writes the screen's
// pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/IDailyWinBooker.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/levels/DailyLevelState.h"
#include "game/modes/DailyModeDataController.h"
#include "game/tools/TestTimeDebugger.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/ModeTutoUI.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/RealTimeCalendar.h"
#include "game/ui/ScreenController.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneScreenshot.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

struct Daily {
    engine::Harness h;
    engine::EventSystem& es = engine::EventSystem::current();

    // `questsSeen`: the player has had the daily quests page (and every goal tutorial) already.
    Daily(int width = 1080, int height = 1920, int language = 0, bool questsSeen = true) : h(width, height) {
        if (questsSeen) testsupport::MarkGoalTutorialsSeen(h.store());
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        SystemLanguage::SetOverride(language);
        engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 6, 10, 12));
        testsupport::MarkDailyRewardOffered(h.store());
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~Daily() {
        engine::Clock::SetUtcNowForTests(std::nullopt);
        SystemLanguage::SetOverride(std::nullopt);
        GameConst::Reset();
        GameState::Reset();
        DailyLevelState::levelId = -1;
        DailyLevelState::dailyDataIndex = 0;
    }
    // Opens the home scene on the daily screen, as after a daily game.
    void Open(const std::string& scene = "Main") {
        GameState::playMode = PlayMode::DailyMode;
        GameState::isBackToHome = true;
        ASSERT_TRUE(h.LoadScene(scene));
        h.RunFor(2.f);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->GobjPanel()->activeSelf());
    }
    DailyScreen* Screen() const { return engine::FindObjectOfType<DailyScreen>(); }
    RealTimeCalendar& Calendar() const { return *Screen()->calendar; }
    DBController& Db() const { return *DBController::Instance().Get(); }
    // Marks days of June 2026 won (and counts them for June), then refreshes the screen.
    void WinJuneDays(std::initializer_list<int> days) {
        for (int day : days) {
            GameState::dailyMonthIndex = 5;
            DailyLevelState::dailyDataIndex =
                Calendar()
                    .View()
                    .cells[static_cast<size_t>(daily::SelectCell(Calendar().View(), day))]
                    .dataIndex;
            ASSERT_TRUE(DailyModeDataController::OnDailyMapComlete(Db()).booked) << day;
        }
        Screen()->LoadUI();
        h.RunFor(0.1f);
    }
    void Tap(const engine::Component& target) {
        const engine::Vector2 at =
            engine::Camera::main().WorldToScreenPoint(target.transform().position()).xy();
        es.PointerDown(at);
        h.Step();
        es.PointerUp(at);
        h.Step();
    }
    const CalendarDay& Cell(int day) const {
        return Calendar().lstDays[static_cast<size_t>(daily::SelectCell(Calendar().View(), day))];
    }
    void Shot(const std::string& name, int width, int height) { testutil::SaveShot(name, width, height); }
};

}  // namespace

// The columns carry their weekdays, Monday first, in the player's language, and the two month
// switches point opposite ways.
TEST(DailyScreen, TheColumnsNameTheirWeekdaysInThePlayersLanguage) {
    struct Case {
        int language;
        const char* monday;
        const char* sunday;
    };
    for (const Case& c : {Case{0, "Mon", "Sun"}, Case{2, "月", "日"}, Case{3, "Mo", "So"}}) {
        SCOPED_TRACE(c.language);
        Daily d(1080, 1920, c.language);
        d.Open();
        const std::vector<engine::Ref<engine::Text>>& heads = d.Calendar().lstWeekday;
        ASSERT_EQ(heads.size(), 7u);
        EXPECT_EQ(heads[0]->text, c.monday);
        EXPECT_EQ(heads[6]->text, c.sunday);
        // June 2026 starts on a Monday: its first day sits under the first heading.
        EXPECT_EQ(daily::SelectCell(d.Calendar().View(), 1), 0);
        const auto icon = [](const engine::Button& b) {
            return b.transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->spriteName();
        };
        EXPECT_EQ(icon(*d.Calendar().btnPrevMonth), "icon_back");
        EXPECT_EQ(icon(*d.Calendar().btnNextMonth), "icon_forward");
    }
}

TEST(DailyScreen, ShowsTheMonthWithWonDaysMarkedAndTodayChosen) {
    Daily d;
    d.Open();
    d.WinJuneDays({1, 2, 5, 9});
    const daily::MonthView& v = d.Calendar().View();
    EXPECT_EQ(v.year, 2026);
    EXPECT_EQ(v.month, 6);
    EXPECT_EQ(d.Calendar().txtMonthAndYear->text, "June 2026");
    struct Case {
        int day;
        bool solved, interactable;
    } cases[] = {{1, true, true},   {3, false, true},   {9, true, true},
                 {10, false, true}, {11, false, false}, {30, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(d.Cell(c.day).solvedMark->activeSelf(), c.solved) << c.day;
        EXPECT_EQ(d.Cell(c.day).button->interactable(), c.interactable) << c.day;
        EXPECT_EQ(d.Cell(c.day).text->text, std::to_string(c.day));
    }
    EXPECT_EQ(d.Calendar().lstDays[41].text->text, "");  // June 2026 starts on a Monday: cell 41 is July
    // Today is chosen and playable.
    EXPECT_TRUE(d.Cell(10).selectMark->activeSelf());
    EXPECT_TRUE(d.Screen()->gobjPlay->activeSelf());
    EXPECT_EQ(DailyLevelState::levelId, v.cells[static_cast<size_t>(daily::SelectCell(v, 10))].levelId);
    EXPECT_EQ(d.Screen()->txtTotalWin->text, "4");
    EXPECT_NEAR(d.Screen()->imgFill->fillAmount, 4.f / 24.f, 1e-4f);
    d.Shot("daily_phone_en", 1080, 1920);

    // A won day shows the solved mark instead of the play button; a later day cannot be chosen.
    d.Tap(*d.Cell(9).button);
    EXPECT_TRUE(d.Cell(9).selectMark->activeSelf());
    EXPECT_FALSE(d.Cell(10).selectMark->activeSelf());
    EXPECT_FALSE(d.Screen()->gobjPlay->activeSelf());
    EXPECT_TRUE(d.Screen()->gobjSolved->activeSelf());
    d.Tap(*d.Cell(12).button);
    EXPECT_TRUE(d.Cell(9).selectMark->activeSelf());
    d.Tap(*d.Cell(3).button);
    EXPECT_TRUE(d.Screen()->gobjPlay->activeSelf());
    EXPECT_EQ(GameState::dailyDay, 3);
}

TEST(DailyScreen, MonthSwitchesStayInsideTheWindow) {
    Daily d;
    d.Open();
    RealTimeCalendar& c = d.Calendar();
    EXPECT_FALSE(c.btnNextMonth->interactable());
    ASSERT_TRUE(c.btnPrevMonth->interactable());
    d.Tap(*c.btnPrevMonth);
    EXPECT_EQ(c.View().month, 5);
    EXPECT_EQ(GameState::dailyMonthIndex, 4);
    EXPECT_FALSE(c.btnPrevMonth->interactable());
    EXPECT_TRUE(c.btnNextMonth->interactable());
    // May has a tenth: it is chosen, and every day of May can be played.
    EXPECT_TRUE(d.Cell(10).selectMark->activeSelf());
    EXPECT_TRUE(d.Cell(31).button->interactable());
    d.Tap(*c.btnPrevMonth);
    EXPECT_EQ(c.View().month, 5);
    d.Tap(*c.btnNextMonth);
    EXPECT_EQ(c.View().month, 6);
    EXPECT_EQ(GameState::dailyMonthIndex, 5);
}

TEST(DailyScreen, TodaysGameStartsFromPlayAndItsWinShowsTheDaySolved) {
    Daily d;
    d.Open();
    const int level = DailyLevelState::levelId;
    ASSERT_GT(level, 0);
    d.Db().IS_SHOW_TUTORIAL = true;  // the guided first game is behind this player
    d.Tap(*d.Screen()->gobjPlay->GetComponent<engine::Button>());
    ASSERT_TRUE(d.h.RunUntil([] { return engine::SceneManager::GetActiveSceneName() == "GamePlay"; }, 5.f))
        << engine::SceneManager::GetActiveSceneName();
    EXPECT_EQ(GameState::playMode, PlayMode::DailyMode);
    EXPECT_EQ(DailyLevelState::levelId, level);
    // The board books a won daily game through the records' keeper, which outlives the scene.
    ASSERT_NE(IDailyWinBooker::current, nullptr);
    IDailyWinBooker::current->BookDailyWin();
    IDailyWinBooker::current->BookDailyWin();  // a day is won once
    EXPECT_EQ(daily::MonthWins(d.Db().DAILY_DATA.Get(), 5), 1);
    GameState::isBackToHome = true;
    ASSERT_TRUE(d.h.LoadScene("Main"));
    d.h.RunFor(2.f);
    ASSERT_TRUE(d.Screen()->GobjPanel()->activeSelf());
    EXPECT_TRUE(d.Cell(10).solvedMark->activeSelf());
    EXPECT_TRUE(d.Cell(10).selectMark->activeSelf());
    EXPECT_TRUE(d.Screen()->gobjSolved->activeSelf());
    EXPECT_FALSE(d.Screen()->gobjPlay->activeSelf());
    EXPECT_EQ(d.Screen()->txtTotalWin->text, "1");
}

TEST(DailyScreen, TheGemJustEarnedAppearsOnceAfterAMoment) {
    Daily d;
    d.Open();
    DailyDataList data = d.Db().DAILY_DATA.Get();
    data.lstDailyDatas[5].totalWin = GameConst::dailyWinTarget;
    d.Db().DAILY_DATA = data;
    GameState::isDailyGemGot = true;
    d.Screen()->LoadUI();
    engine::GameObject& gem = d.Screen()->imgGem->gameObject();
    EXPECT_FALSE(gem.activeSelf());
    EXPECT_FALSE(GameState::isDailyGemGot);
    EXPECT_EQ(d.Screen()->imgBlockGem->spriteName(), "daily_gem_cover_5");
    EXPECT_NEAR(d.Screen()->imgFill->fillAmount, 1.f, 1e-4f);
    d.h.RunFor(DailyScreen::kGemRevealSeconds + DailyScreen::kGemPopSeconds + 0.2f);
    EXPECT_TRUE(gem.activeSelf());
    d.Shot("daily_phone_gem", 1080, 1920);
    // Shown again, the gem is simply there.
    d.Screen()->LoadUI();
    EXPECT_TRUE(gem.activeSelf());
    // Switching to May before the reveal would have come leaves May without June's gem.
    GameState::isDailyGemGot = true;
    d.Screen()->LoadUI();
    d.Tap(*d.Calendar().btnPrevMonth);
    d.h.RunFor(DailyScreen::kGemRevealSeconds + 0.5f);
    EXPECT_FALSE(gem.activeSelf());
}

TEST(DailyScreen, TheQuestsPageShowsOnTheFirstVisitOnly) {
    Daily d(1080, 1920, 0, false);
    d.Open();
    ModeTutoController* tuto = engine::FindObjectOfType<ModeTutoController>(true);
    ASSERT_NE(tuto, nullptr);
    EXPECT_TRUE(d.Db().TUTO_MODE_WATCH.Get().isComQuest);
    ASSERT_NE(tuto->modeTutoUi, nullptr);
    EXPECT_TRUE(tuto->modeTutoUi->imgBlackPanel->gameObject().activeSelf());
    tuto->CloseTutoMode();
    ASSERT_TRUE(d.h.RunUntil(
        [tuto] { return !tuto->IsBusy() && !tuto->modeTutoUi->imgBlackPanel->gameObject().activeSelf(); },
        10.f));

    // Back on the daily screen later: straight to the calendar.
    GameState::isBackToHome = true;
    ASSERT_TRUE(d.h.LoadScene("Main"));
    d.h.RunFor(2.f);
    tuto = engine::FindObjectOfType<ModeTutoController>(true);
    ASSERT_NE(tuto, nullptr);
    EXPECT_FALSE(tuto->modeTutoUi->imgBlackPanel->gameObject().activeSelf());
}

TEST(DailyScreen, TheWinThatReachesTheTargetShowsThatMonthsGemOverTheScreenOnce) {
    Daily d;
    d.Open();
    // May, the month before today's, is one win short of its gem.
    DailyDataList data = d.Db().DAILY_DATA.Get();
    data.lstDailyDatas[4].totalWin = GameConst::dailyWinTarget - 1;
    d.Db().DAILY_DATA = data;
    d.Db().IS_SHOW_TUTORIAL = true;
    d.Tap(*d.Calendar().btnPrevMonth);
    d.Tap(*d.Cell(3).button);
    ASSERT_EQ(GameState::dailyMonthIndex, 4);
    d.Tap(*d.Screen()->gobjPlay->GetComponent<engine::Button>());
    ASSERT_TRUE(d.h.RunUntil([] { return engine::SceneManager::GetActiveSceneName() == "GamePlay"; }, 5.f));

    // The board books the win, then the win popup runs to its buttons.
    ASSERT_NE(IDailyWinBooker::current, nullptr);
    IDailyWinBooker::current->BookDailyWin();
    EXPECT_EQ(d.Db().GEM_MONTH.Get().lstGemMonth[4], 1);
    PopUpController* popUps = engine::FindObjectOfType<PopUpController>(true);
    ASSERT_NE(popUps, nullptr);
    PopUpWin& win = *popUps->popUpWin;
    popUps->ShowWinPopUp();
    ASSERT_TRUE(d.h.RunUntil([&win] { return win.IsFinished(); }, 20.f));
    EXPECT_TRUE(GameState::isShowDailyGemAnim);
    win.btnHome->Press();

    // Home on the daily screen (today's month again), the picture holds May's gem.
    ASSERT_TRUE(d.h.RunUntil(
        [&d] {
            return engine::SceneManager::GetActiveSceneName() == "Main" && d.Screen() &&
                   d.Screen()->imgGetGem && d.Screen()->imgGetGem->gameObject().activeSelf();
        },
        10.f));
    DailyScreen& s = *d.Screen();
    EXPECT_FALSE(GameState::isShowDailyGemAnim);
    EXPECT_EQ(GameState::dailyMonthIndex, 5);
    EXPECT_EQ(s.imgGetGemAnim->spriteName(), "daily_gem_4");
    EXPECT_EQ(s.imgBlockGetGemAnim->spriteName(), "daily_gem_cover_4");
    EXPECT_TRUE(s.gobjAnimGetGem->activeSelf());
    d.h.RunFor(DailyScreen::kGetGemFadeInSeconds + 0.2f);
    EXPECT_NEAR(s.imgGetGem->color.a, DailyScreen::kGetGemAlpha, 1e-3f);
    d.Shot("daily_phone_get_gem", 1080, 1920);
    d.h.RunFor(DailyScreen::kGetGemHoldSeconds - DailyScreen::kGetGemFadeInSeconds - 0.6f);
    EXPECT_TRUE(s.gobjAnimGetGem->activeSelf());
    d.h.RunFor(0.6f + DailyScreen::kGetGemFadeOutSeconds + 0.2f);
    EXPECT_FALSE(s.gobjAnimGetGem->activeSelf());
    EXPECT_FALSE(s.imgGetGem->gameObject().activeSelf());

    // Shown again, the screen has no picture to show.
    s.ShowScreen();
    d.h.RunFor(0.5f);
    EXPECT_FALSE(s.imgGetGem->gameObject().activeSelf());
}

// The developer group shows only while the debug log is on; its win button books the chosen day
// as a won daily game does.
TEST(DailyScreen, TheDeveloperWinBooksTheChosenDayAndShowsOnlyWithTheDebugLog) {
    struct Case {
        bool debug;
        int width, height;
        const char* scene;
        const char* language;
    } cases[] = {{false, 1080, 1920, "Main", "en"},
                 {true, 1080, 1920, "Main", "en"},
                 {true, 1536, 2048, "Main_Tablet", "de"}};
    for (const Case& c : cases) {
        const bool before = engine::Log::IsDebugEnabled();
        engine::Log::SetDebugEnabled(c.debug);
        Daily d(c.width, c.height, LanguageFromCode(c.language).value_or(0));
        d.Open(c.scene);
        engine::Transform* cheats = d.Screen()->GobjPanel()->transform().Find("Cheats");
        ASSERT_NE(cheats, nullptr);
        EXPECT_EQ(cheats->gameObject().activeSelf(), c.debug) << c.scene;
        ASSERT_NE(cheats->gameObject().GetComponent<TestTimeDebugger>(), nullptr);
        if (c.debug) {
            ASSERT_EQ(d.Calendar().ChosenCell(), daily::SelectCell(d.Calendar().View(), 10));
            EXPECT_FALSE(d.Cell(10).solvedMark->activeSelf());
            d.Tap(*cheats->Find("CheatWinDaily")->gameObject().GetComponent<engine::Button>());
            d.h.RunFor(0.1f);
            EXPECT_EQ(daily::MonthWins(d.Db().DAILY_DATA.Get(), 5), 1) << c.scene;
            EXPECT_TRUE(d.Cell(10).solvedMark->activeSelf()) << c.scene;
            EXPECT_TRUE(d.Screen()->gobjSolved->activeSelf()) << c.scene;
            EXPECT_EQ(d.Screen()->txtTotalWin->text, "1") << c.scene;
            d.Shot(std::string("daily_cheat_win_") + c.scene + "_" + c.language, c.width, c.height);
        }
        engine::Log::SetDebugEnabled(before);
    }
}
