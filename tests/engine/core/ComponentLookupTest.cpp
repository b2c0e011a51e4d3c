#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Harness.h"

using namespace engine;

namespace {

// A small family: a base, two levels below it, and an interface that sits at a
// non-zero offset inside the component that implements it.
struct Shape : Behaviour {
    virtual std::string Kind() const { return "shape"; }
};
struct Box : Shape {
    std::string Kind() const override { return "box"; }
};
struct GlassBox : Box {
    std::string Kind() const override { return "glass"; }
};
struct Other : Behaviour {};

struct IClickable {
    virtual ~IClickable() = default;
    virtual int Clicks() const = 0;
};
// The interface comes after a data member-carrying base, so its part is not at the start.
struct Counter {
    virtual ~Counter() = default;
    long long counted = 7;
};
struct ClickBox : Box, Counter, IClickable {
    int Clicks() const override { return 42; }
};

class ComponentLookupTest : public ::testing::Test {
protected:
    Harness harness;
};

TEST_F(ComponentLookupTest, LookupsByBaseClassAndInterfaceFindDerivedComponents) {
    auto& go = GameObject::Create("Thing");
    go.AddComponent<Other>();
    auto& glass = go.AddComponent<GlassBox>();
    auto& click = go.AddComponent<ClickBox>();

    EXPECT_EQ(go.GetComponent<GlassBox>(), &glass);
    EXPECT_EQ(go.GetComponent<Box>(), &glass);
    EXPECT_EQ(go.GetComponent<Shape>(), &glass);
    EXPECT_EQ(go.GetComponent<ClickBox>(), &click);
    EXPECT_EQ(go.GetComponent<Transform>(), &go.transform());
    // The transform comes first, so it is the first Component and the first Behaviour is Other.
    EXPECT_EQ(go.GetComponent<Component>(), &go.transform());
    EXPECT_NE(dynamic_cast<Other*>(go.GetComponent<Behaviour>()), nullptr);

    // The same questions a second time come from the learnt tables and must agree.
    for (int round = 0; round < 2; ++round) {
        std::vector<Box*> boxes = go.GetComponents<Box>();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0]->Kind(), "glass");
        EXPECT_EQ(boxes[1]->Kind(), "box");
        IClickable* clickable = go.GetComponent<IClickable>();
        ASSERT_NE(clickable, nullptr);
        EXPECT_EQ(clickable,
                  static_cast<IClickable*>(&click));  // the interface's own part, not the object's start
        EXPECT_EQ(clickable->Clicks(), 42);
        EXPECT_EQ(go.GetComponent<Counter>()->counted, 7);
        EXPECT_EQ(go.GetComponents<Other>().size(), 1u);
        EXPECT_EQ(go.GetComponents<Shape>().size(), 2u);
    }
}

TEST_F(ComponentLookupTest, ChildAndParentSearchesMatchByType) {
    auto& root = GameObject::Create("Root");
    auto& mid = GameObject::Create("Mid", &root.transform());
    auto& leaf = GameObject::Create("Leaf", &mid.transform());
    auto& box = mid.AddComponent<Box>();
    auto& click = leaf.AddComponent<ClickBox>();

    EXPECT_EQ(root.GetComponentInChildren<Shape>(), &box);
    EXPECT_EQ(root.GetComponentInChildren<IClickable>(), static_cast<IClickable*>(&click));
    EXPECT_EQ(leaf.GetComponentInParent<Box>(), &click);  // its own object first
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Box>().size(), 2u);
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Shape>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Shape>(true), &box);
}

// A search by type keeps its answer only while nothing it could see has changed.
TEST_F(ComponentLookupTest, FindObjectsOfTypeFollowsEveryChangeOfTheTree) {
    EXPECT_EQ(FindObjectOfType<Box>(), nullptr);

    auto& a = GameObject::Create("A");
    auto& boxA = a.AddComponent<Box>();
    EXPECT_EQ(FindObjectOfType<Box>(), &boxA);  // a new component

    auto& b = GameObject::Create("B");
    auto& glassB = b.AddComponent<GlassBox>();
    EXPECT_EQ(FindObjectsOfType<Box>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<GlassBox>().size(), 1u);

    a.SetActive(false);  // deactivated
    EXPECT_EQ(FindObjectOfType<Box>(), &glassB);
    EXPECT_EQ(FindObjectOfType<Box>(true), &boxA);
    a.SetActive(true);
    EXPECT_EQ(FindObjectOfType<Box>(), &boxA);

    auto& parent = GameObject::Create("Parent");
    b.transform().SetParent(&parent.transform());
    parent.SetActive(false);  // deactivated through its parent
    EXPECT_EQ(FindObjectsOfType<GlassBox>().size(), 0u);
    parent.SetActive(true);

    Destroy(boxA);  // reads as alive until the frame ends
    EXPECT_EQ(FindObjectOfType<Box>(), &boxA);
    harness.Step();
    EXPECT_EQ(FindObjectOfType<Box>(), &glassB);

    Destroy(b);
    harness.Step();
    EXPECT_EQ(FindObjectOfType<Box>(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Shape>(true).empty());
}

// Creation order is the objects' order, then each object's components in the order they came,
// whatever their concrete types.
TEST_F(ComponentLookupTest, FindObjectsOfTypeAnswersInCreationOrderAcrossTypes) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    auto& c = GameObject::Create("C");
    auto& glassC = c.AddComponent<GlassBox>();
    auto& boxB = b.AddComponent<Box>();
    auto& clickA = a.AddComponent<ClickBox>();
    auto& glassA = a.AddComponent<GlassBox>();
    auto& boxC = c.AddComponent<Box>();
    std::vector<Box*> expected = {&clickA, &glassA, &boxB, &glassC, &boxC};
    EXPECT_EQ(FindObjectsOfType<Box>(), expected);
    std::vector<Shape*> shapes = FindObjectsOfType<Shape>();
    EXPECT_EQ(std::vector<Shape*>(shapes.begin(), shapes.end()),
              (std::vector<Shape*>{&clickA, &glassA, &boxB, &glassC, &boxC}));
    EXPECT_EQ(FindObjectOfType<IClickable>(), static_cast<IClickable*>(&clickA));
    Destroy(glassA);
    harness.Step();
    expected = {&clickA, &boxB, &glassC, &boxC};
    EXPECT_EQ(FindObjectsOfType<Box>(), expected);
    EXPECT_EQ(FindObjectsOfType<GlassBox>(), (std::vector<GlassBox*>{&glassC}));
}

TEST_F(ComponentLookupTest, TypeNameIsTheConcreteTypesShortName) {
    auto& go = GameObject::Create("Thing");
    Shape& shape = go.AddComponent<GlassBox>();
    EXPECT_EQ(shape.TypeName(), "GlassBox");
    EXPECT_EQ(go.transform().TypeName(), "Transform");
}

// Every way of making a component records its concrete type, so no lookup falls back to RTTI.
TEST_F(ComponentLookupTest, EveryComponentKnowsItsConcreteType) {
    auto& plain = GameObject::Create("Plain");
    auto& box = plain.AddComponent<Box>();
    ASSERT_NE(plain.transform().componentType(), nullptr);
    EXPECT_EQ(plain.transform().componentType()->id(), TypeIdOf<Transform>());
    ASSERT_NE(box.componentType(), nullptr);
    EXPECT_EQ(box.componentType()->id(), TypeIdOf<Box>());
}

}  // namespace
