#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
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
};
}  // namespace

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
        EXPECT_NEAR(rt->localPosition().x, c.expectLocal.x, 1e-3);
        EXPECT_NEAR(rt->localPosition().y, c.expectLocal.y, 1e-3);
        EXPECT_NEAR(rt->rect().width, c.expectSize.x, 1e-3);
        EXPECT_NEAR(rt->rect().height, c.expectSize.y, 1e-3);
    }
}

TEST_F(UiFixture, MovingLocalPositionKeepsAnchoredPositionInStep) {
    auto* rt = RectOf(CreateUIObject("child", root));
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetLocalPosition({-500, -900, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 40, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, 60, 1e-3);
    UISystem::UpdateLayout();
    EXPECT_NEAR(rt->localPosition().x, -500, 1e-3);
}

TEST_F(UiFixture, StretchedChildFollowsAScreenResize) {
    auto* rt = RectOf(CreateUIObject("panel", root));
    rt->StretchToParent(10, 10, 10, 10);
    EXPECT_NEAR(rt->rect().width, 1060, 1e-3);
    Screen::SetSize(1536, 2048);  // a tablet: the canvas grows wider than the reference
    UISystem::UpdateLayout();
    EXPECT_NEAR(root->rect().height, 1920, 1e-2);
    EXPECT_NEAR(root->rect().width, 1440, 1e-2);
    EXPECT_NEAR(rt->rect().width, 1420, 1e-2);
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
    UISystem::UpdateLayout();
    // Cell 0 at the top-left (-100, 100), cell 5 is row 1 column 2 (100, 0), cell 8 bottom-right.
    EXPECT_NEAR(cells[0]->localPosition().x, -100, 1e-3);
    EXPECT_NEAR(cells[0]->localPosition().y, 100, 1e-3);
    EXPECT_NEAR(cells[5]->localPosition().x, 100, 1e-3);
    EXPECT_NEAR(cells[5]->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(cells[8]->localPosition().y, -100, 1e-3);
}
