// The layout pass runs only over canvases marked since their last pass, and a
// marked pass leaves every rect where a full rebuild would put it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct Placement {
    std::string name;
    Vector3 local;
    Vector2 size;
    bool operator==(const Placement&) const = default;
};

void Collect(Transform& t, std::vector<Placement>& out) {
    if (auto* rt = RectOf(t.gameObject())) out.push_back({t.name(), t.localPosition(), rt->size()});
    for (Transform* child : t.children()) Collect(*child, out);
}

// A canvas with a column laid out by a vertical group: four rows, and a badge
// anchored to the first row's top-right corner.
struct ColumnScreen {
    RectTransform* root = nullptr;
    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
    RectTransform* corner = nullptr;
    RectTransform* panel = nullptr;

    explicit ColumnScreen(Harness& h) {
        UISystem::Install(h.engine());
        auto& canvas = CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        root = RectOf(canvas);
        auto& col = CreateUIObject("Column", root);
        column = RectOf(col);
        column->SetSizeDelta({400, 900});
        group = &col.AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        for (int i = 0; i < 4; ++i) {
            auto& row = CreateUIObject("Row" + std::to_string(i), column);
            RectOf(row)->SetSizeDelta({300, 100});
            rows.push_back(RectOf(row));
        }
        auto& badge = CreateUIObject("Badge", rows[0]);
        corner = RectOf(badge);
        corner->SetAnchors({1, 1}, {1, 1});
        corner->SetSizeDelta({20, 20});
        // A panel that fills its parent, with a tag in its top-right corner.
        auto& p = CreateUIObject("Panel", root);
        panel = RectOf(p);
        panel->StretchToParent(10, 10, 10, 10);
        auto& tag = CreateUIObject("Tag", panel);
        RectOf(tag)->SetAnchors({1, 1}, {1, 1});
        RectOf(tag)->SetSizeDelta({30, 30});
        h.Step();
    }

    std::vector<Placement> Snapshot() const {
        std::vector<Placement> out;
        Collect(*root, out);
        return out;
    }
    // Where a full rebuild of the whole tree puts everything.
    std::vector<Placement> FullRebuild() const {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
        return Snapshot();
    }
};

struct LayoutDirtyTest : ::testing::Test {
    Harness h{1080, 1920};
    ColumnScreen screen{h};
    RectTransform*& column = screen.column;
    std::vector<RectTransform*>& rows = screen.rows;
    RectTransform*& corner = screen.corner;
};

TEST_F(LayoutDirtyTest, FramesWithNothingChangedRunNoLayoutPass) {
    long long before = UISystem::LayoutPassCount();
    for (int i = 0; i < 10; ++i) h.Step();
    EXPECT_EQ(UISystem::LayoutPassCount(), before);
    // Scale and rotation shape no rect; moving an element that no layout group owns needs no pass.
    rows[1]->SetLocalScale({2, 2, 1});
    rows[2]->SetLocalRotation(30);
    corner->SetAnchoredPosition({-5, -5});
    h.Step();
    EXPECT_EQ(UISystem::LayoutPassCount(), before);
}

// Each change must be laid out by the next frame exactly as a full rebuild would lay it out.
TEST(LayoutDirty, EveryKindOfChangeIsLaidOutByTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(ColumnScreen&)> change;
        bool movesSomething = true;
    };
    const Case cases[] = {
        {"a row resized",
         [](ColumnScreen& s) {
             s.rows[0]->SetSizeDelta({300, 250});
         }},
        {"the column resized",
         [](ColumnScreen& s) {
             s.column->SetSizeDelta({600, 1200});
         }},
        {"a plain-field setting", [](ColumnScreen& s) { s.group->spacing = 40; }},
        {"the alignment", [](ColumnScreen& s) { s.group->childAlignment = TextAnchor::LowerRight; }},
        {"the padding", [](ColumnScreen& s) { s.group->padding.top = 70; }},
        {"a row hidden", [](ColumnScreen& s) { s.rows[1]->gameObject().SetActive(false); }},
        {"a row added",
         [](ColumnScreen& s) {
             RectOf(CreateUIObject("Extra", s.column))->SetSizeDelta({50, 50});
         }},
        {"rows reordered", [](ColumnScreen& s) { s.rows[3]->SetAsFirstSibling(); }},
        {"a row moved out", [](ColumnScreen& s) { s.rows[2]->SetParent(s.root, false); }},
        {"a row's pivot",
         [](ColumnScreen& s) {
             s.rows[2]->SetPivot({0, 1});
         }},
        {"a row destroyed", [](ColumnScreen& s) { Destroy(s.rows[1]->gameObject()); }},
        {"a badge resized",
         [](ColumnScreen& s) {
             s.corner->SetSizeDelta({40, 10});
         }},
        {"a stretched panel moved into a row", [](ColumnScreen& s) { s.panel->SetParent(s.rows[3], false); }},
        {"a stretched panel's parent hidden and shown after a resize",
         [](ColumnScreen& s) {
             s.panel->gameObject().SetActive(false);
             s.panel->SetParent(s.rows[1], false);
             s.rows[1]->SetSizeDelta({280, 160});
             s.panel->gameObject().SetActive(true);
         }},
        {"a plain field of a hidden group set before it is shown",
         [](ColumnScreen& s) {
             s.column->gameObject().SetActive(false);
             s.group->spacing = 55;
             s.column->gameObject().SetActive(true);
         }},
        {"the group disabled after a move",
         [](ColumnScreen& s) {
             s.rows[0]->SetAnchoredPosition({0, 0});
             s.group->SetEnabled(false);
         }},
        // The group owns its rows' places: a row moved by hand is put back.
        {"a row moved by hand",
         [](ColumnScreen& s) {
             s.rows[1]->SetLocalPosition({123, 45, 0});
         },
         false},
        {"a row moved by its anchored position",
         [](ColumnScreen& s) {
             s.rows[1]->SetAnchoredPosition({9, 9});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(1080, 1920);
        ColumnScreen screen(h);
        auto before = screen.Snapshot();
        c.change(screen);
        h.Step();
        h.Step();  // a destroy lands at the end of the first frame
        auto afterFrames = screen.Snapshot();
        if (c.movesSomething)
            EXPECT_NE(afterFrames, before);
        else
            EXPECT_EQ(afterFrames, before);
        EXPECT_EQ(afterFrames, screen.FullRebuild());
    }
}

// A tween resizing a rect calls the setter every frame: each frame's layout follows it.
TEST_F(LayoutDirtyTest, ARectResizedEveryFrameIsLaidOutEveryFrame) {
    for (int frame = 1; frame <= 5; ++frame) {
        column->SetSizeDelta({400.f + 20.f * frame, 900.f});
        h.Step();
        // The badge sits at its row's top-right corner; the row sits at the column's left edge.
        float columnLeft = -column->rect().width * 0.5f;
        EXPECT_FLOAT_EQ(rows[0]->localPosition().x, columnLeft + 150.f) << "frame " << frame;
        EXPECT_FLOAT_EQ(corner->localPosition().x, 150.f) << "frame " << frame;
    }
}

}  // namespace
