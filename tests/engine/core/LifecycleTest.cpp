#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using coretest::Journal;
using coretest::Probe;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the harness, whose shutdown still calls OnDisable/OnDestroy
    Harness harness;
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStartWithTheLoadedEventBetween) {
    SceneManager::RegisterScene("Main", [&](Scene&) {
        auto& a = GameObject::Create("A");
        a.AddComponent<Probe>(journal, "a");
        auto& b = GameObject::Create("B", &a.transform());
        b.AddComponent<Probe>(journal, "b");
        // Made inside the builder: its Awake must still wait for the whole scene.
        journal.Add("built");
    });
    SceneManager::sceneLoaded().Subscribe([&](const std::string& name) { journal.Add("loaded " + name); });

    ASSERT_TRUE(harness.LoadScene("Main"));
    harness.Step();

    std::vector<std::string> expected = {"built",      "a.Awake",     "a.OnEnable", "b.Awake",
                                         "b.OnEnable", "loaded Main", "a.Start",    "b.Start"};
    EXPECT_EQ(journal.lines, expected);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Main");
}

TEST_F(LifecycleTest, ObjectMadeInARunningSceneAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& go = GameObject::Create("Runtime");
    auto& probe = go.AddComponent<Probe>(journal, "p");
    probe.logUpdates = true;
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));

    harness.Step();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
    auto& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("Child", &parent.transform());
    auto& probe = child.AddComponent<Probe>(journal, "c");
    harness.Step();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    harness.Step();
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(journal.IndexOf("c.Start"), 2);
}

TEST_F(LifecycleTest, EnablingAndDeactivatingFireOnEnableAndOnDisableOnlyOnChanges) {
    auto& go = GameObject::Create("Obj");
    auto& probe = go.AddComponent<Probe>(journal, "p");
    harness.Step();
    journal.lines.clear();

    probe.SetEnabled(false);
    probe.SetEnabled(false);
    go.SetActive(false);     // already disabled: nothing more to say
    probe.SetEnabled(true);  // object inactive: no OnEnable yet
    go.SetActive(true);
    go.SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));

    int before = probe.updates;
    go.SetActive(false);
    harness.Step();
    EXPECT_EQ(probe.updates, before);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildTree) {
    auto& root = GameObject::Create("Root");
    root.AddComponent<Probe>(journal, "root");
    auto& child = GameObject::Create("Child", &root.transform());
    child.AddComponent<Probe>(journal, "child");
    Ref<GameObject> rootRef(root), childRef(child);
    harness.Step();
    journal.lines.clear();

    Destroy(root);
    EXPECT_NE(rootRef, nullptr) << "still alive until the end of the frame";
    harness.Step();
    EXPECT_EQ(rootRef, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnDestroy",
                                                       "child.OnDestroy"}));
    EXPECT_EQ(harness.engine().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAChildLeavesTheParentAndUnlinksIt) {
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root.transform());
    auto& probe = child.AddComponent<Probe>(journal, "child");
    Ref<Probe> probeRef(probe);
    Destroy(child);
    harness.Step();
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(probeRef, nullptr);
    EXPECT_TRUE(root.IsAlive());
}

TEST_F(LifecycleTest, DontDestroyOnLoadObjectsSurviveSceneLoadsAndOthersGo) {
    Ref<GameObject> keeper, local;
    SceneManager::RegisterScene("One", [&](Scene&) {
        auto& k = GameObject::Create("Keeper");
        k.AddComponent<Probe>(journal, "keeper");
        GameObject::Create("KeeperChild", &k.transform());
        DontDestroyOnLoad(k);
        keeper = k;
        local = GameObject::Create("Local");
    });
    SceneManager::RegisterScene("Two", [&](Scene&) { GameObject::Create("Other"); });

    harness.LoadScene("One");
    ASSERT_TRUE(keeper && local);
    EXPECT_EQ(keeper->scene(), &SceneManager::DontDestroyOnLoadScene());
    harness.LoadScene("Two");
    EXPECT_TRUE(keeper);
    EXPECT_NE(keeper->Find("KeeperChild"), nullptr);
    EXPECT_EQ(local, nullptr);
    EXPECT_EQ(journal.Count("keeper.OnDestroy"), 0);
    EXPECT_EQ(journal.Count("keeper.Awake"), 1);
    EXPECT_NE(GameObject::FindWithName("Other"), nullptr);
    EXPECT_EQ(GameObject::FindWithName("Local"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndNothingChanges) {
    SceneManager::RegisterScene("Main", [](Scene&) { GameObject::Create("M"); });
    harness.LoadScene("Main");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    harness.Step();
    EXPECT_TRUE(
        log.Contains("Scene 'Nope' couldn't be loaded because it has not been registered", LogLevel::Error));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Main");
    EXPECT_NE(GameObject::FindWithName("M"), nullptr);
}

TEST_F(LifecycleTest, LastLoadRequestOfAFrameWins) {
    SceneManager::RegisterScene("A", [](Scene&) {});
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B");
    harness.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

class Thrower : public Behaviour {
public:
    explicit Thrower(Journal& j) : journal(j) {}
    void Awake() override { throw std::runtime_error("awake broke"); }
    void Update() override {
        journal.Add("thrower.Update");
        throw std::runtime_error("update broke");
    }
    Journal& journal;
};

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedWithTypeAndCallbackAndTheFrameGoesOn) {
    LogCapture log;
    auto& go = GameObject::Create("Bad");
    go.AddComponent<Thrower>(journal);
    auto& probe = GameObject::Create("Good").AddComponent<Probe>(journal, "good");
    harness.Step();
    harness.Step();
    EXPECT_TRUE(log.Contains("Thrower.Awake failed on 'Bad': awake broke", LogLevel::Error));
    EXPECT_EQ(log.Count("Thrower.Update failed on 'Bad': update broke", LogLevel::Error), 2);
    EXPECT_EQ(probe.updates, 2);
}

TEST_F(LifecycleTest, GetComponentFamilyHonoursInactiveObjects) {
    auto& root = GameObject::Create("Root");
    auto& mid = GameObject::Create("Mid", &root.transform());
    auto& leaf = GameObject::Create("Leaf", &mid.transform());
    auto& p = leaf.AddComponent<Probe>(journal, "leaf");
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &p);
    EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.transform());
    EXPECT_EQ(p.GetComponentInParent<Probe>(), &p);
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &p);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(root.Find("Mid/Leaf"), &leaf);
    EXPECT_EQ(root.Find("Leaf"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), &p);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsOnly) {
    struct PauseProbe : Behaviour {
        std::vector<bool> pauses;
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
    };
    auto& on = GameObject::Create("On").AddComponent<PauseProbe>();
    auto& off = GameObject::Create("Off").AddComponent<PauseProbe>();
    off.SetEnabled(false);
    harness.engine().SetApplicationPaused(true);
    harness.engine().SetApplicationPaused(false);
    EXPECT_EQ(on.pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off.pauses.empty());
}

}  // namespace

