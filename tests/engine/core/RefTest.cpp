/*
 * Checks what a Ref reports once its object is destroyed: it reads as null and throws on
 * dereference, yet keeps its identity, so it stays unequal to an empty Ref and still works as a
 * container key. Destroy takes effect during the harness step that follows it.
 */
#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

struct Marker : Behaviour {
    int value = 7;
};
struct Other : Behaviour {};

TEST(RefTest, DestroyedObjectReadsAsNoneAndDereferenceThrowsAndLogs) {
    Harness harness;
    auto& go = GameObject::Create("Target");
    Ref<Marker> marker(go.AddComponent<Marker>());
    Ref<GameObject> object(go);
    Destroy(go);
    harness.Step();

    EXPECT_TRUE(marker == nullptr);
    EXPECT_FALSE(marker);
    EXPECT_EQ(marker.Get(), nullptr);
    EXPECT_EQ(object.Get(), nullptr);
    LogCapture log;
    EXPECT_THROW((void)marker->value, DeadRefError);
    EXPECT_TRUE(log.Contains("Dereferenced a destroyed object 'Target' (Marker)", LogLevel::Error));
}

TEST(RefTest, EmptyRefThrowsTooAndIsDistinctFromADeadOne) {
    Harness harness;
    Ref<Marker> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_THROW((void)empty->value, DeadRefError);

    auto& go = GameObject::Create("X");
    Ref<Marker> dead(go.AddComponent<Marker>());
    Destroy(go);
    harness.Step();
    EXPECT_FALSE(dead.IsEmpty());
    // Both refs compare equal to nullptr but not to each other, so equality with nullptr can't be
    // chained.
    EXPECT_FALSE(dead == empty) << "equality is identity, not liveness";
}

TEST(RefTest, ConvertsCastsAndServesAsAKeyAfterDeath) {
    Harness harness;
    auto& go = GameObject::Create("X");
    Marker& m = go.AddComponent<Marker>();
    Ref<Marker> derived(m);
    Ref<Component> base = derived;
    Ref<Object> object = derived;
    EXPECT_TRUE(base == Ref<Component>(&m));
    EXPECT_EQ(base.Cast<Marker>().Get(), &m);
    EXPECT_TRUE(base.Cast<Other>().IsEmpty());
    EXPECT_EQ(object.Cast<Component>().Get(), &m);

    std::map<Ref<Marker>, int> ordered{{derived, 1}};
    std::unordered_set<Ref<Marker>> hashed{derived};
    Destroy(go);
    harness.Step();
    // Ordering and hash must not depend on liveness, or an entry could no longer be found once its
    // target died.
    EXPECT_EQ(ordered.count(derived), 1u);
    EXPECT_EQ(hashed.count(derived), 1u);
}

}  // namespace
