#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
struct WidgetFixture : ::testing::Test {
    Harness h{1080, 1920};
    RectTransform* root = nullptr;
    EventSystem& es = EventSystem::current();
    void SetUp() override {
        UISystem::Install(h.engine());
        auto& c = CreateUIObject("Canvas");
        c.AddComponent<Canvas>();
        root = RectOf(c);
        UISystem::UpdateLayout();
    }
    static Vector2 S(float x, float y) { return {540.f + x, 960.f + y}; }
};
}  // namespace

TEST_F(WidgetFixture, ScrollRectDragsWithinBoundsAndGlidesAfterRelease) {
    auto& view = CreateUIObject("view", root);
    RectOf(view)->SetSizeDelta({400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = CreateUIObject("content", &view.transform());
    auto* c = RectOf(content);
    c->SetAnchors({0, 1}, {0, 1});
    c->SetPivot({0, 1});
    c->SetSizeDelta({400, 1400});
    scroll.content = c;
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);  // at the top
    es.PointerDown(S(0, 0));
    es.PointerMove(S(0, 50));
    es.PointerMove(S(0, 250));
    h.Step();
    EXPECT_NEAR(c->anchoredPosition().y, 250, 1e-3);
    es.PointerMove(S(0, 5000));  // far past the end: held at the bottom
    h.Step();
    EXPECT_NEAR(c->anchoredPosition().y, 1000, 1e-3);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f);
    es.PointerMove(S(0, 4900));
    es.PointerUp(S(0, 4900));
    h.Step();
    float released = c->anchoredPosition().y;
    h.RunFor(0.5f);
    EXPECT_LT(c->anchoredPosition().y, released);  // kept moving up after release
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(c->anchoredPosition().y, 500, 1e-3);
}

TEST_F(WidgetFixture, DropdownPicksAnOptionAndInputFieldEndsEditOnSubmit) {
    auto& ddObj = CreateUIObject("dd", root);
    RectOf(ddObj)->SetSizeDelta({300, 80});
    ddObj.AddComponent<Image>();
    auto& caption = CreateUIObject("caption", &ddObj.transform()).AddComponent<Text>();
    auto& dd = ddObj.AddComponent<Dropdown>();
    dd.options = {"English", "Deutsch", "日本語"};
    dd.captionText = &caption;
    int changed = -1;
    dd.onValueChanged.Subscribe([&](int v) { changed = v; });
    es.PointerDown(S(0, 0));
    es.PointerUp(S(0, 0));
    h.Step();
    ASSERT_TRUE(dd.isExpanded());
    UISystem::UpdateLayout();
    es.PointerDown(S(0, -40 - 80 - 40));  // the second item below the caption
    es.PointerUp(S(0, -40 - 80 - 40));
    h.Step();
    h.Step();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(caption.text, "Deutsch");
    EXPECT_FALSE(dd.isExpanded());

    auto& fieldObj = CreateUIObject("field", root);
    RectOf(fieldObj)->SetSizeDelta({300, 80});
    RectOf(fieldObj)->SetAnchoredPosition({0, 500});
    fieldObj.AddComponent<Image>();
    auto& field = fieldObj.AddComponent<InputField>();
    field.characterLimit = 4;
    std::string ended;
    field.onEndEdit.Subscribe([&](const std::string& t) { ended = t; });
    es.PointerDown(S(0, 500));
    es.PointerUp(S(0, 500));
    h.Step();
    ASSERT_TRUE(field.isFocused());
    InputField::TypeText("tes");
    InputField::TypeText("sera");
    InputField::Backspace();
    InputField::Submit();
    EXPECT_EQ(ended, "tes");
    EXPECT_FALSE(field.isFocused());
}