namespace {

// The shape of a singleton base: the first instance keeps the slot, a later
// duplicate destroys its own object from Awake.
struct Single : Behaviour {
    static inline Ref<Single> slot;
    static inline int inits = 0;
    static inline int starts = 0;
    bool survive = false;
    void Awake() override {
        if (slot != nullptr) {
            Destroy(gameObject());
            return;
        }
        slot = this;
        if (survive) DontDestroyOnLoad(gameObject());
        ++inits;
    }
    void Start() override { ++starts; }
};

TEST(SingletonShapeTest, DuplicateFromAReloadedSceneIsDestroyedBeforeItsStart) {
    Single::slot.Reset();
    Single::inits = Single::starts = 0;
    Harness harness;
    SceneManager::RegisterScene("S", [](Scene&) {
        auto& go = GameObject::Create("Single");
        go.AddComponent<Single>().survive = true;
        GameObject::Create("Extra", &go.transform());
    });
    harness.LoadScene("S");
    Single* first = Single::slot.Get();
    ASSERT_NE(first, nullptr);
    harness.LoadScene("S");
    harness.Step();
    EXPECT_EQ(Single::slot.Get(), first);
    EXPECT_EQ(Single::inits, 1);
    EXPECT_EQ(Single::starts, 1);
    EXPECT_EQ(FindObjectsOfType<Single>().size(), 1u);
    EXPECT_EQ(harness.engine().objectCount(), 2u) << "the duplicate went with its child";
    Single::slot.Reset();
}

}  // namespace

namespace {

class LifecycleEdgeTest : public ::testing::Test {
protected:
    Journal journal;
    Harness harness;
};

TEST_F(LifecycleEdgeTest, DestroyingOneComponentLeavesTheObjectAndItsOtherComponents) {
    auto& go = GameObject::Create("Obj");
    auto& doomed = go.AddComponent<Probe>(journal, "doomed");
    auto& kept = go.AddComponent<Probe>(journal, "kept");
    Ref<Probe> doomedRef(doomed);
    harness.Step();
    journal.lines.clear();
    Destroy(doomed);
    harness.Step();
    EXPECT_EQ(doomedRef, nullptr);
    EXPECT_EQ(go.GetComponent<Probe>(), &kept);
    EXPECT_EQ(journal.IndexOf("doomed.OnDisable"), 0);
    EXPECT_EQ(journal.IndexOf("doomed.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("kept.OnDisable"), 0);
    EXPECT_EQ(kept.updates, 2);

    LogCapture log;
    Destroy(go.transform());
    harness.Step();
    EXPECT_TRUE(go.IsAlive());
    EXPECT_TRUE(log.Contains("Cannot destroy the Transform", LogLevel::Error));
}

TEST_F(LifecycleEdgeTest, AThrowingSceneBuilderIsLoggedAndWhatItBuiltStillRuns) {
    SceneManager::RegisterScene("Broken", [&](Scene&) {
        GameObject::Create("Made").AddComponent<Probe>(journal, "made");
        throw std::runtime_error("layout missing");
    });
    bool loaded = false;
    SceneManager::sceneLoaded().Subscribe([&](const std::string&) { loaded = true; });
    LogCapture log;
    harness.LoadScene("Broken");
    harness.Step();
    EXPECT_TRUE(log.Contains("Scene 'Broken' failed to build: layout missing", LogLevel::Error));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Broken");
    EXPECT_EQ(journal.Count("made.Start"), 1);
}

TEST_F(LifecycleEdgeTest, TimeScaleRefusesNegativeAndNonFiniteValues) {
    LogCapture log;
    for (float bad :
         {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(1.f);
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::timeScale(), 0.f) << bad;
    }
    EXPECT_EQ(log.Count("Time scale", LogLevel::Error), 3);
    Time::SetTimeScale(1.f);
    float before = Time::time();
    harness.Step(-5.f);
    EXPECT_EQ(Time::time(), before) << "a negative frame time counts as zero";
}

}  // namespace
