// The end-of-game popups in the real gameplay scene on the test clock: the win sequence with every
// answer of the interstitial and with none, the coins surviving a kill during the ad, the fail
// popup's still picture and its replay, and the popups' pictures on phone and tablet.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/ui/UIObject.h"
#include "game/board/IDataCondition.h"
#include "game/board/PlayScreen.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/ui/JourneyMap.h"
#include "game/ui/PopUpAds.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpFail.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/PopupDailyReward.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/scenes/GamePlayTestFixture.h"
#include "tests/scenes/SceneScreenshot.h"

namespace {

namespace fs = std::filesystem;
using gameplaytest::GamePlayScene;
using Kel::Ad::AdResult;

// Ads answered by hand: every show waits until the test answers it.
class HandAds final : public PopUpAds {
public:
    bool available = true;
    int shows = 0;
    std::vector<ResultCallback> waiting;

    bool IsInterstitialAvailable() override { return available; }
    void ShowInterstitial(ResultCallback callback, const std::string&) override {
        ++shows;
        waiting.push_back(std::move(callback));
    }
    void ShowInterstitialWithScreenText(ResultCallback callback, const std::string& placement) override {
        ShowInterstitial(std::move(callback), placement);
    }
    void Answer(AdResult result) {
        auto pending = std::move(waiting);
        waiting.clear();
        for (auto& cb : pending) cb(result);
    }
};

PopUpController& PopUps() {
    return *engine::FindObjectOfType<PopUpController>(true);
}

// A daily win whose interstitial is due: a daily count past "lv_on_inter" and the second game of
// the run (interstitial every 2, review every 5).
void PrepareDailyWinWithAd(HandAds& ads) {
    GameState::playMode = PlayMode::DailyMode;
    GameState::gamePlayCount = 1;
    DBController::Instance()->DAILY_GAME_PLAY_COUNT = 5;
    PopUps().popUpWin->ads = &ads;
}

struct AdAnswer {
    const char* name;
    bool answered;
    AdResult result;
};

class WinSequence : public ::testing::TestWithParam<AdAnswer> {};

TEST_P(WinSequence, CompletesWithTheCoinsSavedAtOpeningWhateverTheAdDoes) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    HandAds ads;
    PrepareDailyWinWithAd(ads);
    DBController& db = *DBController::Instance();
    const int before = db.COIN.Get();
    PopUpWin& win = *PopUps().popUpWin;

