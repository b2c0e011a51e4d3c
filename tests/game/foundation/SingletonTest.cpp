/*
 * Checks that a controller type has at most one live instance, through scene loads on a harness.
 * Scenes are registered as builder functions that create fresh controllers on each load, so
 * loading a second scene produces the duplicates that the singleton bases must remove. What
 * survives is read back through Instance(), hook counters and the objects left in the scenes. The
 * counters are static and outlive a test, so tests that compare them set them to 0 first. The last
 * test runs the real data controller over the harness store.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/foundation/DBController.h"
#include "game/foundation/Singleton.h"

using engine::GameObject;
using engine::Harness;
using engine::Scene;
using engine::SceneManager;

namespace {

// An ordinary neighbour on the controller's object. It shows whether a duplicate takes its whole
// object along, and whether the survivor is woken a second time.
struct Counter : engine::Behaviour {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// The hook count is static because it has to add up over all copies: a member would disappear with
// the duplicate it was meant to catch.
struct GameCtl : Utils::Singleton<GameCtl> {
    static inline int hooks = 0;
    void InitSingleton() override { ++hooks; }
};
struct OtherCtl : Utils::Singleton<OtherCtl> {};
// The same probe over the other base, whose survival switch is spelled dontDestroyOnLoad instead
// of dontDestroyOverload.
struct KelCtl : Kel::Utils::Singleton<KelCtl> {
    static inline int hooks = 0;
    void InitSingleton() override { ++hooks; }
};

// A scene holding one copy of each controller; `survive` sets the switches.
void BuildControllers(bool survive) {
    auto& g = GameObject::Create("GameCtl");
    // The switch is set after AddComponent has returned, so the base has to read it later than
    // that.
    g.AddComponent<GameCtl>().dontDestroyOverload = survive;
    g.AddComponent<Counter>();
    auto& k = GameObject::Create("KelCtl");
    k.AddComponent<KelCtl>().dontDestroyOnLoad = survive;
    GameObject::Create("OtherCtl").AddComponent<OtherCtl>();
    // This one survives whatever `survive` says.
    GameObject::Create("Persist").AddComponent<Kel::Utils::PersistGameobject>().dontDestroyOnLoad = true;
}

}  // namespace

TEST(Singleton, SurvivingControllerDestroysLaterCopiesWithTheirObjects) {
    GameCtl::hooks = KelCtl::hooks = 0;
    Harness harness;
    SceneManager::RegisterScene("Main", [](Scene&) { BuildControllers(true); });
    SceneManager::RegisterScene("GamePlay", [](Scene&) { BuildControllers(true); });
    ASSERT_TRUE(harness.LoadScene("Main"));
    engine::Ref<GameCtl> first = GameCtl::Instance();
    engine::Ref<KelCtl> firstKel = KelCtl::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstKel, nullptr);
    EXPECT_EQ(GameCtl::hooks, 1);
    EXPECT_EQ(KelCtl::hooks, 1);

    ASSERT_TRUE(harness.LoadScene("GamePlay"));
    // One more frame runs before the counting, so that removals left to the end of a frame are
    // done by then.
    harness.Step();
    EXPECT_EQ(GameCtl::Instance(), first);
    EXPECT_EQ(KelCtl::Instance(), firstKel);
    EXPECT_EQ(GameCtl::hooks, 1) << "a duplicate's hook must not run";
    EXPECT_EQ(KelCtl::hooks, 1);
    EXPECT_EQ(first->gameObject().scene(), &SceneManager::DontDestroyOnLoadScene());
    // Each copy's whole object went, the other component with it.
    for (const char* name : {"GameCtl", "KelCtl", "Persist"}) {
        int count = 0;
        // Both scenes are searched, since the survivor sits in the persistent scene while a
        // leftover copy would sit in the active one. The comparison adds 1 for each root object of
        // that name.
        for (Scene* scene : {SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
            for (GameObject* root : scene->GetRootGameObjects()) count += root->name() == name;
        EXPECT_EQ(count, 1) << name;
    }
    EXPECT_EQ(GameObject::FindWithName("GameCtl"), &first->gameObject());
    // A count of 1 means the surviving object was carried over, not woken or built anew.
    EXPECT_EQ(first->gameObject().GetComponent<Counter>()->awakes, 1);
}

TEST(Singleton, ControllerWithoutTheSwitchRegistersAgainAfterAReload) {
    GameCtl::hooks = 0;
    Harness harness;
    SceneManager::RegisterScene("Main", [](Scene&) { BuildControllers(false); });
    SceneManager::RegisterScene("Other", [](Scene&) {});
    ASSERT_TRUE(harness.LoadScene("Main"));
    engine::Ref<GameCtl> first = GameCtl::Instance();
    ASSERT_TRUE(harness.LoadScene("Other"));
    EXPECT_EQ(GameCtl::Instance(), nullptr) << "the slot reads as none once its object is gone";
    // The ref held by the test compares equal to null once its object is destroyed, so holding it
    // does not keep the controller alive.
    EXPECT_EQ(first, nullptr);
    ASSERT_TRUE(harness.LoadScene("Main"));
    EXPECT_NE(GameCtl::Instance(), nullptr);
    EXPECT_NE(GameCtl::Instance(), first);
    // One hook run for each load of Main, two in all: the second copy found the slot free and was
    // no duplicate.
    EXPECT_EQ(GameCtl::hooks, 2);
}

// If two types shared a slot, the later one would be taken for a duplicate and destroyed with its
// object. K and P share the Kel base but differ in type; A and K differ in base as well.
TEST(Singleton, EachTypeAndEachBaseKeepsItsOwnSlot) {
    Harness harness;
    SceneManager::RegisterScene("Main", [](Scene&) {
        GameObject::Create("A").AddComponent<GameCtl>();
        GameObject::Create("B").AddComponent<OtherCtl>();
        GameObject::Create("K").AddComponent<KelCtl>();
        GameObject::Create("P").AddComponent<Kel::Utils::PersistGameobject>();
    });
    ASSERT_TRUE(harness.LoadScene("Main"));
    harness.Step();
    // Nothing was taken for a duplicate: every object is still there.
    for (const char* name : {"A", "B", "K", "P"}) EXPECT_NE(GameObject::FindWithName(name), nullptr) << name;
    EXPECT_EQ(&GameCtl::Instance()->gameObject(), GameObject::FindWithName("A"));
    EXPECT_EQ(&OtherCtl::Instance()->gameObject(), GameObject::FindWithName("B"));
    EXPECT_EQ(&KelCtl::Instance()->gameObject(), GameObject::FindWithName("K"));
    EXPECT_EQ(&Kel::Utils::PersistGameobject::Instance()->gameObject(), GameObject::FindWithName("P"));
}

TEST(Singleton, DataControllerStartsOverTheInstalledStore) {
    Harness harness;
    // The coins are saved before the scene is loaded, because the controller picks up its values
    // when it starts.
    harness.store().SetInt("COIN", 321);
    SceneManager::RegisterScene("Main", [](Scene&) {
        GameObject::Create("DB").AddComponent<DBController>().dontDestroyOverload = true;
    });
    // This copy leaves the switch unset, yet it is still the one to go, because the surviving
    // controller already holds the slot.
    SceneManager::RegisterScene("GamePlay",
                                [](Scene&) { GameObject::Create("DB").AddComponent<DBController>(); });
    ASSERT_TRUE(harness.LoadScene("Main"));
    ASSERT_NE(DBController::Instance(), nullptr);
    EXPECT_EQ(DBController::Instance()->COIN, 321);
    // The test never saved this key, so the 1 was written by the controller as it started.
    EXPECT_EQ(harness.store().GetInt("ROTATE_STOCK"), 1);
    // 321 + 9 = 330 has to show both in memory and in the store after the next load.
    DBController::Instance()->COIN += 9;
    ASSERT_TRUE(harness.LoadScene("GamePlay"));
    // The surviving copy keeps its memory; the scene's copy did not start up again over it.
    EXPECT_EQ(DBController::Instance()->COIN, 330);
    EXPECT_EQ(harness.store().GetInt("COIN"), 330);
}
