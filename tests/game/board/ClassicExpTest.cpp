// The experience bar on its component: the chests each experience path opens and pays through
// the popup, the level-up, and the chest state a killed game finds at its next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/board/ClassicExp.h"
#include "game/board/IPopUpOpener.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"
#include "platform/Services.h"
#include "platform/fakes/FakeAnalytics.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/game/board/RecordingPopUps.h"

namespace {

namespace fs = std::filesystem;
using boardtest::RecordingPopUps;

// One start of the game: an engine over `store`, the saved records and the bar.
struct ExpRig {
    explicit ExpRig(engine::KeyValueStore* store = nullptr) {
        if (store) engine::PlayerPrefs::SetStore(store);
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        GameState::Reset();
        db = &engine::GameObject::Create("DBController").AddComponent<DBController>();
        popUps = &engine::GameObject::Create("PopUps").AddComponent<RecordingPopUps>();
        exp = &engine::GameObject::Create("ClassicExp").AddComponent<ClassicExp>();
        exp->popUpController = engine::Ref<RecordingPopUps>(popUps).Cast<IPopUpOpener>();
        h.Step();
    }
    // A clearing move's gain, then what the board does: wait for the bar, close the popup.
    void Gain(int amount) {
        db->EXP_CURRENT_CLASSIC += amount;
        Update(db->EXP_CURRENT_CLASSIC);
    }
    void Update(int total) {
        bool done = false;
        exp->StartRoutine([this, total, &done]() -> engine::Routine {
            co_await exp->UpdateExp(total);
            done = true;
        });
        ASSERT_TRUE(h.RunUntil([&] { return done; }, 5.f));
        if (exp->IsPopUPRewardShowing()) exp->SetIsPopUPRewardShowing(false);
    }
    engine::Harness h;
    DBController* db = nullptr;
    RecordingPopUps* popUps = nullptr;
    ClassicExp* exp = nullptr;
};

struct PathCase {
    const char* name;
    std::vector<int> gains;
    std::vector<int> rewards;
    ChestFlags opened;
    int level;
    int expAfter;
};

class ExpPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExpPath, OpensAndPaysTheChestsItReaches) {
    const PathCase& c = GetParam();
    ExpRig rig;
    rig.exp->InitUI();
    rig.h.RunFor(2.f);
    for (int gain : c.gains) rig.Gain(gain);
    EXPECT_EQ(rig.popUps->classicRewards, c.rewards);
    EXPECT_EQ(rig.exp->Opened(), c.opened);
    EXPECT_EQ(rig.db->LEVEL_CLASSIC.Get(), c.level);
    EXPECT_EQ(rig.db->EXP_CURRENT_CLASSIC.Get(), c.expAfter);
}

