/*
 * Checks 2D-style transforms: how a child's world position follows from its parents, what
 * reparenting preserves, sibling order, and the angle and matrix helpers. Positions are set
 * locally and read back in world space, or the reverse, and compared within kTol because rotation
 * introduces rounding.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

// Rotations are in degrees, and a positive angle turns x towards y: Rotate90 takes (1, 0) to (0,
// 1).
struct WorldCase {
    const char* name;
    Vector3 parentPos;
    float parentRot;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
};

class TransformWorldTest : public ::testing::TestWithParam<WorldCase> {
protected:
    Harness harness;
};

// The parent's scale applies first, then its rotation, then its position. In the All case the
// local point (1, 1, 2) scales to (2, 2, 2), turns by 180 degrees to (-2, -2, 2) and moves by (5,
// 0, 1) to (3, -2, 3).
TEST_P(TransformWorldTest, ChildWorldPositionComposesTheParent) {
    const WorldCase& c = GetParam();
    auto& parent = GameObject::Create("P");
    parent.transform().SetLocalPosition(c.parentPos);
    parent.transform().SetLocalRotation(c.parentRot);
    parent.transform().SetLocalScale(c.parentScale);
    auto& child = GameObject::Create("C", &parent.transform());
    child.transform().SetLocalPosition(c.childLocal);
    ExpectNear(child.transform().position(), c.expectedWorld);
    // And back: setting that world position reproduces the local one.
    child.transform().SetPosition(c.expectedWorld);
    ExpectNear(child.transform().localPosition(), c.childLocal);
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformWorldTest,
    ::testing::Values(WorldCase{"Translate", {10, 5, 0}, 0, {1, 1, 1}, {1, 2, 0}, {11, 7, 0}},
                      WorldCase{"Scale", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
                      WorldCase{"Rotate90", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      WorldCase{"All", {5, 0, 1}, 180, {2, 2, 1}, {1, 1, 2}, {3, -2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformTest, ReparentingKeepsWorldValuesOnlyWhenAsked) {
    Harness harness;
    auto& a = GameObject::Create("A");
    a.transform().SetLocalPosition({100, 0, 0});
    a.transform().SetLocalScale({2, 2, 1});
    a.transform().SetLocalRotation(30);
    auto& b = GameObject::Create("B");
    b.transform().SetLocalPosition({10, 20, 0});

    // Keeping world values means the local ones must absorb the new parent: to stay at rotation 0
    // and scale 1, B needs a local rotation of -30 and a local scale of 0.5 in x and y.
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {10, 20, 0});
    EXPECT_NEAR(b.transform().rotation(), 0.f, kTol);
    ExpectNear(b.transform().lossyScale(), {1, 1, 1});

    auto& c = GameObject::Create("C");
    c.transform().SetLocalPosition({10, 20, 0});
    // Here the local values stay and the world ones change: (10, 20) is doubled, turned by 30
    // degrees and shifted by 100, landing near (97.32, 44.64).
    c.transform().SetParent(&a.transform(), false);
    ExpectNear(c.transform().localPosition(), {10, 20, 0});
    ExpectNear(c.transform().position(), a.transform().TransformPoint({10, 20, 0}));
    EXPECT_NEAR(c.transform().rotation(), 30.f, kTol);
    ExpectNear(c.transform().lossyScale(), {2, 2, 1});
}

TEST(TransformTest, MovingAParentMovesCachedChildren) {
    Harness harness;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a.transform());
    auto& c = GameObject::Create("C", &b.transform());
    c.transform().SetLocalPosition({1, 0, 0});
    // Reading the position before the parents move gives a cached value the chance to go stale.
    // The later reads must then reflect changes one and two levels up: (1, 0) rises to (1, 5), and
    // turning B by 90 degrees puts C at (0, 6).
    ExpectNear(c.transform().position(), {1, 0, 0});
    a.transform().SetLocalPosition({0, 5, 0});
    ExpectNear(c.transform().position(), {1, 5, 0});
    b.transform().SetLocalRotation(90);
    ExpectNear(c.transform().position(), {0, 6, 0});
}

TEST(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Harness harness;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a.transform());
    LogCapture log;
    // Accepting this would close a loop in the parent chain, and a walk towards the root would
    // never end. The next call is the shortest such loop, an object under itself.
    a.transform().SetParent(&b.transform());
    a.transform().SetParent(&a.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_EQ(log.Count("", LogLevel::Error), 2);
}

TEST(TransformTest, SiblingOrderFindAndChildAccess) {
    Harness harness;
    auto& root = GameObject::Create("Root");
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n, &root.transform());
    Transform& r = root.transform();
    // The order goes from A, B, C to C, A, B, and then to C, B, A once A moves last.
    r.Find("C")->SetAsFirstSibling();
    r.Find("A")->SetSiblingIndex(99);  // clamps to the last place
    EXPECT_EQ(r.GetChild(0)->name(), "C");
    EXPECT_EQ(r.GetChild(1)->name(), "B");
    EXPECT_EQ(r.GetChild(2)->name(), "A");
    EXPECT_EQ(r.Find("B")->GetSiblingIndex(), 1);
    LogCapture log;
    EXPECT_EQ(r.GetChild(3), nullptr);
    EXPECT_TRUE(log.Contains("out of bounds", LogLevel::Error));

    // Moving to another parent re-homes the object and follows the new parent's activity.
    auto& other = GameObject::Create("Other");
    other.SetActive(false);
    r.Find("B")->SetParent(&other.transform());
    EXPECT_EQ(r.childCount(), 2);
    EXPECT_FALSE(other.Find("B")->activeInHierarchy());
}

TEST(MathTest, AngleHelpersTakeTheShortWay) {
    struct Case {
        float from, to, delta;
    };
    // Differences wrap into the range above -180 up to and including 180: 350 to 10 is -340 + 360
    // = 20, and a half turn comes out as +180, even for 540.
    for (Case c : {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                   Case{0, 540, 180}, Case{-90, 90, 180}}) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, kTol) << c.from << " -> " << c.to;
    }
    // The result isn't wrapped back: 350 plus half of 20 gives 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.f, kTol);
    Matrix2D m = Matrix2D::TRS({3, 4}, 37, {2, 0.5f});
    // With unequal scales and a rotation, the inverse has to undo the steps in reverse order to
    // return the point.
    Vector2 p = (m.Inverse() * m).MultiplyPoint({5, -7});
    EXPECT_NEAR(p.x, 5, kTol);
    EXPECT_NEAR(p.y, -7, kTol);
}

}  // namespace
