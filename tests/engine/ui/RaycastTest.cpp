// Which target a tap reaches through masks, canvas groups and nested canvases.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
struct RaycastFixture : ::testing::Test {
    Harness h{1080, 1920};
    RectTransform* root = nullptr;
    void SetUp() override {
        UISystem::Install(h.engine());
        auto& c = CreateUIObject("Canvas");
        c.AddComponent<Canvas>();
        root = RectOf(c);
        UISystem::UpdateLayout();
    }
    GameObject& Box(const std::string& name, Transform& parent, float size, bool graphic = true) {
        auto& go = CreateUIObject(name, &parent);
        RectOf(go)->SetSizeDelta({size, size});
        if (graphic) go.AddComponent<Image>();
        return go;
    }
    // The name of the top-most target at a canvas point (origin at the centre), or "".
    static std::string TopAt(float x, float y) {
        UISystem::UpdateLayout();
        GameObject* hit = EventSystem::RaycastTop({540.f + x, 960.f + y});
        return hit ? hit->name() : "";
    }
};
}  // namespace

TEST_F(RaycastFixture, AMaskThatHidesItsGraphicStillCatchesTapsBetweenItsChildren) {
    // A scroll viewport: the drag must reach it where no item lies.
    auto& viewport = Box("viewport", *root, 400);
    viewport.AddComponent<Mask>().showMaskGraphic = false;
    auto& item = Box("item", viewport.transform(), 100);
    RectOf(item)->SetAnchoredPosition({0, 150});
    EXPECT_EQ(TopAt(0, 0), "viewport");
    EXPECT_EQ(TopAt(0, 150), "item");
    EXPECT_EQ(TopAt(0, 300), "");  // outside the mask
}

TEST_F(RaycastFixture, ACanvasSortingOnItsOwnIsTheRootOfItsRaycasts) {
    // A nested canvas drawn inside its parent's order obeys the masks and
    // groups above it; one that sorts on its own (a dropdown list, a popup
    // layer) starts afresh, so it escapes a scroll view's mask.
    struct Case {
        const char* name;
        bool overrideSorting;
        bool groupBlocks;
        float tapY;
        const char* expect;
    };
    const Case cases[] = {
        {"inside, blocking group", false, true, 0, "popup"},
        {"inside, group lets taps through", false, false, 0, "back"},
        {"outside the mask", false, true, 260, "back"},
        {"own order, inside", true, true, 0, "popup"},
        {"own order, group lets taps through", true, false, 0, "popup"},
        {"own order, outside the mask", true, true, 260, "popup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& back = Box("back", *root, 1000);
        auto& panel = Box("panel", *root, 400, false);
        panel.AddComponent<Mask>();
        panel.AddComponent<CanvasGroup>().blocksRaycasts = c.groupBlocks;
        auto& layer = Box("layer", panel.transform(), 600, false);
        auto& nested = layer.AddComponent<Canvas>();
        nested.overrideSorting = c.overrideSorting;
        nested.sortingOrder = 5;
        Box("popup", layer.transform(), 600);
        EXPECT_EQ(TopAt(0, c.tapY), c.expect);
        Destroy(back);
        Destroy(panel);
        h.Step();
    }
}

TEST_F(RaycastFixture, InactiveDisabledAndShrunkTargetsLetTheTapThrough) {
    Box("back", *root, 500);
    auto& front = Box("front", *root, 200);
    EXPECT_EQ(TopAt(0, 0), "front");
    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(TopAt(0, 0), "back");
    front.GetComponent<Image>()->SetEnabled(true);
    front.transform().SetLocalScale({0, 0, 1});  // shrunk to nothing, as before a pop-in
    EXPECT_EQ(TopAt(0, 0), "back");
    front.transform().SetLocalScale({0, 1, 1});
    EXPECT_EQ(TopAt(0, 0), "back");
    front.transform().SetLocalScale({1, 1, 1});
    front.SetActive(false);
    EXPECT_EQ(TopAt(0, 0), "back");
}