    PopUps().ShowWinPopUp();
    // Saved at once: nothing of the sequence has run yet.
    EXPECT_EQ(db.COIN.Get(), before + 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COIN"), before + 100);
    EXPECT_EQ(win.txtCoinWin->text, "100");

    g.h.RunFor(PopUpWin::kCoverSeconds + PopUpWin::kCelebrateSeconds + 0.2f);
    ASSERT_EQ(ads.shows, 1);
    EXPECT_EQ(win.LastStep(), PostWinStep::Interstitial);
    EXPECT_FALSE(win.IsFinished());
    EXPECT_FALSE(win.btnNext->gameObject().activeSelf());
    EXPECT_EQ(win.txtScoreCur->text, std::to_string(GameState::scoreTarget));

    const AdAnswer a = GetParam();
    if (a.answered) {
        ads.Answer(a.result);
        g.h.RunFor(PopUpWin::kCoinsSeconds + 0.2f);
    } else {
        g.h.RunFor(PopUpAds::kAnswerLimitSeconds + PopUpWin::kCoinsSeconds + 0.2f);
    }
    EXPECT_TRUE(win.IsFinished());
    EXPECT_TRUE(win.btnNext->gameObject().activeSelf());
    EXPECT_TRUE(win.btnHome->gameObject().activeSelf());
    EXPECT_EQ(db.COIN.Get(), before + 100);  // granted once, never twice
    EXPECT_EQ(GameState::gamePlayCount, 2);

    // A late answer after the limit changes nothing.
    ads.Answer(AdResult::Completed);
    g.h.RunFor(4.f);
    EXPECT_EQ(db.COIN.Get(), before + 100);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, WinSequence,
                         ::testing::Values(AdAnswer{"Completed", true, AdResult::Completed},
                                           AdAnswer{"Unknown", true, AdResult::Unknown},
                                           AdAnswer{"BuyNoAd", true, AdResult::BuyNoAd},
                                           AdAnswer{"NotInitialized", true, AdResult::NotInitialized},
                                           AdAnswer{"SetTurnOnAdFalse", true, AdResult::SetTurnOnAdFalse},
                                           AdAnswer{"AdNotAvailable", true, AdResult::AdNotAvailable},
                                           AdAnswer{"NoAnswer", false, AdResult::Unknown}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinPopUp, AReviewGameShowsNoInterstitialAndNextAfterADailyGameGoesHome) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    HandAds ads;
    PrepareDailyWinWithAd(ads);
    GameState::gamePlayCount = 9;  // the 10th game: review and interstitial gates both pass
    PopUpWin& win = *PopUps().popUpWin;
    PopUps().ShowWinPopUp();
    g.h.RunFor(PopUpWin::kCoverSeconds + PopUpWin::kCelebrateSeconds + PopUpWin::kCoinsSeconds + 0.3f);
    EXPECT_EQ(win.LastStep(), PostWinStep::Review);
    EXPECT_EQ(ads.shows, 0);
    EXPECT_TRUE(win.IsFinished());

    // Next after a daily game goes home.
    win.btnNext->Press();
    g.h.RunFor(2.f);
    auto* scenes = engine::FindObjectOfType<SceneController>(true);
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->CurrentScene(), SceneName::Main);
    EXPECT_FALSE(PopUps().IsWinShown());
}

// The score count-up runs to the score the game reached, past the target when the winning move
// went over it.
TEST(WinPopUp, TheScoreCountsUpToTheScoreReached) {
    const struct { int target, reached; } cases[] = {{200, 220}, {350, 390}, {300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reached);
        GamePlayScene g;
        ASSERT_NE(g.board, nullptr);
        GameState::playMode = PlayMode::LevelMode;
        GameState::isBlockMission = false;
        GameState::scoreTarget = c.target;
        g.board->SetScoreMission(c.reached);
        PopUpWin& win = *PopUps().popUpWin;
        PopUps().ShowWinPopUp();
        ASSERT_TRUE(g.h.RunUntil([&] { return win.IsFinished(); }, 15.f));
        EXPECT_EQ(win.txtScoreTarget->text, std::to_string(c.target));
        EXPECT_EQ(win.txtScoreCur->text, std::to_string(c.reached));
    }
}

// A gem goal's win banner shows the goal's own gem and the count it asked for.
struct GemBannerCase {
    const char* name;
    std::vector<GemCondition> goals;
    bool collectTotal;
    const char* sprite;
    const char* count;
};

class WinGemBannerShows : public ::testing::TestWithParam<GemBannerCase> {};

