#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using coretest::Journal;

namespace {

struct Sound : Behaviour {};
struct Board : Behaviour {};
struct Plain {
    int value = 3;
};

// Records what it was given, and whether that came before its Awake.
struct Consumer : Behaviour {
    Sound* sound = nullptr;
    Board* board = nullptr;
    bool injectedBeforeAwake = false;
    bool awake = false;
    void Inject(DiContainer& c) override {
        sound = c.Resolve<Sound>();
        board = c.TryResolve<Board>();
        injectedBeforeAwake = !awake;
    }
    void Awake() override { awake = true; }
};

struct Cell : Behaviour {
    Board* board = nullptr;
    bool boardKnownInAwake = false;
    void Inject(DiContainer& c) override { board = c.Resolve<Board>(); }
    void Awake() override { boardKnownInAwake = board != nullptr; }
};

struct ProjectInstaller : Installer {
    Ref<GameObject> soundObject;
    void InstallBindings(DiContainer& c) override { c.BindComponentOn<Sound>(soundObject.Get()); }
};

struct GameInstaller : Installer {
    Ref<GameObject> boardObject;
    void InstallBindings(DiContainer& c) override {
        c.BindComponentOn<Board>(boardObject.Get());
        c.BindFactory<Cell>([](Transform* parent) -> GameObject& {
            auto& go = GameObject::Create("Cell", parent);
            go.AddComponent<Cell>();
            return go;
        });
    }
};

class InjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterProjectContext([this](Scene&) {
            auto& sound = GameObject::Create("Sound");
            sound.AddComponent<Sound>();
            auto& ctx = GameObject::Create("ProjectContext");
            ctx.AddComponent<ProjectInstaller>().soundObject = sound;
            projectBuilds++;
        });
        SceneManager::RegisterScene("Main", [this](Scene&) {
            mainConsumer = GameObject::Create("Consumer").AddComponent<Consumer>();
        });
        SceneManager::RegisterScene("GamePlay", [this](Scene&) {
            // The consumer is made before the installer: bindings still come first.
            gameConsumer = GameObject::Create("Consumer").AddComponent<Consumer>();
            auto& board = GameObject::Create("Board");
            board.AddComponent<Board>();
            GameObject::Create("SceneContext").AddComponent<GameInstaller>().boardObject = board;
        });
    }
    Journal journal;
    Harness harness;
    int projectBuilds = 0;
    Ref<Consumer> mainConsumer, gameConsumer;
};

TEST_F(InjectionTest, SceneContextSeesProjectBindingsAndKeepsItsOwn) {
    harness.LoadScene("Main");
    ASSERT_TRUE(mainConsumer);
    Sound* projectSound = mainConsumer->sound;
    ASSERT_NE(projectSound, nullptr);
    EXPECT_TRUE(mainConsumer->injectedBeforeAwake);
    EXPECT_EQ(mainConsumer->board, nullptr) << "Main binds no board";

    harness.LoadScene("GamePlay");
    ASSERT_TRUE(gameConsumer);
    EXPECT_EQ(gameConsumer->sound, projectSound) << "the same project instance after a scene change";
    EXPECT_EQ(gameConsumer->board, FindObjectOfType<Board>());
    EXPECT_TRUE(gameConsumer->injectedBeforeAwake);
    EXPECT_EQ(projectBuilds, 1);

    harness.LoadScene("Main");
    EXPECT_EQ(harness.engine().sceneContext().TryResolve<Board>(), nullptr)
        << "scene bindings end with the scene";
}

TEST_F(InjectionTest, FactoryMakesADistinctInjectedObjectOnEachCreate) {
    harness.LoadScene("GamePlay");
    auto* factory = harness.engine().sceneContext().ResolveFactory<Cell>();
    ASSERT_NE(factory, nullptr);
    auto& grid = GameObject::Create("Grid");
    Cell* a = factory->Create(&grid.transform());
    Cell* b = factory->Create(&grid.transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->boardKnownInAwake) << "factory objects are injected before their Awake";
    EXPECT_EQ(b->board, FindObjectOfType<Board>());
    EXPECT_EQ(grid.transform().childCount(), 2);
}

TEST_F(InjectionTest, MissingAndDestroyedBindingsResolveToNullWithAnError) {
    harness.LoadScene("GamePlay");
    DiContainer& scene = harness.engine().sceneContext();
    LogCapture log;
    EXPECT_EQ(scene.Resolve<Plain>(), nullptr);
    EXPECT_TRUE(log.Contains("nothing bound for Plain", LogLevel::Error));

    Plain plain;
    scene.BindInstance(&plain);
    EXPECT_EQ(scene.Resolve<Plain>(), &plain);

    Destroy(FindObjectOfType<Board>()->gameObject());
    harness.Step();
    EXPECT_EQ(scene.Resolve<Board>(), nullptr);
    EXPECT_TRUE(log.Contains("the bound Board has been destroyed", LogLevel::Error));
}

TEST_F(InjectionTest, ASceneBindingHidesTheProjectOne) {
    harness.LoadScene("Main");
    auto& local = GameObject::Create("LocalSound").AddComponent<Sound>();
    DiContainer& scene = harness.engine().sceneContext();
    Sound* project = harness.engine().projectContext().Resolve<Sound>();
    scene.BindInstance(&local);
    EXPECT_EQ(scene.Resolve<Sound>(), &local);
    EXPECT_EQ(harness.engine().projectContext().Resolve<Sound>(), project);
}

}  // namespace
