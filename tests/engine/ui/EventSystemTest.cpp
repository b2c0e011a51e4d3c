/*
 * Feeds presses, moves and releases to the shared event system by hand, in screen pixels, and
 * checks who hears of them. Targets carry a component that appends the object's name and the event
 * to one log, so a single comparison covers the receiver, the kind of event and the order. A
 * pointer test places its targets, sends input, steps the harness and then reads the log; the
 * button test counts clicks through a subscription instead. The last test sends no pointer input
 * and looks up colliders in a grid by point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Physics2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {
// Takes all six pointer events of its object and writes each as "name:event". Targets in one test
// share a log, so their names must differ for the entries to be told apart.
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Must be set before the first event arrives: the handlers write through it without a null
    // check. Target() does this for each object it makes.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ":click"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(name() + ":begin"); }
    void OnDrag(PointerEventData&) override { log->push_back(name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(name() + ":end"); }
};

struct EventFixture : ::testing::Test {
    Harness h{1080, 1920};
    RectTransform* root = nullptr;
    std::vector<std::string> log;
    // The event system is reached through a static call and outlives the fixture, so pressed
    // pointers and settings would carry over; SetUp resets it and TearDown puts the pointer mode
    // back.
    EventSystem& es = EventSystem::current();
    void SetUp() override {
        UISystem::Install(h.engine());
        es.Reset();
        auto& c = CreateUIObject("Canvas");
        c.AddComponent<Canvas>();
        root = RectOf(c);
        // Lays the canvas out once before a test hangs targets on it.
        UISystem::UpdateLayout();
    }
    // One test turns single-pointer mode off. Restoring it here rather than in that test also
    // covers a run that ends early on a failed assertion.
    void TearDown() override { es.singlePointer = true; }
    // A target of `size` canvas units centred at canvas point (x, y).
    GameObject& Target(const std::string& name, float x, float y, float size, Transform* parent = nullptr) {
        // Without a parent the target hangs directly under the canvas, where (x, y) are canvas
        // units from the centre; under another parent they count from that parent's centre.
        auto& go = CreateUIObject(name, parent ? parent : root);
        RectOf(go)->SetSizeDelta({size, size});
        RectOf(go)->SetAnchoredPosition({x, y});
        go.AddComponent<Image>();
        auto& r = go.AddComponent<Recorder>();
        r.log = &log;
        return go;
    }
    // Canvas point (origin at the centre) to screen pixels: the canvas is the screen here.
    static Vector2 S(float x, float y) { return {540.f + x, 960.f + y}; }
};
}  // namespace

TEST_F(EventFixture, PressDragReleaseArriveInOrderWithReleaseBeforeEndDrag) {
    Target("piece", 0, 0, 200);
    es.PointerDown(S(0, 0));
    h.Step();
    es.PointerMove(S(4, 0));  // under the drag threshold: no drag yet
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"piece:down"}));
    // This move crosses the threshold and so yields two entries, begin and drag; the next one adds
    // only a drag. The release then gives up before end, and no click, because the press became a
    // drag.
    es.PointerMove(S(40, 0));
    es.PointerMove(S(80, 0));
    es.PointerUp(S(80, 0));
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"piece:down", "piece:begin", "piece:drag", "piece:drag",
                                             "piece:up", "piece:end"}));
}

// "above" reaches 50 units from the centre and "below" 150. The point (10, 10) lies in both, so
// the later sibling must win alone; (120, 120) lies only in "below".
TEST_F(EventFixture, TapClicksTheTopMostTargetOnly) {
    Target("below", 0, 0, 300);
    Target("above", 0, 0, 100);
    es.PointerDown(S(10, 10));
    es.PointerUp(S(10, 10));
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"above:down", "above:up", "above:click"}));
    log.clear();
    es.PointerDown(S(120, 120));  // outside "above", inside "below"
    es.PointerUp(S(120, 120));
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up", "below:click"}));
}

// The overlay covers exactly the same square as "below", so the group's flag alone decides which
// of the two gets the tap.
TEST_F(EventFixture, CanvasGroupThatBlocksNothingLetsTheTapThrough) {
    Target("below", 0, 0, 300);
    auto& panel = CreateUIObject("panel", root);
    RectOf(panel)->SetSizeDelta({400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    Target("overlay", 0, 0, 300, &panel.transform());
    // The flag is set on the panel but must hold for the overlay, which is its child and has no
    // group of its own.
    group.blocksRaycasts = false;
    es.PointerDown(S(0, 0));
    es.PointerUp(S(0, 0));
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up", "below:click"}));
    log.clear();
    group.blocksRaycasts = true;
    es.PointerDown(S(0, 0));
    es.PointerUp(S(0, 0));
    h.Step();
    // The first entry is enough here: had the tap still gone through, it would read "below:down".
    EXPECT_EQ(log.front(), "overlay:down");
}

TEST_F(EventFixture, ButtonClickRespectsInteractableAndSecondFingerIsIgnored) {
    auto& go = CreateUIObject("button", root);
    RectOf(go)->SetSizeDelta({200, 100});
    go.AddComponent<Image>();
    auto& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    es.PointerDown(S(0, 0));
    // The whole press and release of finger 1 falls inside the press of finger 0. Were it followed
    // too, the count would end at 2, or the first finger's click could be lost.
    es.PointerDown(S(0, 0), 1);  // a second finger while the first is down
    es.PointerUp(S(0, 0), 1);
    es.PointerUp(S(0, 0));
    h.Step();
    EXPECT_EQ(clicks, 1);
    // The count stays at 1 from the first tap; a disabled button must add nothing to it.
    button.SetInteractable(false);
    es.PointerDown(S(0, 0));
    es.PointerUp(S(0, 0));
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, InSinglePointerModeASecondFingerStartsNoSecondDrag) {
    Target("left", -300, 0, 200);
    Target("right", 300, 0, 200);
    es.PointerDown(S(-300, 0), 0);
    // A move of 50 pixels, past the drag threshold, so the left piece is being dragged when the
    // second finger lands.
    es.PointerMove(S(-250, 0), 0);
    es.PointerDown(S(300, 0), 1);  // lands on the other piece while the first is carried
    es.PointerMove(S(250, 0), 1);
    es.PointerMove(S(200, 0), 1);
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"left:down", "left:begin", "left:drag"}));
    // The ignored finger is not counted, although it is still on the screen.
    EXPECT_EQ(es.ActivePointerCount(), 1u);
    // The first finger lifts; the second is still down, but it never pressed anything: its
    // moves and its release stay ignored.
    es.PointerUp(S(-250, 0), 0);
    es.PointerMove(S(150, 0), 1);
    es.PointerUp(S(150, 0), 1);
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"left:down", "left:begin", "left:drag", "left:up", "left:end"}));
    EXPECT_FALSE(es.IsPointerDown());
    // A new touch after both have lifted is followed again.
    es.PointerDown(S(300, 0), 1);
    es.PointerUp(S(300, 0), 1);
    h.Step();
    EXPECT_EQ(log.back(), "right:click");
}

TEST_F(EventFixture, WithoutSinglePointerModeEachFingerDragsItsOwnTargetButNeverTheSameOne) {
    // Each pointer id is now followed on its own; TearDown sets the mode back.
    es.singlePointer = false;
    Target("left", -300, 0, 200);
    Target("right", 300, 0, 200);
    es.PointerDown(S(-300, 0), 0);
    es.PointerDown(S(300, 0), 1);
    es.PointerDown(S(-280, 0), 2);  // a third finger on the piece the first one holds
    es.PointerMove(S(-250, 0), 0);
    es.PointerMove(S(250, 0), 1);
    // Finger 2 moves 40 pixels, enough to begin a drag elsewhere, but finger 0 already drags this
    // piece. So the log has a second "left:down" and no second "left:begin".
    es.PointerMove(S(-240, 0), 2);
    h.Step();
    EXPECT_EQ(es.ActivePointerCount(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"left:down", "right:down", "left:down", "left:begin",
                                             "left:drag", "right:begin", "right:drag"}));
    // Cleared so that the next comparison holds the releases alone, in the order the fingers lift:
    // 1, 2, 0.
    log.clear();
    es.PointerUp(S(250, 0), 1);
    es.PointerUp(S(-240, 0), 2);
    es.PointerUp(S(-250, 0), 0);
    h.Step();
    // The third finger only pressed: it releases with a click, no end of drag.
    EXPECT_EQ(log, (std::vector<std::string>{"right:up", "right:end", "left:up", "left:click", "left:up",
                                             "left:end"}));
    EXPECT_FALSE(es.IsPointerDown());
}

TEST_F(EventFixture, PointQueryFindsTheColliderOfEachGridCell) {
    auto& grid = CreateUIObject("grid", root);
    RectOf(grid)->SetSizeDelta({500, 500});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 100};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 5;
    std::vector<BoxCollider2D*> cells;
    for (int i = 0; i < 25; ++i)
        cells.push_back(&CreateUIObject("cell", &grid.transform()).AddComponent<BoxCollider2D>());
    // Cells get their places from the grid only in a layout pass, so the queries must come after
    // it.
    UISystem::UpdateLayout();
    Camera& cam = Camera::main();
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            // The cells fill the 500-unit grid exactly, so centres run from -200 to 200 in steps
            // of 100, with y falling as the row grows. Row 1, column 3 is at (100, 100) and must
            // find cells[8].
            Vector3 world = cam.ScreenToWorldPoint({S(-200.f + col * 100.f, 200.f - row * 100.f).x,
                                                    S(-200.f + col * 100.f, 200.f - row * 100.f).y, 0});
            // A zero direction makes the ray a query at a single point.
            RaycastHit2D hit = Physics2D::Raycast({world.x, world.y}, {0, 0}, 100);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.collider, cells[row * 5 + col]) << row << "," << col;
        }
    // The grid ends at x = 250, so a point at 300 is 50 units past its last column and must hit
    // nothing.
    Vector3 outside = cam.ScreenToWorldPoint({S(300, 0).x, S(300, 0).y, 0});
    EXPECT_FALSE(Physics2D::Raycast({outside.x, outside.y}, {0, 0}, 100));
}