TEST_P(WinGemBannerShows, TheGoalsGemAndCount) {
    const GemBannerCase& c = GetParam();
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    GameState::playMode = PlayMode::LevelMode;
    GameState::isBlockMission = true;
    IDataCondition* conditions = IDataCondition::Current();
    ASSERT_TRUE(conditions && conditions->HoldsLevel());
    conditions->BoardData().lstGemCondition = c.goals;
    conditions->BoardData().isCollectGem = c.collectTotal;
    PopUpWin& win = *PopUps().popUpWin;
    PopUps().ShowWinPopUp();
    g.h.RunFor(PopUpWin::kCoverSeconds + 0.3f);
    ASSERT_TRUE(win.gobjWinBlockMission->activeInHierarchy());
    EXPECT_EQ(win.imgWinGem->spriteName(), c.sprite);
    EXPECT_TRUE(win.txtWinGem->gameObject().activeInHierarchy());
    EXPECT_EQ(win.txtWinGem->text, c.count);
    testutil::SaveShot(std::string("win_gem_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, WinGemBannerShows,
    ::testing::Values(GemBannerCase{"GreenEmeralds", {{3, 12, false}}, false, "gem_3", "12"},
                      GemBannerCase{"OrangeInTwoParts", {{1, 5, false}, {1, 4, false}}, false, "gem_1", "9"},
                      GemBannerCase{"TwoColours", {{2, 6, false}, {3, 8, false}}, false, "gem_0", "14"},
                      GemBannerCase{"CollectedTotal", {{3, 10, false}}, true, "gem_0", "10"}),
    [](const auto& info) { return std::string(info.param.name); });

// Next after a journey win: the next level of the collection, or after its last level the
// home scene on the finished collection's map (there is no 47th level to play).
struct JourneyNextCase {
    const char* name;
    int level;  // the level won
    SceneName after;
};

class JourneyNext : public ::testing::TestWithParam<JourneyNextCase> {};

TEST_P(JourneyNext, LeadsToTheNextLevelOrToTheFinishedMap) {
    const JourneyNextCase& c = GetParam();
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    DBController& db = *DBController::Instance();
    db.DATE_OPEN_APP = NextMidnightTicks(engine::Clock::UtcNow().Ticks());  // no daily reward over the map
    ASSERT_FALSE(db.DB_COLLECTION->data.empty());
    db.DB_COLLECTION.Modify([&](DBCollection& col) { col.data[0].level = c.level; });
    GameState::playMode = PlayMode::Journey;
    GameState::journeyCollection = 0;
    GameState::journeyLevel = c.level;
    PopUpWin& win = *PopUps().popUpWin;
    PopUps().ShowWinPopUp();
    ASSERT_TRUE(g.h.RunUntil([&] { return win.IsFinished(); }, 15.f));
    EXPECT_EQ(db.DB_COLLECTION->data[0].level, c.level + 1);
    win.btnNext->Press();
    g.h.RunFor(2.f);
    auto* scenes = engine::FindObjectOfType<SceneController>(true);
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->CurrentScene(), c.after);
    EXPECT_EQ(GameState::playMode, PlayMode::Journey);
    if (c.after == SceneName::Main) {
        // The journey tab opens on the collection's map, with nothing left to play.
        ModeJourney* map = engine::FindObjectOfType<ModeJourney>();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->gobjEndCollection && map->gobjEndCollection->activeInHierarchy());
        EXPECT_FALSE(map->gobjBtnPlay && map->gobjBtnPlay->activeInHierarchy());
        g.h.RunFor(1.f);
        testutil::SaveShot(std::string("journey_next_") + c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, JourneyNext,
                         ::testing::Values(JourneyNextCase{"Level45", 45, SceneName::GamePlay},
                                           JourneyNextCase{"Level46", 46, SceneName::Main}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lost classic game: the popup shows the final score, and the HUD behind it keeps it too,
// though the lost game clears the saved score for the next one while the last count-up runs.
TEST(FailPopUp, ALostClassicGameShowsItsFinalScore) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    ASSERT_EQ(GameState::playMode, PlayMode::ClassicNew);
    PlayScreen* play = engine::FindObjectOfType<PlayScreen>();
    ASSERT_NE(play, nullptr);
    play->AddScore(1250);
    g.h.RunFor(0.1f);  // the count-up is still running
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) g.Fill(r, c);
    g.spawner->ReCheckCanPlaceShape();  // nothing fits any more: every piece greys out
    g.board->CheckLose();
    ASSERT_TRUE(g.board->IsGameOver());
    EXPECT_EQ(DBController::Instance()->CUR_SCORE_CLASSIC.Get(), 0) << "the next game starts afresh";
    g.h.RunFor(PlayScreen::kScoreCountUp + 0.2f);
    EXPECT_EQ(play->_txtCurScore->text, "1,250");
    PopUpFail& fail = *PopUps().GetPopUpFail();
    ASSERT_TRUE(g.h.RunUntil([&] { return fail.TfmPopup()->gameObject().activeInHierarchy(); }, 6.f));
    g.h.RunFor(4.5f);  // the fairy comes in and the panel slides up
    ASSERT_TRUE(fail.gobjScore);
    EXPECT_TRUE(fail.gobjScore->activeInHierarchy());
    EXPECT_EQ(fail.txtScore->text, "1,250");
    EXPECT_EQ(play->_txtCurScore->text, "1,250");
    testutil::SaveShot("fail_classic_score");
}

// A level game has no endless score to show.
TEST(FailPopUp, ALostLevelShowsNoScore) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    GameState::playMode = PlayMode::LevelMode;
    PopUpFail& fail = *PopUps().GetPopUpFail();
    g.board->ShowFailPopUp();
    g.h.RunFor(5.f);
    ASSERT_TRUE(fail.gobjScore);
    EXPECT_FALSE(fail.gobjScore->activeInHierarchy());
}

TEST(FailPopUp, StillPictureHasEveryCopyAndTheHideDestroysThemAll) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    g.Fill(0, 0);
    // A placed piece is invisible in the picture.
    g.View(1).transform().SetLocalScale({0.f, 0.f, 1.f});
    g.board->ShowFailPopUp();
    PopUpFail& fail = *PopUps().GetPopUpFail();
    ASSERT_EQ(fail.CopyCount(), 5u);  // board background, grid, three pieces
    ASSERT_EQ(fail.TfmShapeDaddy()->childCount(), 3);
    EXPECT_EQ(fail.TfmShapeDaddy()->GetChild(1)->localScale().x, 0.f);
    EXPECT_EQ(fail.TfmShapeDaddy()->GetChild(0)->localScale().x, PopUpFail::kPieceScale);
    // The grid copy holds one cell per slot and one block for the filled slot.
    EXPECT_EQ(fail.tfmBoardFail->GetChild(1)->childCount(), 101);

    g.h.RunFor(PopUpFail::kCoverSeconds + PopUpFail::kSadSeconds + 1.f);
    EXPECT_EQ(GameState::gamePlayCount, 1);
    PopUps().HideFailPopUp();
    g.h.RunFor(1.f);
    EXPECT_EQ(fail.CopyCount(), 0u);
    EXPECT_EQ(fail.TfmShapeDaddy()->childCount(), 0);
    EXPECT_EQ(fail.tfmBoardFail->childCount(), 0);
}

