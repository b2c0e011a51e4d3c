// Widgets whose wired objects are destroyed first carry on without them.
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/CanvasFixture.h"

using namespace engine;

namespace {
struct LifetimeFixture : CanvasFixture {
    GameObject& Child(const char* name, Transform& parent) { return CreateUIObject(name, &parent); }
};
}  // namespace

// Each widget is wired to a part on a separate child object. Only those children are destroyed, so
// the references to the widgets themselves stay valid for the calls that follow.
TEST_F(LifetimeFixture, ButtonDropdownFieldAndScrollOutliveTheirParts) {
    auto& buttonObj = Child("button", *root);
    auto& button = buttonObj.AddComponent<Button>();
    auto& face = Child("face", buttonObj.transform()).AddComponent<Image>();
    button.targetGraphic = &face;

    auto& ddObj = Child("dropdown", *root);
    auto& dd = ddObj.AddComponent<Dropdown>();
    dd.options = {"a", "b"};
    auto& caption = Child("caption", ddObj.transform()).AddComponent<Text>();
    dd.captionText = &caption;

    auto& fieldObj = Child("field", *root);
    auto& field = fieldObj.AddComponent<InputField>();
    auto& fieldText = Child("text", fieldObj.transform()).AddComponent<Text>();
    field.textComponent = &fieldText;

    auto& viewObj = Child("view", *root);
    RectOf(viewObj)->SetSizeDelta({400, 400});
    viewObj.AddComponent<Image>();
    auto& scroll = viewObj.AddComponent<ScrollRect>();
    auto& content = Child("content", viewObj.transform());
    RectOf(content)->SetSizeDelta({400, 1000});
    scroll.content = RectOf(content);

    Destroy(face.gameObject());
    Destroy(caption.gameObject());
    Destroy(fieldText.gameObject());
    Destroy(content);
    h.Step();
    h.Step();  // well past the frame that freed them

    // Each of these calls changes something the lost part used to display. The dropdown's value
    // and the field's text are kept by the widgets, so both still update with nothing left to draw
    // them.
    button.SetInteractable(false);
    dd.SetValue(1);
    field.SetText("typed");
    EXPECT_EQ(dd.value(), 1);
    EXPECT_EQ(field.text(), "typed");
    // With no content to measure, the position reads as zero on both axes.
    EXPECT_EQ(scroll.normalizedPosition(), (Vector2{0.f, 0.f}));
    // The view's own Image still catches the press, so a whole drag runs through a scroll view
    // without content. The two frames after the release give any leftover motion a chance to run;
    // getting through them is the check.
    es.PointerDown(S(0, 0));
    es.PointerMove(S(0, 100));
    es.PointerUp(S(0, 100));
    h.Step();
    h.Step();
}

TEST_F(LifetimeFixture, APressedObjectDestroyedBeforeReleaseGetsNoClickAndIsNotReportedAgain) {
    // The object is destroyed from inside its own press handler, while the press that hit it is
    // still being delivered.
    struct Probe : Behaviour, IPointerDownHandler, IPointerClickHandler {
        int clicks = 0;
        void OnPointerDown(PointerEventData&) override { Destroy(gameObject()); }
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    struct Watcher : Behaviour, IDragHandler, IEndDragHandler {
        // The marker is neither null nor a real object and is never dereferenced. The final check
        // for null can therefore pass only if a drag callback ran and overwrote it.
        GameObject* pressSeen = reinterpret_cast<GameObject*>(1);
        void OnDrag(PointerEventData& e) override { pressSeen = e.pointerPress; }
        void OnEndDrag(PointerEventData& e) override { pressSeen = e.pointerPress; }
    };
    auto& area = Child("area", *root);
    RectOf(area)->SetSizeDelta({600, 600});
    // The area has no graphic, so the press lands on the target, and the drag reaches the watcher
    // as the target's parent. That keeps a receiver alive after the pressed object has gone.
    auto& watcher = area.AddComponent<Watcher>();
    auto& target = Child("target", area.transform());
    RectOf(target)->SetSizeDelta({200, 200});
    target.AddComponent<Image>();
    target.AddComponent<Probe>();
    es.PointerDown(S(0, 0));
    h.Step();
    h.Step();  // the target is gone now
    es.PointerMove(S(0, 100));
    es.PointerUp(S(0, 100));
    h.Step();
    EXPECT_EQ(watcher.pressSeen, nullptr);
}
