// A window draws only when something on screen changed and sleeps while
// nothing moves: the decisions of UISystem (draw or not) and FramePacer (how
// long to sleep, how far to step), driven here frame by frame by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Harness.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FramePacer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPoll = 0.25;

// Writes its text's plain field from Update when asked, as a countdown on screen would.
struct Countdown : Behaviour {
    Text* text = nullptr;
    std::string next;
    void Update() override {
        if (!next.empty()) text->text = next;
    }
};

struct DrawOnChangeTest : ::testing::Test {
    Harness h{216, 384};
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::ForSurface(216, 384);
    FramePacer pacer{kFrame, kPoll};
    Image* image = nullptr;
    Text* text = nullptr;

    void SetUp() override {
        ASSERT_TRUE(renderer);
        UISystem::Install(h.engine());
        TweenManager::Instance().AttachToEngine();
        UISystem::SetRenderer(renderer.get());
        UISystem::SetDrawOnlyWhenChanged(true);
        auto& canvas = CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& box = CreateUIObject("Box", &canvas.transform());
        RectOf(box)->SetSizeDelta({200, 200});
        image = &box.AddComponent<Image>();
        auto& label = CreateUIObject("Label", &canvas.transform());
        text = &label.AddComponent<Text>();
        text->text = "3";
        Settle();
    }
    void TearDown() override {
        UISystem::SetDrawOnlyWhenChanged(false);
        UISystem::SetRenderer(nullptr);
        TweenManager::Instance().Clear();
    }
    // One frame of the window loop; true when it drew.
    bool Frame(float dt = static_cast<float>(kFrame)) {
        h.Step(dt);
        pacer.FrameDone(h.engine(), UISystem::LastFrameDrew(), false);
        return UISystem::LastFrameDrew();
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) Frame();
    }
    // Sleeps as the loop would (the wait runs out), then steps by what the pacer says.
    bool SleepThenFrame() {
        double wait = pacer.WaitSeconds(h.engine(), 0.0);
        return Frame(pacer.StepFor(wait, false));
    }
};

TEST_F(DrawOnChangeTest, AStillScreenDrawsNothingAndSleepsAsLongAsItMay) {
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Frame()) << "frame " << i;
    EXPECT_TRUE(pacer.quiet());
    EXPECT_DOUBLE_EQ(pacer.WaitSeconds(h.engine(), 0.0), kPoll);
}

TEST_F(DrawOnChangeTest, ATweenStartedWhileQuietIsDrawnFromItsFirstFrameToItsLast) {
    ASSERT_TRUE(pacer.quiet());
    // The loop slept 0.2 s when a tap ended the sleep: game time first catches up, without the tap.
    const double slept = 0.2;
    const double before = Time::timeAsDouble();
    float catchUp = pacer.CatchUpFor(slept, true);
    EXPECT_FLOAT_EQ(catchUp, static_cast<float>(slept - kFrame));
    EXPECT_FALSE(Frame(catchUp));
    // Then the tap's own frame starts a tween, which is drawn from its start.
    Tween::MoveLocal(&image->transform(), {50, 0, 0}, 0.5f);
    float dt = pacer.StepFor(slept, true);
    EXPECT_FLOAT_EQ(dt, static_cast<float>(kFrame));
    EXPECT_TRUE(Frame(dt));
    EXPECT_NEAR(Time::timeAsDouble() - before, slept, 1e-6);  // game time kept up with the sleep
    EXPECT_LT(image->transform().localPosition().x, 50.f * 0.1f);  // begun from its start, not 3 s in
    int frames = 1;
    EXPECT_FLOAT_EQ(pacer.CatchUpFor(0.5, true), 0.f);  // busy: no sleep to catch up on
    while (TweenManager::Instance().ActiveCount() > 0 && frames < 100) {
        EXPECT_FALSE(pacer.quiet());
        EXPECT_DOUBLE_EQ(pacer.WaitSeconds(h.engine(), kFrame / 4),
                         kFrame * 3 / 4);  // paced at the display rate
        EXPECT_TRUE(Frame()) << "frame " << frames;
        ++frames;
    }
    EXPECT_FLOAT_EQ(image->transform().localPosition().x, 50.f);
    Settle();
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(pacer.quiet());
}

// A timer due later is what the quiet loop sleeps for, and the step after the sleep makes it due.
TEST_F(DrawOnChangeTest, AWaitOrDelayedCallDueLaterWakesTheLoopInTime) {
    struct Case {
        const char* what;
        double realSeconds;  // until due
        std::function<void(DrawOnChangeTest&, bool&)> start;
    };
    const Case cases[] = {
        {"a delayed call", 0.1,
         [](DrawOnChangeTest&, bool& done) { DelayCall(0.1f, [&done] { done = true; }); }},
        {"a delayed call in real time", 0.15,
         [](DrawOnChangeTest&, bool& done) {
             DelayCall(
                 0.15f, [&done] { done = true; }, true);
         }},
        {"a routine's wait", 0.2,
         [](DrawOnChangeTest&, bool& done) {
             StartRoutine([&done]() -> Routine {
                 co_await WaitForSeconds(0.2f);
                 done = true;
             });
         }},
        {"a routine's real-time wait", 0.05,
         [](DrawOnChangeTest&, bool& done) {
             StartRoutine([&done]() -> Routine {
                 co_await WaitForSecondsRealtime(0.05f);
                 done = true;
             });
         }},
        {"a wait in half-speed game time", 0.2,
         [](DrawOnChangeTest&, bool& done) {
             Time::SetTimeScale(0.5f);
             DelayCall(0.1f, [&done] { done = true; });
         }},
        {"a delayed call beyond the poll", 0.6,
         [](DrawOnChangeTest&, bool& done) { DelayCall(0.6f, [&done] { done = true; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool done = false;
        c.start(*this, done);
        Frame();  // the frame in which it was made
        ASSERT_TRUE(pacer.quiet());
        double slept = 0.0;
        int sleeps = 0;
        while (!done && sleeps < 10) {
            double wait = pacer.WaitSeconds(h.engine(), 0.0);
            EXPECT_LE(wait, kPoll);
            slept += wait;
            Frame(pacer.StepFor(wait, false));
            ++sleeps;
        }
        EXPECT_TRUE(done);
        EXPECT_NEAR(slept, c.realSeconds - kFrame, 1e-4);  // the frame it was made in took a frame off
        Time::SetTimeScale(1.f);
        Settle();
    }
}

TEST_F(DrawOnChangeTest, APlainFieldChangedInUpdateIsDrawnOnce) {
    auto& countdown = text->gameObject().AddComponent<Countdown>();
    countdown.text = text;
    Settle();
    ASSERT_FALSE(Frame());
    countdown.next = "2";  // nothing marks the screen: only the picture differs
    EXPECT_TRUE(SleepThenFrame());
    EXPECT_FALSE(Frame());
    image->color = Color(1, 0, 0, 1);  // a plain field of a graphic
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
}

TEST_F(DrawOnChangeTest, ARoutineTestedEveryFrameKeepsTheLoopAwakeWithoutDrawing) {
    bool ready = false;
    StartRoutine([&ready]() -> Routine {
        auto wait = WaitUntil([&ready] { return ready; });
        co_await wait;
    });
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(pacer.quiet());
    ready = true;
    Frame();
    Frame();
    EXPECT_TRUE(pacer.quiet());
}

TEST_F(DrawOnChangeTest, WithThePolicyOffEveryFrameDraws) {
    UISystem::SetDrawOnlyWhenChanged(false);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Frame());
}

}  // namespace