TEST(FailPopUp, ReplayChangesTheSceneThroughTheSceneControllerAfterTheInterstitial) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    const engine::Ref<BoardController> first(g.board);
    HandAds ads;
    PopUps().ads = &ads;
    g.board->ShowFailPopUp();
    g.h.RunFor(PopUpFail::kCoverSeconds + PopUpFail::kSadSeconds + 1.f);
    auto* scenes = engine::FindObjectOfType<SceneController>(true);
    ASSERT_NE(scenes, nullptr);

    PopUps().GetPopUpFail()->BtnRestart()->Press();
    PopUps().GetPopUpFail()->BtnRestart()->Press();  // a second press starts nothing more
    g.h.RunFor(PopUpController::kFairyFlySeconds + PopUpBase::kSlideSeconds + 0.2f);
    // Classic, every replay (Restart_1 = 1): the interstitial comes first, the scene waits for it.
    ASSERT_EQ(ads.shows, 1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(scenes->IsChanging());
    ads.Answer(AdResult::AdNotAvailable);
    g.h.RunFor(0.1f);
    EXPECT_TRUE(scenes->IsChanging());
    g.h.RunFor(2.f);
    EXPECT_FALSE(first);
    ASSERT_NE(engine::FindObjectOfType<BoardController>(), nullptr);
    EXPECT_FALSE(PopUps().IsFailShown());
    EXPECT_EQ(ads.shows, 1);
}

