// The mouse wheel scrolls the scroll view under the pointer, through the items on its content,
// within the content's bounds; a wheel elsewhere moves nothing.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIObject.h"
#include "tests/engine/ui/CanvasFixture.h"

using namespace engine;

namespace {
struct ScrollWheelFixture : CanvasFixture {};
}  // namespace

TEST_F(ScrollWheelFixture, TheWheelScrollsTheViewUnderThePointerWithinItsBounds) {
    auto& view = CreateUIObject("view", root);
    RectOf(view)->SetSizeDelta({400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto* c = RectOf(CreateUIObject("content", &view.transform()));
    c->SetAnchors({0, 1}, {0, 1});
    c->SetPivot({0, 1});
    c->SetSizeDelta({400, 1000});
    scroll.content = c;
    // A button on the content, under the pointer: the wheel goes past it to the scroll view.
    auto& item = CreateUIObject("item", &c->transform());
    RectOf(item)->SetSizeDelta({400, 1000});
    item.AddComponent<Image>();
    item.AddComponent<Button>();

    struct Step {
        Vector2 at;
        float notches;  // positive: away from the user, towards the top
        float expectedY;
    };
    const Step steps[] = {
        {S(0, 0), -1.f, 120.f},   // one notch down: the content moves up
        {S(0, 0), -2.f, 360.f},   //
        {S(0, 0), -9.f, 600.f},   // held at the bottom (1000 - 400)
        {S(0, 0), 1.f, 480.f},    // back up
        {S(300, 0), 3.f, 480.f},  // beside the view: nothing moves
        {S(0, 0), 9.f, 0.f},      // held at the top
    };
    for (const Step& s : steps) {
        es.Wheel(s.at, {0.f, s.notches});
        h.Step();
        EXPECT_NEAR(c->anchoredPosition().y, s.expectedY, 1e-3) << s.notches << " notches";
    }
}
