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
#include "game/tools/ToolPanels.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneScreenshot.h"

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
        // Each editor is a launch of its own: no switch stored by an earlier one decides its log.
        engine::PlayerPrefs::DeleteKey(tools::DebugUnlockSettings{}.key);
        Kel::UnitTest::ReleaseCheatTool::ForgetLaunchForTests();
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
        engine::Log::SetDebugEnabled(true);  // the unlock decides the log of its launch; tests log on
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
    EXPECT_EQ(testutil::CompareWithReference("tools_painted", 1080, 1920), "");
    // Cleared and loaded back from its file.
    e.Tap(*engine::GameObject::FindWithName("Clear")->GetComponent<engine::Button>());
    EXPECT_FALSE(gem.lstBlockFill[3]->gameObject().activeSelf());
    e.Tap(*engine::GameObject::FindWithName("Load")->GetComponent<engine::Button>());
    EXPECT_TRUE(gem.lstBlockFill[3]->gameObject().activeSelf());
    EXPECT_EQ(e.tool->txtStatus->text, "Loaded level 3");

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
    // No switch was stored: this launch has no debug log and no developer buttons.
    auto* dev = engine::FindObjectOfType<Kel::UnitTest::GlobalCanvas>();
    ASSERT_NE(dev, nullptr);
    EXPECT_FALSE(dev->testBtn->activeSelf());
    EXPECT_FALSE(dev->remoteValueBtn->activeSelf());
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

// The side panels, typed into as a developer would: a goal below the painted gems is raised, the
// random fill's budget refuses what it does not have, a fixed piece joins the list, and all of it
// is in the saved layout; loading a layout shows it again.
TEST(ToolsScene, PanelsEditTheLayoutAndALoadShowsIt) {
    Editor e;
    ASSERT_NE(e.tool, nullptr);
    auto tap = [&e](const char* name) {
        engine::GameObject* go = engine::GameObject::FindWithName(name);
        ASSERT_NE(go, nullptr) << name;
        e.Tap(go->transform());
    };
    auto type = [&tap](const char* field, const std::string& text) {
        tap(field);
        auto* input = engine::GameObject::FindWithName(field)->GetComponent<engine::InputField>();
        while (!input->text().empty()) engine::InputField::Backspace();
        engine::InputField::TypeText(text);
        tap("Title");  // pressing elsewhere ends the edit
    };
    auto shown = [](const char* field) {
        return engine::GameObject::FindWithName(field)->GetComponent<engine::InputField>()->text();
    };
    e.TapBrush(2);
    for (int c : {30, 31, 32}) e.TapCell(c);
    tap("GoalsTab");
    EXPECT_EQ(shown("Goal 0"), "3");
    type("Goal 0", "1");
    EXPECT_EQ(shown("Goal 0"), "3");
    type("Goal 0", "8");
    EXPECT_EQ(e.tool->Editor().GemGoals()[0].value, 8);

    tap("RandomTab");
    type("Random 0", "60");
    type("Random 1", "60");
    EXPECT_EQ(shown("Random 1"), "40");
    EXPECT_EQ(e.tool->gemRand->txtRemain->text, "Left: 0");
    type("Random 1", "50");  // no budget left: refused
    EXPECT_EQ(shown("Random 1"), "40");

    tap("PiecesTab");
    tap("AddShape");
    ASSERT_EQ(e.tool->lstHardSpawnItem.size(), 1u);
    const HardSpawnShape piece = e.tool->Editor().lstHardSpawn.at(0);
    EXPECT_EQ(e.tool->lstHardSpawnItem[0]->txtShapeGroupId->text,
              "Group Id: " + std::to_string(piece.shapeGroupId));
    tap("Save");
    const BoardDataModel saved = *e.tool->Editor().BoardData();
    EXPECT_EQ(saved.lstGemCondition.at(0).value, 8);
    EXPECT_EQ(saved.lstHardSpawn, std::vector<HardSpawnShape>{piece});

    tap("Clear");
    tap("DeleteShape");
    EXPECT_TRUE(e.tool->lstHardSpawnItem.empty());
    EXPECT_FALSE(e.tool->Editor().Cells()[30].data.isFill);
    e.tool->LoadBoard(saved);
    e.h.Step();
    EXPECT_TRUE(e.tool->lstBlockOnBoard[31]->lstBlockFill[2]->gameObject().activeSelf());
    EXPECT_EQ(e.tool->lstHardSpawnItem.size(), 1u);
    tap("GoalsTab");
    EXPECT_EQ(shown("Goal 0"), "8");
}

// A level that asks for one colour only: the goal fields stay by colour after the load, and a gem
// painted then raises its own colour's field.
TEST(ToolsScene, AfterALoadAPaintedGemRaisesItsOwnColoursGoal) {
    Editor e;
    ASSERT_NE(e.tool, nullptr);
    auto tap = [&e](const char* name) {
        engine::GameObject* go = engine::GameObject::FindWithName(name);
        ASSERT_NE(go, nullptr) << name;
        e.Tap(go->transform());
    };
    auto shown = [](const std::string& field) {
        return engine::GameObject::FindWithName(field)->GetComponent<engine::InputField>()->text();
    };
    BoardDataModel layout = BoardDataModel::Empty();
    layout.isGem = true;
    layout.lstGemCondition = {{3, 5, false}};
    e.tool->LoadBoard(layout);
    e.h.Step();
    e.TapBrush(tools::kFirstGemBrush + 0);
    e.TapCell(44);
    tap("GoalsTab");
    e.h.Step();
    EXPECT_EQ(shown("Goal 0"), "1");
    EXPECT_EQ(shown("Goal 3"), "5");
    testutil::SaveShot("tools_goals_after_load");
}