TEST(DailyCheck, OpensTheRewardOnANewDayTurnsTheOffersAndBringsAFutureDateBack) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    DBController& db = *DBController::Instance();
    PopUpController& popUps = PopUps();
    db.DATE_OPEN_APP = engine::DateTime::FromYMD(2026, 12, 30).Ticks();
    db.IS_DAILY_OFFER = false;
    db.IS_NO_ADS = false;

    engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 12, 31, 9, 0));
    popUps.CheckDateOpen();
    EXPECT_TRUE(popUps.popupDailyReward->IsOpen());
    EXPECT_TRUE(db.IS_DAILY_REWARD.Get());
    EXPECT_EQ(db.DATE_OPEN_APP.Get(), engine::DateTime::FromYMD(2027, 1, 1).Ticks());
    EXPECT_TRUE(db.IS_DAILY_OFFER.Get());
    EXPECT_FALSE(db.IS_NO_ADS.Get());
    popUps.HideDailyReward();
    g.h.RunFor(1.f);

    // The same day again: nothing.
    popUps.CheckDateOpen();
    EXPECT_FALSE(popUps.popupDailyReward->IsOpen());
    // The clock moved back by weeks: the saved day comes back to the next midnight, no reward.
    engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 12, 1, 9, 0));
    popUps.CheckDateOpen();
    EXPECT_FALSE(popUps.popupDailyReward->IsOpen());
    EXPECT_EQ(db.DATE_OPEN_APP.Get(), engine::DateTime::FromYMD(2026, 12, 2).Ticks());
    // And the next day it opens, with the no-ads offer's turn.
    engine::Clock::SetUtcNowForTests(engine::DateTime::FromYMD(2026, 12, 2, 0, 1));
    popUps.CheckDateOpen();
    EXPECT_TRUE(popUps.popupDailyReward->IsOpen());
    EXPECT_FALSE(db.IS_DAILY_OFFER.Get());
    EXPECT_TRUE(db.IS_NO_ADS.Get());
    engine::Clock::SetUtcNowForTests(std::nullopt);
}

