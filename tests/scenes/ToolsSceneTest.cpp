// The layout editor scene driven by a finger: a level painted, saved as a level file and played
// in the gameplay scene, and the hidden taps of the debug unlock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/Slot.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/tools/DeveloperAccess.h"
#include "game/tools/ToolGame.h"
#include "scenes/SceneRegistry.h"

namespace {
namespace fs = std::filesystem;

// The editor in a headless engine, over a copy of the assets so that a saved level file never
// touches the shipped ones.
struct Editor {
    fs::path assets;
    engine::Harness h{1080, 1920};
    engine::EventSystem& es = engine::EventSystem::current();
    ToolGame* tool = nullptr;

    Editor() {
        assets = fs::path(::testing::TempDir()) /
                 ("tools-assets-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(assets);
        fs::copy(TESSERA_ASSETS_DIR, assets, fs::copy_options::recursive);
        engine::Resources::SetRootForTests(assets);
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        scenes::RegisterAllScenes(h.engine());
        if (!h.LoadScene("tools")) return;
        h.RunFor(1.f);  // out of the black screen
        tool = engine::FindObjectOfType<ToolGame>();
    }
    ~Editor() {
        engine::Log::SetEnabled(true);  // the unlock decides the log of its launch; tests log on
        engine::Resources::SetRootForTests(std::nullopt);
        GameConst::Reset();
        GameState::Reset();
        std::error_code ec;
        fs::remove_all(assets, ec);
    }
    void Tap(const engine::Component& target) {
        const engine::Vector2 at =
            engine::Camera::main().WorldToScreenPoint(target.transform().position()).xy();
        es.PointerDown(at);
        h.Step();
        es.PointerUp(at);
        h.Step();
    }
    void TapCell(int i) { Tap(*tool->lstBlockOnBoard[static_cast<size_t>(i)]); }
    void TapBrush(int b) { Tap(*tool->blockFillTool->lstSelectItem[static_cast<size_t>(b)]); }
};

}  // namespace

TEST(ToolsScene, APaintedLevelIsSavedAsALevelFileAndPlayed) {
    Editor e;
    ASSERT_NE(e.tool, nullptr);
    e.TapBrush(1);
    for (int c = 0; c < 5; ++c) e.TapCell(c);
    e.TapBrush(3);  // orange gems with two layers
    e.Tap(*e.tool->blockFillTool->tog2Layer);
    EXPECT_TRUE(e.tool->Editor().Use2Layer());
    e.TapCell(22);
    e.TapCell(23);
    e.TapBrush(0);
    e.TapCell(4);
    // The cells show their brush and layer count.
    const BlockOnBoard& gem = *e.tool->lstBlockOnBoard[22];
    EXPECT_TRUE(gem.lstBlockFill[3]->gameObject().activeSelf());
    EXPECT_FALSE(gem.lstBlockFill[1]->gameObject().activeSelf());
    EXPECT_EQ(gem.txtGemGuard->text, "2");
    EXPECT_FALSE(e.tool->lstBlockOnBoard[4]->lstBlockFill[1]->gameObject().activeSelf());
    EXPECT_EQ(e.tool->Editor().GemGoals()[1].value, 2);

    e.Tap(*e.tool->ipfNumLevel);
    engine::InputField::TypeText("3");
    e.Tap(*engine::GameObject::FindWithName("Save")->GetComponent<engine::Button>());
    const fs::path file = e.assets / "Resources" / "Mode 0" / "3.json";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const BoardDataModel written = BoardDataModelFromJson(engine::Json::parse(text.str()));
    ASSERT_TRUE(e.tool->Editor().BoardData().has_value());
    EXPECT_EQ(written, *e.tool->Editor().BoardData());
    EXPECT_EQ(written.boardData[22], (DataOnBoard{true, 1, 2}));
    EXPECT_EQ(e.tool->txtStatus->text, "Saved as level 3");

    e.Tap(*engine::GameObject::FindWithName("Play")->GetComponent<engine::Button>());
    ASSERT_TRUE(e.h.RunUntil([] { return engine::SceneManager::GetActiveSceneName() == "GamePlay"; }, 3.f));
    e.h.RunFor(2.f);
    auto* board = engine::FindObjectOfType<BoardController>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(GameState::currentLevel, 3);
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(board->SlotAt(0, c)->IsFill()) << c;
    EXPECT_FALSE(board->SlotAt(0, 4)->IsFill());
    const Slot& played = *board->SlotAt(2, 2);
    EXPECT_TRUE(played.IsGem());
    EXPECT_EQ(played.GetGemType(), GemType::ORANGE);
    EXPECT_EQ(played.GemLayer(), 2);
}

TEST(ToolsScene, HiddenTapsShowTheCodeFieldAndTheCodeSetsTheSwitch) {
    Editor e;
    ASSERT_NE(e.tool, nullptr);
    auto cheat = Kel::UnitTest::ReleaseCheatTool::Instance();
    ASSERT_TRUE(cheat);
    ASSERT_TRUE(cheat->ipfCode);
    engine::GameObject* field = &cheat->ipfCode->gameObject();
    EXPECT_FALSE(field->activeSelf());
    const tools::DebugUnlockSettings& s = cheat->Unlock().Settings();
    for (size_t i = 0; i + 1 < s.sequence.size(); ++i)
        e.Tap(*engine::GameObject::FindWithName("Hidden " + std::to_string(s.sequence[i]))
                   ->GetComponent<engine::Button>());
    EXPECT_FALSE(field->activeSelf());
    e.Tap(*engine::GameObject::FindWithName("Hidden " + std::to_string(s.sequence.back()))
               ->GetComponent<engine::Button>());
    ASSERT_TRUE(field->activeSelf());
    e.Tap(*field->GetComponent<engine::InputField>());
    engine::InputField::TypeText(s.code);
    EXPECT_FALSE(field->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key), 1);
}