INSTANTIATE_TEST_SUITE_P(
    LevelOne, ExpPath,
    ::testing::Values(
        PathCase{"ThirtySixStaysShut", {36}, {}, {}, 1, 36},
        PathCase{"ThirtyEightOpensChestThirty", {38}, {30}, {true, false, false}, 1, 38},
        PathCase{"ThirtyThenFourLines", {30, 16}, {30}, {true, false, false}, 1, 46},
        PathCase{"PassingSeventyWithThirtyShutPaysNinety", {30, 60}, {90}, {false, true, false}, 1, 90},
        PathCase{"OneTwentyDoesNotLevelUp", {120}, {90}, {false, true, false}, 1, 120},
        PathCase{"OneTwentyTwoLevelsUpWithTwoTen", {122}, {210}, {}, 2, 0},
        PathCase{"AllThreeInTurnPayTwoTen", {38, 50, 40}, {30, 60, 120}, {}, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With the remote ratio at 1 every level needs exactly 100: 99 stays in the level, 100 finishes
// it, and so does the next level's 100.
TEST(ClassicExpRatioOne, ExactlyOneHundredLevelsUpAtEveryLevel) {
    platform::FakeGameAnalytics analytics;
    platform::Services services = platform::Services::Current();
    services.gameAnalytics = &analytics;
    platform::ScopedServices scope(services);
    ExpRig rig;
    engine::GameObject::Create("Analytics").AddComponent<Kel::Analytic::GameAnalyticController>();
    rig.h.Step();
    analytics.remote = {{"exp_ratio", "1"}};
    analytics.RaiseUpdated();
    ASSERT_EQ(Kel::Analytic::GameAnalyticController::RemoteOrDefaults().ExpRatio(), 1.f);
    rig.exp->InitUI();
    rig.h.RunFor(2.f);
    rig.Gain(99);
    EXPECT_EQ(rig.db->LEVEL_CLASSIC.Get(), 1);
    EXPECT_EQ(rig.db->EXP_CURRENT_CLASSIC.Get(), 99);
    rig.Gain(1);
    EXPECT_EQ(rig.db->LEVEL_CLASSIC.Get(), 2);
    EXPECT_EQ(rig.db->EXP_CURRENT_CLASSIC.Get(), 0);
    rig.Gain(100);
    EXPECT_EQ(rig.db->LEVEL_CLASSIC.Get(), 3);
    EXPECT_EQ(rig.popUps->classicRewards, (std::vector<int>{90, 120, 210}));
}

TEST(ClassicExpLoad, ReopensPassedChestsWithoutPayingUnlessTheSaveShowsThemUnpaid) {
    {
        // An older save without a chest record: the chests passed are shown open, nothing is paid.
        ExpRig rig;
        rig.db->EXP_CURRENT_CLASSIC = 50;
        rig.exp->InitUI();
        rig.h.RunFor(3.f);
        EXPECT_TRUE(rig.exp->Opened().open30);
        EXPECT_TRUE(rig.popUps->classicRewards.empty());
        // The next gain does not pay chest 30 again.
        rig.Gain(4);
        EXPECT_TRUE(rig.popUps->classicRewards.empty());
    }
    {
        // The record of this level says no chest was opened: the game was killed between the
        // gain and the chest, which is paid now.
        ExpRig rig;
        rig.db->EXP_CURRENT_CLASSIC = 50;
        engine::PlayerPrefs::SetString(ClassicExp::kChestSaveKey, EncodeChestSave({1, 30, {}, 0}));
        rig.exp->InitUI();
        rig.h.RunFor(3.f);
        EXPECT_EQ(rig.popUps->classicRewards, std::vector<int>{30});
    }
    {
        // A damaged record is logged and left out.
        engine::LogCapture log;
        ExpRig rig;
        engine::PlayerPrefs::SetString(ClassicExp::kChestSaveKey, "chest1 what");
        rig.exp->InitUI();
        rig.h.RunFor(2.f);
        bool logged = false;
        for (const engine::LogEntry& e : log.Entries())
            logged |= e.message.find("saved chest record") != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_TRUE(rig.popUps->classicRewards.empty());
    }
}

// The popup has paid the chest (coins and mark in one commit) but the game dies before it closes:
// the next start owes nothing and opens no popup for it.
TEST(ClassicExpLoad, AChestPaidBeforeItsPopupClosedIsNotPaidAgain) {
    engine::MemoryKeyValueStore store;
    {
        ExpRig rig(&store);
        rig.exp->InitUI();
        rig.h.RunFor(2.f);
        rig.db->EXP_CURRENT_CLASSIC = 38;
        rig.exp->StartRoutine(rig.exp->UpdateExp(38), "UpdateExp");
        ASSERT_TRUE(rig.h.RunUntil([&] { return !rig.popUps->classicRewards.empty(); }, 5.f));
        {
            engine::KeyValueBatch batch(store);
            rig.db->COIN = rig.db->COIN.Get() + 30;
            rig.exp->RewardPaid();
            ASSERT_TRUE(batch.Commit());
        }
        EXPECT_TRUE(rig.exp->IsPopUPRewardShowing());  // the popup is still up when the game dies
    }
    ExpRig again(&store);
    again.exp->InitUI();
    again.h.RunFor(3.f);
    EXPECT_TRUE(again.popUps->classicRewards.empty());
    EXPECT_TRUE(again.exp->Opened().open30);
}

// The game is killed with SIGKILL while chest 30 waits its second before the popup; the next start
// pays it once, and the start after that pays nothing more.
TEST(ClassicExpCrash, AChestKilledInItsWaitIsPaidOnceAtTheNextStart) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-chestkill-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    const fs::path file = dir / "prefs.db";
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto store = engine::SqliteKeyValueStore::Open(file);
        if (!store) _exit(2);
        {
            ExpRig rig(store.get());
            engine::PlayerPrefs::SetStore(store.get());
            rig.exp->InitUI();
            rig.h.RunFor(2.f);
            rig.db->EXP_CURRENT_CLASSIC = 38;
            rig.exp->StartRoutine(rig.exp->UpdateExp(38), "UpdateExp");
            if (!rig.h.RunUntil([&] { return rig.exp->Opened().open30; }, 5.f)) _exit(3);
            rig.h.Step();
            // Inside the chest's one-second wait: the popup has not been asked for.
            const char state = rig.popUps->classicRewards.empty() && rig.exp->IsPopUPRewardShowing() ? 'w' : 'x';
            if (write(toParent, &state, 1) != 1) _exit(4);
            for (;;) pause();
        }
    });
    ASSERT_GE(child.pid, 0);
    char state = 0;
    ASSERT_EQ(read(child.fromChild, &state, 1), 1);
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(state, 'w');

    auto store = engine::SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    {
        ExpRig rig(store.get());
        engine::PlayerPrefs::SetStore(store.get());
        rig.exp->InitUI();
        rig.h.RunFor(3.f);
        EXPECT_EQ(rig.popUps->classicRewards, std::vector<int>{30});
        EXPECT_TRUE(rig.exp->Opened().open30);
        EXPECT_EQ(rig.db->EXP_CURRENT_CLASSIC.Get(), 38);
        // The popup closes: the reward is settled.
        rig.exp->SetIsPopUPRewardShowing(false);
        // Later gains do not open chest 30 again.
        rig.Gain(4);
        EXPECT_EQ(rig.popUps->classicRewards, std::vector<int>{30});
    }
    {
        ExpRig rig(store.get());
        engine::PlayerPrefs::SetStore(store.get());
        rig.exp->InitUI();
        rig.h.RunFor(3.f);
        EXPECT_TRUE(rig.popUps->classicRewards.empty());
        EXPECT_TRUE(rig.exp->Opened().open30);
    }
    store.reset();
    fs::remove_all(dir);
}

}  // namespace