// A win killed while its interstitial shows: the next start finds the coins in prefs.db.
TEST(WinPopUpKill, CoinsGrantedAtOpeningSurviveASigkillDuringTheAd) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-winkill-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        engine::Harness h(1080, 1920);
        engine::DataFolder::SetOverride(dir);
        engine::PlayerPrefs::OpenDefault(dir);
        GameConst::Reset();
        GameState::Reset();
        GameState::playMode = PlayMode::ClassicNew;
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        engine::EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
        if (!h.LoadScene("GamePlay")) _exit(2);
        h.RunFor(0.5f);
        HandAds ads;
        PrepareDailyWinWithAd(ads);
        const int32_t before = DBController::Instance()->COIN.Get();
        PopUps().ShowWinPopUp();
        if (!h.RunUntil([&] { return ads.shows > 0; }, 10.f)) _exit(3);
        const int32_t msg[2] = {before, PopUps().popUpWin->Coins().granted};
        if (write(toParent, msg, sizeof msg) != sizeof msg) _exit(4);
        for (;;) h.Step();  // the ad never answers; the parent kills this process
    });
    ASSERT_GE(child.pid, 0);
    int32_t msg[2] = {0, 0};
    const bool got = read(child.fromChild, msg, sizeof msg) == sizeof msg;
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(got) << "the child stopped with " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    {
        auto store = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        ASSERT_NE(store, nullptr);
        DataStore db(*store);
        db.RunStartUp();
        EXPECT_EQ(msg[1], 100);
        EXPECT_EQ(db.COIN.Get(), msg[0] + msg[1]);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Both end-of-game popups on phone and tablet, in English and in Japanese: every button sits on
// its panel and on the screen. With TESSERA_POPUP_SHOTS set to a folder, the frames are saved there.
struct Shot {
    const char* name;
    int width, height;
    const char* language;  // its code
    bool win;
};

class PopUpPictures : public ::testing::TestWithParam<Shot> {};

engine::Rect WorldRect(const engine::RectTransform& rect) {
    engine::Vector3 c[4];
    rect.GetWorldCorners(c);
    return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

bool Inside(const engine::RectTransform& inner, const engine::RectTransform& outer) {
    const engine::Rect a = WorldRect(inner);
    const engine::Rect b = WorldRect(outer);
    return a.xMin() >= b.xMin() - 0.01f && a.xMax() <= b.xMax() + 0.01f && a.yMin() >= b.yMin() - 0.01f &&
           a.yMax() <= b.yMax() + 0.01f;
}

TEST_P(PopUpPictures, ButtonsLieOnThePanelAndTheScreen) {
    const Shot s = GetParam();
    SystemLanguage::SetOverride(LanguageFromCode(s.language));
    engine::FontLibrary::Shared().SetLanguage(s.language);
    GamePlayScene g(s.width, s.height, s.width * 1.f / s.height < 0.625f ? "GamePlay" : "GamePlay_Tablet");
    ASSERT_NE(g.board, nullptr);
    GameState::playMode = PlayMode::LevelMode;
    GameState::scoreTarget = 1200;
    g.board->SetScoreMission(1350);  // the winning move went past the target
    g.Fill(3, 3);
    g.Fill(3, 4);
    std::vector<engine::Button*> buttons;
    engine::Transform* panel = nullptr;
    if (s.win) {
        HandAds ads;
        ads.available = false;
        PopUps().popUpWin->ads = &ads;
        PopUps().ShowWinPopUp();
        g.h.RunFor(9.f);
        PopUpWin& win = *PopUps().popUpWin;
        buttons = {win.btnNext.Get(), win.btnHome.Get()};
        panel = win.TfmPopup();
        PopUps().popUpWin->ads = nullptr;
    } else {
        g.board->ShowFailPopUp();
        g.h.RunFor(5.f);
        PopUpFail& fail = *PopUps().GetPopUpFail();
        buttons = {fail.BtnRestart(), fail.BtnHome()};
        panel = fail.TfmPopup();
    }
    ASSERT_NE(panel, nullptr);
    auto* canvas = dynamic_cast<engine::RectTransform*>(panel->parent()->parent());
    for (engine::Button* b : buttons) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name();
        EXPECT_TRUE(Inside(*engine::RectOf(*b), *dynamic_cast<engine::RectTransform*>(panel)))
            << b->gameObject().name();
        if (canvas) {
            EXPECT_TRUE(Inside(*engine::RectOf(*b), *canvas)) << b->gameObject().name();
        }
    }
    if (const char* folder = std::getenv("TESSERA_POPUP_SHOTS")) {
        auto renderer = engine::SdlRenderer::ForSurface(s.width, s.height);
        ASSERT_NE(renderer, nullptr);
        engine::UISystem::RenderFrame(*renderer);
        EXPECT_TRUE(renderer->Screenshot().SavePng(fs::path(folder) / (std::string(s.name) + ".png")));
    }
    SystemLanguage::SetOverride(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PopUpPictures,
                         ::testing::Values(Shot{"WinPhoneEn", 1080, 1920, "en", true},
                                           Shot{"WinTabletJa", 1536, 2048, "ja", true},
                                           Shot{"FailPhoneJa", 1080, 1920, "ja", false},
                                           Shot{"FailTabletEn", 1536, 2048, "en", false},
                                           Shot{"WinPhoneZh", 1080, 1920, "zh-TW", true},
                                           Shot{"FailTabletKo", 1536, 2048, "ko", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
