// A classic move killed with SIGKILL between two of its writes: the next start finds either the
// whole move saved or none of it, so replaying it pays once; and a chest its experience passed is
// paid once at the next start, never lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/board/ClassicExp.h"
#include "game/board/IPopUpOpener.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/game/board/PlaceRig.h"
#include "tests/game/board/RecordingPopUps.h"
#include "tests/game/foundation/KillTrapStore.h"

namespace {

namespace fs = std::filesystem;
using boardtest::RecordingPopUps;
using placetest::PlaceRig;

// A folder of its own for one crash test's prefs.db.
struct TempFolder {
    fs::path dir;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "tessera-movekill-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path File() const { return dir / "prefs.db"; }
};

// The HUD's part of a move: it adds the coins the board raises to the saved balance.
void AddCoinsLikeTheHud(DBController& db) {
    EventHub::AddListener(EventId::CoinChange, [&db](const std::any& arg) {
        db.ChangeCoins(EventHub::Arg<int>(arg, EventId::CoinChange, 0), "Test HUD");
    });
}

// Runs a classic gem-clearing move in a child over prefs.db in `folder`, killed at the `nth`
// write of `key` from the start of the move. Answers what the child said at the trap ('b': in a
// batch, 'w': a lone write, 'n': the trap never came).
char KilledMove(const TempFolder& folder, const std::string& key, int nth, int expBefore) {
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto sqlite = engine::SqliteKeyValueStore::Open(folder.File());
        if (!sqlite) _exit(2);
        store_test::KillTrapStore trap(*sqlite, toParent);
        PlaceRig t(nullptr, &trap);
        t.conditions.saveTo = &trap;
        AddCoinsLikeTheHud(*t.db);
        RecordingPopUps& popUps = engine::GameObject::Create("PopUps").AddComponent<RecordingPopUps>();
        ClassicExp& exp = engine::GameObject::Create("ClassicExp").AddComponent<ClassicExp>();
        exp.popUpController = engine::Ref<RecordingPopUps>(&popUps).Cast<IPopUpOpener>();
        t.board->classicExp = &exp;
        SetUpClassicGemClear(t);
        t.db->EXP_CURRENT_CLASSIC = expBefore;
        exp.InitUI();
        t.rig.h.RunFor(2.f);
        trap.Arm(key, nth);
        t.Play(0, 0, 0, 5.f);
        const char none = 'n';
        if (write(toParent, &none, 1) != 1) _exit(4);
        for (;;) pause();
    });
    if (child.pid < 0) return 0;
    char stopped = 0;
    if (read(child.fromChild, &stopped, 1) != 1) stopped = 0;
    const int status = store_test::KillChild(child);
    EXPECT_TRUE(WIFSIGNALED(status));
    return stopped;
}

// What the next start finds in prefs.db, read the way the data store reads it.
struct Found {
    int coin = 0;
    int exp = 0;
    int boardSaves = 0;
    std::vector<int> chestsPaid;  // the chest rewards its first seconds ask for
};

Found NextStart(const TempFolder& folder) {
    Found found;
    auto sqlite = engine::SqliteKeyValueStore::Open(folder.File());
    EXPECT_NE(sqlite, nullptr);
    if (!sqlite) return found;
    engine::Harness h;
    engine::PlayerPrefs::SetStore(sqlite.get());
    engine::UISystem::Install(h.engine());
    engine::TweenManager::Instance().AttachToEngine();
    GameState::Reset();
    DBController& db = engine::GameObject::Create("DBController").AddComponent<DBController>();
    RecordingPopUps& popUps = engine::GameObject::Create("PopUps").AddComponent<RecordingPopUps>();
    ClassicExp& exp = engine::GameObject::Create("ClassicExp").AddComponent<ClassicExp>();
    exp.popUpController = engine::Ref<RecordingPopUps>(&popUps).Cast<IPopUpOpener>();
    h.Step();
    found.coin = db.COIN.Get();
    found.exp = db.EXP_CURRENT_CLASSIC.Get();
    found.boardSaves = sqlite->GetInt(placetest::Conditions::kSavesKey, 0);
    exp.InitUI();
    h.RunFor(3.f);
    found.chestsPaid = popUps.classicRewards;
    engine::PlayerPrefs::SetStore(nullptr);
    return found;
}

}  // namespace

// Killed at the board's save after the clear: the coins of the move and the board after it are
// saved together or not at all.
TEST(MoveKill, AClassicMoveKilledBeforeItsBoardIsSavedHasPaidNothing) {
    TempFolder folder;
    // The first save of the move is the board before it; the second the board after the clear.
    const char stopped = KilledMove(folder, placetest::Conditions::kSavesKey, 2, 0);
    ASSERT_NE(stopped, 'n') << "the move never saved its board";
    const Found found = NextStart(folder);
    // The default balance is 100; the move pays 12.
    const bool none = found.coin == 100 && found.boardSaves == 1 && found.exp == 0;
    const bool whole = found.coin == 112 && found.boardSaves == 2 && found.exp == 4;
    EXPECT_TRUE(none || whole) << "coin " << found.coin << ", board saves " << found.boardSaves << ", exp "
                               << found.exp;
}

// The first chest of the classic bar (no chest record saved yet): killed at either write of the
// chest record, the next start pays the chest once when its experience was saved, and nothing
// when it was not (the move is then played again).
TEST(MoveKill, TheFirstChestIsPaidOnceWhereverTheGameIsKilled) {
    for (int nth : {1, 2}) {
        SCOPED_TRACE(nth);
        TempFolder folder;
        const char stopped = KilledMove(folder, ClassicExp::kChestSaveKey, nth, 34);
        ASSERT_NE(stopped, 'n') << "the chest record was written fewer than " << nth << " times";
        const Found found = NextStart(folder);
        if (found.exp >= 38) {
            EXPECT_EQ(found.chestsPaid, std::vector<int>{30});
        } else {
            EXPECT_EQ(found.exp, 34);
            EXPECT_TRUE(found.chestsPaid.empty());
        }
    }
}
