// The frame's update passes call every component type that has an Update or a
// LateUpdate of its own, wherever in its bases it was written, in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Harness.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

struct Ticking : Behaviour {
    std::string id;
    void Update() override { g_calls->push_back(id + ".Update"); }
};
struct TickingChild : Ticking {};  // inherits its Update
struct LateOnly : Behaviour {
    std::string id;
    void LateUpdate() override { g_calls->push_back(id + ".LateUpdate"); }
};
struct Overloaded : Behaviour {
    std::string id;
    void Update() override { g_calls->push_back(id + ".Update"); }
    void Update(int) {}  // an overload hides which Update a pointer would name
};
struct Silent : Behaviour {};

struct UpdatePassTest : ::testing::Test {
    std::vector<std::string> calls;
    Harness harness;
    UpdatePassTest() { g_calls = &calls; }
    ~UpdatePassTest() override { g_calls = nullptr; }
};

template <class T>
T& Make(const std::string& id) {
    T& c = GameObject::Create(id).AddComponent<T>();
    c.id = id;
    return c;
}

TEST_F(UpdatePassTest, EveryOwnUpdateAndLateUpdateRunsInCreationOrder) {
    Make<Ticking>("a");
    Make<LateOnly>("b");
    GameObject::Create("quiet").AddComponent<Silent>();
    Make<TickingChild>("c");
    Make<Overloaded>("d");
    harness.Step();  // Starts
    calls.clear();
    harness.Step();
    std::vector<std::string> expected = {"a.Update", "c.Update", "d.Update", "b.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(UpdatePassTest, UpdatesKeepTheirOrderThroughManyDestroys) {
    std::vector<Ticking*> kept;
    for (int i = 0; i < 5; ++i) kept.push_back(&Make<Ticking>("k" + std::to_string(i)));
    // Frames that each destroy a few objects leave holes in the engine's lists.
    for (int frame = 0; frame < 40; ++frame) {
        for (int j = 0; j < 3; ++j) Destroy(Make<Ticking>("t").gameObject());
        harness.Step();
    }
    Make<Ticking>("last");
    harness.Step();
    calls.clear();
    harness.Step();
    std::vector<std::string> expected = {"k0.Update", "k1.Update", "k2.Update",
                                         "k3.Update", "k4.Update", "last.Update"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(harness.engine().objectCount(), 6u);
}

}  // namespace
