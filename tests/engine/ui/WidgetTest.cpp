/*
 * Drives scroll views, dropdowns, input fields and buttons the way a user would: pointer events at
 * canvas points, then frame steps, then a look at the widget's state. Points go through S(), with
 * the origin at the centre of the canvas and y growing upwards. A tap is a PointerDown and a
 * PointerUp at the same point, followed by a step. A list that has just opened also needs
 * UpdateLayout before a tap can be aimed at its items. Typing goes through static InputField
 * calls, which act on whichever field has the focus.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/CanvasFixture.h"

using namespace engine;

namespace {
struct WidgetFixture : CanvasFixture {};
}  // namespace

TEST_F(WidgetFixture, ScrollRectDragsWithinBoundsAndGlidesAfterRelease) {
    auto& view = CreateUIObject("view", root);
    RectOf(view)->SetSizeDelta({400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = CreateUIObject("content", &view.transform());
    auto* c = RectOf(content);
    // With anchors and pivot at the top left, anchoredPosition().y is 0 at the top and grows as
    // the content moves up. Its largest value is the content height less the view height: 1400 -
    // 400 = 1000.
    c->SetAnchors({0, 1}, {0, 1});
    c->SetPivot({0, 1});
    c->SetSizeDelta({400, 1400});
    scroll.content = c;
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);  // at the top
    // The content follows the distance from the press point: moves to 50 and then 250 give y =
    // 250, so neither the first stretch is lost nor the two added up.
    es.PointerDown(S(0, 0));
    es.PointerMove(S(0, 50));
    es.PointerMove(S(0, 250));
    h.Step();
    EXPECT_NEAR(c->anchoredPosition().y, 250, 1e-3);
    es.PointerMove(S(0, 5000));  // far past the end: held at the bottom
    h.Step();
    EXPECT_NEAR(c->anchoredPosition().y, 1000, 1e-3);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f);
    // The finger turns back by 100 before it lifts, so the glide lowers y from its bottom limit,
    // towards the top of the content.
    es.PointerMove(S(0, 4900));
    es.PointerUp(S(0, 4900));
    h.Step();
    float released = c->anchoredPosition().y;
    h.RunFor(0.5f);
    EXPECT_LT(c->anchoredPosition().y, released);  // kept moving up after release
    // Normalized 1 is the top and 0 the bottom, so 0.5 leaves half of the 1000 range above the
    // view: y = 500.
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
    // Starts at a value no option has, so a notification for index 0 could not be mistaken for
    // none at all.
    int changed = -1;
    dd.onValueChanged.Subscribe([&](int v) { changed = v; });
    es.PointerDown(S(0, 0));
    es.PointerUp(S(0, 0));
    h.Step();
    ASSERT_TRUE(dd.isExpanded());
    // The list's items came into being with the last tap; their rectangles must be laid out before
    // the next tap can hit one.
    UISystem::UpdateLayout();
    // From the centre of the dropdown: 40 down to its lower edge, 80 past the first item, 40 to
    // the middle of the second, so y = -160 and index 1.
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
    // The limit of 4 cuts within a typed chunk: "tes" plus "sera" becomes "tess", and the rest is
    // dropped. Backspace then leaves "tes". Had the whole second chunk been refused, the result
    // would be "te".
    InputField::TypeText("tes");
    InputField::TypeText("sera");
    InputField::Backspace();
    InputField::Submit();
    EXPECT_EQ(ended, "tes");
    EXPECT_FALSE(field.isFocused());
}

TEST_F(WidgetFixture, InputFieldEndsEditWhenThePressLandsElsewhereOrItIsHidden) {
    auto& fieldObj = CreateUIObject("field", root);
    RectOf(fieldObj)->SetSizeDelta({300, 80});
    fieldObj.AddComponent<Image>();
    auto& field = fieldObj.AddComponent<InputField>();
    int ended = 0;
    field.onEndEdit.Subscribe([&](const std::string&) { ++ended; });

    es.PointerDown(S(0, 0));
    es.PointerUp(S(0, 0));
    h.Step();
    ASSERT_TRUE(field.isFocused());
    es.PointerDown(S(0, 600));  // on nothing at all
    es.PointerUp(S(0, 600));
    h.Step();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, 1);

    // This time the focus is given by code and lost by hiding the object. No frame is stepped in
    // between, so the edit has to end within SetActive itself.
    field.ActivateInputField();
    fieldObj.SetActive(false);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, 2);
    InputField::TypeText("x");  // nobody has the focus: nothing typed
    EXPECT_EQ(field.text(), "");
}

TEST_F(WidgetFixture, InputFieldLimitCountsCharactersNotBytes) {
    struct Case {
        int limit;
        std::string typed, expect;
    };
    // In UTF-8 ñ takes two bytes and € or a Japanese character three, so "日本" is 2 characters but
    // 6 bytes; counting bytes would cut too early or in mid-character. A limit of 0 means no
    // limit.
    const Case cases[] = {
        {3, "abcdef", "abc"}, {2, "日本語", "日本"}, {3, "añb€c", "añb"},
        {4, "añb€c", "añb€"}, {5, "ab", "ab"},       {0, "日本語", "日本語"},
    };
    auto& field = CreateUIObject("field", root).AddComponent<InputField>();
    for (const Case& c : cases) {
        // The limit has to be set first, since SetText applies the one in force when it is called.
        field.characterLimit = c.limit;
        field.SetText(c.typed);
        EXPECT_EQ(field.text(), c.expect) << c.limit << " of " << c.typed;
    }
}

TEST_F(WidgetFixture, ButtonUnderANonInteractableGroupShowsDisabledAndIgnoresTaps) {
    auto& panel = CreateUIObject("panel", root);
    RectOf(panel)->SetSizeDelta({600, 600});
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& go = CreateUIObject("button", &panel.transform());
    RectOf(go)->SetSizeDelta({200, 100});
    auto& face = go.AddComponent<Image>();
    auto& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    struct Case {
        bool groupInteractable, ignoreParents, innerInteractable;
        bool expectClick;
    };
    // The outer group is on the panel and the inner one on the button's own object. Ignoring the
    // parents lifts only the panel's veto: in the last case the inner group's own flag still
    // disables the button.
    const Case cases[] = {
        {true, false, true, true},
        {false, false, true, false},
        {false, true, true, true},  // an inner group that ignores its parents decides alone
        {true, true, false, false},
    };
    auto& inner = go.AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        group.interactable = c.groupInteractable;
        inner.ignoreParentGroups = c.ignoreParents;
        inner.interactable = c.innerInteractable;
        h.Step();  // the button notices the group's change
        EXPECT_EQ(face.color, c.expectClick ? button.colors.normalColor : button.colors.disabledColor);
        clicks = 0;
        es.PointerDown(S(0, 0));
        es.PointerUp(S(0, 0));
        h.Step();
        EXPECT_EQ(clicks, c.expectClick ? 1 : 0);
    }
}

TEST_F(WidgetFixture, AnOpenDropdownListCoversTheWidgetsBelowIt) {
    auto& ddObj = CreateUIObject("dd", root);
    RectOf(ddObj)->SetSizeDelta({300, 80});
    ddObj.AddComponent<Image>();
    auto& dd = ddObj.AddComponent<Dropdown>();
    dd.options = {"one", "two", "three"};
    // Made after the dropdown, so it draws over the dropdown's own children.
    auto& below = CreateUIObject("below", root);
    // The button spans y from -260 to -60, so it lies under the whole second item, whose middle is
    // at -160. Only the drawing order decides which of the two gets the tap.
    RectOf(below)->SetSizeDelta({600, 200});
    RectOf(below)->SetAnchoredPosition({0, -160});
    below.AddComponent<Image>();
    int clicks = 0;
    below.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    dd.Show();
    UISystem::UpdateLayout();
    es.PointerDown(S(0, -40 - 80 - 40));  // the second item, over the button
    es.PointerUp(S(0, -40 - 80 - 40));
    h.Step();
    EXPECT_EQ(dd.value(), 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetFixture, ScrollRectGlidesOnlyWhenTheFingerWasStillMovingAtRelease) {
    auto& view = CreateUIObject("view", root);
    RectOf(view)->SetSizeDelta({400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto* c = RectOf(CreateUIObject("content", &view.transform()));
    c->SetAnchors({0, 1}, {0, 1});
    c->SetPivot({0, 1});
    c->SetSizeDelta({400, 2000});
    scroll.content = c;
    struct Case {
        const char* name;
        int stillFrames;  // frames the finger rests before lifting
        bool expectGlide;
    };
    for (const Case& k : {Case{"flick", 0, true}, Case{"rest then lift", 3, false}}) {
        SCOPED_TRACE(k.name);
        // Both cases use the same content, so each begins by going back to the top. A drag of 150
        // stays well inside the range of 2000 - 400 = 1600, and no bound can stop the glide.
        scroll.SetNormalizedPosition({0, 1});
        es.PointerDown(S(0, 0));
        // One move of 30 per frame gives the scroll view a steady speed to measure.
        for (int i = 1; i <= 5; ++i) {
            es.PointerMove(S(0, 30.f * i));
            h.Step();
        }
        for (int i = 0; i < k.stillFrames; ++i) h.Step();
        // Lifts at the point of the last move, so the release adds no motion of its own and only
        // the resting frames tell the two cases apart.
        es.PointerUp(S(0, 150));
        h.Step();
        float released = c->anchoredPosition().y;
        h.RunFor(0.3f);
        if (k.expectGlide)
            EXPECT_GT(c->anchoredPosition().y, released + 10);
        else
            EXPECT_FLOAT_EQ(c->anchoredPosition().y, released);
    }
}
