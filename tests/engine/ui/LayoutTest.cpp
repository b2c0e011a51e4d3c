/*
 * Checks where rects end up on a 1080 x 1920 canvas, with expected numbers worked out by hand.
 * Some results are read straight after a setter, because sizes and positions derived from anchors
 * must follow at once; others are read after a layout pass or a forced rebuild, which is when
 * layout groups place their children. Positions are compared either in the parent's space or, when
 * parents differ, in canvas units.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
// Starts each test with a scaled canvas that has been laid out once, so the root's rect is known
// before children are added.
struct UiFixture : ::testing::Test {
    engine::Harness h{1080, 1920};
    GameObject* canvasObj = nullptr;
    RectTransform* root = nullptr;
    void SetUp() override {
        UISystem::Install(h.engine());
        canvasObj = &CreateUIObject("Canvas");
        canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>();
        root = RectOf(*canvasObj);
        UISystem::UpdateLayout();
    }
    // Canvas units (origin at the centre) to world units and back.
    Vector2 World(Vector2 canvas) const {
        // Goes through the canvas root, not through the rect under test, so that rect's own
        // rotation or scale cannot leak into the expected point.
        Vector3 w = root->TransformPoint({canvas.x, canvas.y, 0});
        return {w.x, w.y};
    }
    // Gives x in canvas units whatever the parent, which lets a test compare an object before and
    // after it is moved to another parent.
    float CanvasX(const Transform& t) const { return root->InverseTransformPoint(t.position()).x; }
};
}  // namespace

// The local position is that of the child's pivot, measured from the parent's pivot: anchor point
// plus anchored position. The second row gives -540 + 10 = -530 and -960 + 20 = -940. Where the
// anchors are apart, sizeDelta is added to the span between them: 1080 - 40 = 1040 in the fifth
// row.
TEST_F(UiFixture, AnchorAndPivotTable) {
    // Parent: the 1080 x 1920 canvas, pivot in the centre, so its rect spans x -540..540, y -960..960.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 expectLocal;
        Vector2 expectSize;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-530, -940}, {100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {530, 940}, {100, 50}},
        {{0, 1}, {0, 1}, {0.5f, 0.5f}, {50, -25}, {100, 50}, {-490, 935}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {0, 0}, {1040, 1840}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}, {0, -860}, {1080, 200}},
    };
    for (const auto& c : cases) {
        auto& go = CreateUIObject("child", root);
        auto* rt = RectOf(go);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        // Read with no layout pass in between: the setters alone must bring the rect up to date.
        EXPECT_NEAR(rt->localPosition().x, c.expectLocal.x, 1e-3);
        EXPECT_NEAR(rt->localPosition().y, c.expectLocal.y, 1e-3);
        EXPECT_NEAR(rt->rect().width, c.expectSize.x, 1e-3);
        EXPECT_NEAR(rt->rect().height, c.expectSize.y, 1e-3);
    }
}

// The anchor is the parent's bottom-left corner, (-540, -960), so a local position of (-500, -900)
// means an anchored position of (40, 60).
TEST_F(UiFixture, MovingLocalPositionKeepsAnchoredPositionInStep) {
    auto* rt = RectOf(CreateUIObject("child", root));
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetLocalPosition({-500, -900, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 40, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, 60, 1e-3);
    // A pass that placed the rect from an outdated anchored position would move it; x staying at
    // -500 shows that the two agree.
    UISystem::UpdateLayout();
    EXPECT_NEAR(rt->localPosition().x, -500, 1e-3);
}

TEST_F(UiFixture, StretchedChildFollowsAScreenResize) {
    auto* rt = RectOf(CreateUIObject("panel", root));
    rt->StretchToParent(10, 10, 10, 10);
    // Insets of 10 on both sides: 1080 - 20 = 1060.
    EXPECT_NEAR(rt->rect().width, 1060, 1e-3);
    Screen::SetSize(1536, 2048);  // a tablet: the canvas grows wider than the reference
    UISystem::UpdateLayout();
    // The scaler keeps the height at 1920 here, so one unit is 2048 / 1920 pixels and the width
    // becomes 1536 * 1920 / 2048 = 1440. The panel follows with 1440 - 20 = 1420.
    EXPECT_NEAR(root->rect().height, 1920, 1e-2);
    EXPECT_NEAR(root->rect().width, 1440, 1e-2);
    EXPECT_NEAR(rt->rect().width, 1420, 1e-2);
    // The screen size is set through a static call, so the test puts it back itself.
    Screen::SetSize(1080, 1920);
}

TEST_F(UiFixture, GridLayoutPlacesCellsRowByRowFromTheTopLeft) {
    auto* grid = RectOf(CreateUIObject("grid", root));
    grid->SetSizeDelta({300, 300});
    auto& layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 100};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 9; ++i) cells.push_back(RectOf(CreateUIObject("cell", grid)));
    // Adding the cells does not give them their final places; the group does that in this pass.
    UISystem::UpdateLayout();
    // Cell 0 at the top-left (-100, 100), cell 5 is row 1 column 2 (100, 0), cell 8 bottom-right.
    EXPECT_NEAR(cells[0]->localPosition().x, -100, 1e-3);
    EXPECT_NEAR(cells[0]->localPosition().y, 100, 1e-3);
    EXPECT_NEAR(cells[5]->localPosition().x, 100, 1e-3);
    EXPECT_NEAR(cells[5]->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(cells[8]->localPosition().y, -100, 1e-3);
}

// A size change must pass down through stretched rects: the panel sizes the inner rect, whose
// corner in turn carries the leaf.
TEST_F(UiFixture, ResizingAnAncestorReachesEveryDescendantAtOnce) {
    auto* panel = RectOf(CreateUIObject("panel", root));
    panel->SetSizeDelta({600, 400});
    auto* inner = RectOf(CreateUIObject("inner", panel));
    inner->StretchToParent(50, 50, 50, 50);
    auto* leaf = RectOf(CreateUIObject("leaf", inner));
    leaf->SetAnchors({1, 1}, {1, 1});
    leaf->SetSizeDelta({20, 20});
    EXPECT_NEAR(inner->rect().width, 500, 1e-3);
    panel->SetSizeDelta({800, 400});
    // 800 less the two insets of 50. Code that reads a rect right after resizing its ancestor
    // relies on this.
    EXPECT_NEAR(inner->rect().width, 700, 1e-3);  // before any layout pass
    UISystem::UpdateLayout();
    // The panel's right edge is at 400 and the inset takes 50. The leaf is anchored there with its
    // pivot in its centre, so its position is the edge itself.
    EXPECT_NEAR(CanvasX(*leaf), 350, 1e-3);  // the inner rect's right edge
    // Changes the right inset from 50 to 10 and leaves the left one at 50: 800 - 60 = 740.
    inner->SetOffsetMax({-10, -50});
    EXPECT_NEAR(inner->rect().width, 740, 1e-3);
}

TEST_F(UiFixture, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
    auto* a = RectOf(CreateUIObject("a", root));
    a->SetSizeDelta({200, 200});
    // With its pivot in the corner, a spans x from -300 to -100, so its centre and its pivot are
    // different points; the last check depends on that.
    a->SetPivot({0, 0});
    a->SetAnchoredPosition({-300, 0});
    auto* b = RectOf(CreateUIObject("b", root));
    b->SetSizeDelta({400, 400});
    b->SetAnchoredPosition({300, 0});
    auto* item = RectOf(CreateUIObject("item", a));
    item->SetAnchoredPosition({10, 0});
    // The anchored position is kept, so the item jumps on screen: b's centre at 300 plus 10 is
    // 310.
    item->SetParent(b, false);  // lands at the same place relative to b's anchors
    EXPECT_EQ(item->anchoredPosition(), (Vector2{10, 0}));
    EXPECT_NEAR(CanvasX(*item), 310, 1e-3);
    // Here the anchored position is worked out anew to hold the item still: 310 - (-200) = 510.
    // The layout pass after it must not undo that.
    item->SetParent(a, true);  // stays where it is on screen
    EXPECT_NEAR(CanvasX(*item), 310, 1e-3);
    UISystem::UpdateLayout();
    EXPECT_NEAR(CanvasX(*item), 310, 1e-3);
    EXPECT_NEAR(item->anchoredPosition().x, 510, 1e-3);  // a's centre anchor sits at x -200
}

// Unrotated, the child spans x 50 to 150 and y -20 to 20. A quarter turn swaps these to x -20 to
// 20 and y 50 to 150; a half turn at double scale gives x -300 to -100 and y -40 to 40. Each
// outside point misses the narrow side by 10 units.
TEST_F(UiFixture, RotatedAndScaledParentsCarryTheirChildren) {
    auto* panel = RectOf(CreateUIObject("panel", root));
    panel->SetSizeDelta({400, 200});
    auto* child = RectOf(CreateUIObject("child", panel));
    child->SetSizeDelta({100, 40});
    child->SetAnchoredPosition({100, 0});
    struct Case {
        float rotation, scale;
        Vector2 inside, outside;
    };
    const Case cases[] = {
        {0, 1, {140, 0}, {100, 30}},
        {90, 1, {0, 140}, {30, 100}},
        {180, 2, {-280, 0}, {-200, 50}},
    };
    for (const Case& c : cases) {
        // The same panel is used for all cases, so each one sets both rotation and scale and
        // nothing is left from the case before.
        panel->SetLocalRotation(c.rotation);
        panel->SetLocalScale({c.scale, c.scale, 1});
        UISystem::UpdateLayout();
        EXPECT_TRUE(child->ContainsWorldPoint(World(c.inside))) << c.rotation;
        EXPECT_FALSE(child->ContainsWorldPoint(World(c.outside))) << c.rotation;
    }
}

TEST_F(UiFixture, RowLayoutSkipsInactiveChildrenAndClosesTheGap) {
    auto* row = RectOf(CreateUIObject("row", root));
    row->SetSizeDelta({400, 100});
    auto& layout = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.padding.left = 5;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(RectOf(CreateUIObject("k", row)));
        kids.back()->SetSizeDelta({50, 50});
    }
    // Hidden before the first rebuild, so the third child must take the second place: 5 + 50 + 10
    // = 65.
    kids[1]->gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // Left edges: 5 and 65 (the hidden child takes no room); x is measured from the row's centre.
    EXPECT_NEAR(kids[0]->localPosition().x, -200 + 5 + 25, 1e-3);
    EXPECT_NEAR(kids[2]->localPosition().x, -200 + 65 + 25, 1e-3);
    // Shown again, the middle child takes its place back and the third moves on by 50 + 10, to
    // 125.
    kids[1]->gameObject().SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_NEAR(kids[1]->localPosition().x, -200 + 65 + 25, 1e-3);
    EXPECT_NEAR(kids[2]->localPosition().x, -200 + 125 + 25, 1e-3);
}
