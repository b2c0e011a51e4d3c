/*
 * Tests single value tweens without an engine, by calling Tick on the shared TweenManager with
 * chosen frame times. A tween reads its start through a getter and writes through a setter, and
 * the tests watch the target variable and count callbacks. Most of them run to a moment where
 * linear easing gives an easy fraction, then check value, handle state and counters together. The
 * manager outlives each test and is cleared around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Drives the tween manager by hand; no engine needed for value tweens.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Instance().Clear(); }
    void TearDown() override { TweenManager::Instance().Clear(); }

    // A negative unscaled time stands for "same as dt". Passing both, as in Tick(0.f, kFrame),
    // plays a frame at time scale 0.
    static void Tick(float dt = kFrame, float unscaled = -1.f) {
        TweenManager::Instance().Tick(dt, unscaled < 0.f ? dt : unscaled);
    }
    static void Run(float seconds, float dt = kFrame) {
        // Rounded to the nearest whole frame, so that a quotient such as 29.9999 still gives 30
        // ticks.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) Tick(dt);
    }

    float value = 0.f;
    // Both lambdas capture the fixture through this, so the tween must be gone before the fixture
    // is; TearDown sees to that.
    Tween FloatTo(float end, float duration) {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

}  // namespace

TEST_F(TweenTest, ReachesTheEndOnTheLastFrameAndCompletesOnce) {
    int completed = 0;
    Tween t = FloatTo(10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(59 * kFrame);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 10.f * 59.f / 60.f, 1e-3f);
    EXPECT_EQ(completed, 0);
    Tick();
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Another second of ticks would expose a tween that completes twice or stays in the manager
    // after its end.
    Run(1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, WithoutAnEaseTheDefaultOutQuadIsUsed) {
    // The handle is dropped at once, and the tween still runs: the manager keeps it going. Half
    // way, OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    FloatTo(1.f, 1.f);
    Run(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    int started = 0;
    FloatTo(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Run(0.25f);
    EXPECT_EQ(started, 0);
    value = 4.f;  // changed while the tween waits
    // The first 0.25 s uses up the delay and the next 0.5 s is half the duration: 4 + (10 - 4) *
    // 0.5 = 7.
    Run(0.25f + 0.5f);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(value, 7.f, 1e-3f);  // halfway from 4, not from 0
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expectedEverySecondHalf;  // value at 0.5 s, 1.0 s, 1.5 s, ...
        int steps;
    };
    // On the boundary between two Restart cycles the value already belongs to the new one, so at
    // 1.0 s it is 0, not 10; only the last cycle stays on 10. An even number of Yoyo cycles ends
    // at the start value, an odd number at the end value. The last entry of each row is taken half
    // a second after the finish, to show that the value holds.
    const Case cases[] = {
        {LoopType::Restart, 2, {5.f, 0.f, 5.f, 10.f, 10.f}, 2},
        {LoopType::Yoyo, 2, {5.f, 10.f, 5.f, 0.f, 0.f}, 2},
        {LoopType::Yoyo, 3, {5.f, 10.f, 5.f, 0.f, 5.f, 10.f, 10.f}, 3},
    };
    for (const Case& c : cases) {
        TweenManager::Instance().Clear();
        value = 0.f;
        int steps = 0, completes = 0;
        FloatTo(10.f, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.expectedEverySecondHalf.size(); ++i) {
            Run(0.5f);
            EXPECT_NEAR(value, c.expectedEverySecondHalf[i], 1e-3f)
                << "loops " << c.loops << " at " << (i + 1) * 0.5f;
        }
        // The last cycle counts as a step as well, so two loops give two steps but a single
        // completion.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoRunsUntilKilledAndCompletingEndsOnTheEndValue) {
    int completes = 0;
    Tween t = FloatTo(1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    Run(10.25f);  // 20 cycles and a half: on the way up
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Run(0.5f);  // half way down
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // The tween is in its 22nd cycle, heading back to 0. With no last cycle to work out an end
    // from, Complete settles on the end value, 1.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float expectedValue;
        int expectedCompletes;
    };
    // Killed at 0.25 s, the value stays at 2.5; with completion it jumps to 10 and OnComplete runs
    // once. OnKill runs once in both cases.
    const Case cases[] = {{false, 2.5f, 0}, {true, 10.f, 1}};
    // Only the addresses matter, as ids; the numbers stored are not read.
    int targetTag = 0, otherTag = 0;
    for (const Case& c : cases) {
        TweenManager::Instance().Clear();
        value = 0.f;
        float other = 0.f;
        int completes = 0, kills = 0;
        FloatTo(10.f, 1.f)
            .SetEase(Ease::Linear)
            .SetId(&targetTag)
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
        Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f).SetId(&otherTag);
        Run(0.25f);
        EXPECT_TRUE(Tween::IsTweening(&targetTag));
        EXPECT_EQ(Tween::KillTarget(&targetTag, c.complete), 1);
        EXPECT_FALSE(Tween::IsTweening(&targetTag));
        EXPECT_NEAR(value, c.expectedValue, 1e-3f);
        EXPECT_EQ(completes, c.expectedCompletes);
        EXPECT_EQ(kills, 1);
        const float frozen = value;
        // Also long enough for the other tween to finish its 1 s, before other goes out of scope
        // at the end of the pass.
        Run(1.f);
        EXPECT_FLOAT_EQ(value, frozen);  // nothing writes it any more
        EXPECT_FLOAT_EQ(other, 1.f);     // the other target's tween ran on
    }
}

TEST_F(TweenTest, ZeroLengthTweensApplyInTheFirstTickInTheOrderMade) {
    std::vector<std::string> order;
    FloatTo(1.f, 0.f).OnComplete([&] { order.push_back("first"); });
    FloatTo(2.f, 0.f).OnComplete([&] { order.push_back("second"); });
    FloatTo(3.f, 0.f).OnComplete([&] { order.push_back("third"); });
    // All three tweens write the same variable, so the 3 left at the end shows that the last one
    // made was also the last applied.
    Tick(0.f);  // even a frame in which no game time passes
    EXPECT_FLOAT_EQ(value, 3.f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TweenTest, ZeroLengthTweenMadeInACallbackAppliesInTheSameTick) {
    FloatTo(1.f, 0.1f).OnComplete([&] { FloatTo(5.f, 0.f); });
    // 6 frames, exactly the length of the first tween. No tick is left over, so the 5 can only
    // come from the tick in which the callback made the new tween.
    Run(0.1f);
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float game = 0.f, real = 0.f;
    Tween::Value(0.f, 1.f, 1.f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    Tween::Value(0.f, 1.f, 1.f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealtime();
    for (int i = 0; i < 30; ++i) Tick(0.f, kFrame);  // time scale 0
    EXPECT_FLOAT_EQ(game, 0.f);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3.f;
    // The 2 is added to the start value: 3 + 2 = 5. An absolute end would have left 2.
    FloatTo(2.f, 0.5f).SetRelative();
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
}

TEST_F(TweenTest, IntColourTextAndDelayedCallTweens) {
    int coins = 100;
    std::vector<int> shown;
    Tween::To<int>([&] { return coins; },
                   [&](int v) {
                       coins = v;
                       shown.push_back(v);
                   },
                   103, 0.2f)
        .SetEase(Ease::Linear);
    Color colour(1.f, 0.5f, 0.f, 1.f);
    Tween::Fade([&] { return colour; }, [&](const Color& c) { colour = c; }, 0.f, 0.2f);
    std::string text = "old";
    Tween::Text([&] { return text; }, [&](const std::string& s) { text = s; }, "brand new", 0.2f);
    bool called = false;
    Tween::DelayedCall(0.1f, [&] { called = true; });
    // Stops at the delayed call's time, with the other tweens half way; the second 0.1 s brings
    // them to their ends.
    Run(0.1f);
    EXPECT_TRUE(called);
    Run(0.1f);
    EXPECT_EQ(coins, 103);
    // Neighbours may be equal, since 12 frames share the few whole numbers from 100 to 103; what
    // must not happen is a step back.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1], shown[i]);          // whole numbers, counting up
    EXPECT_EQ(colour, Color(1.f, 0.5f, 0.f, 0.f));  // only the alpha moved
    EXPECT_EQ(text, "brand new");
}

TEST_F(TweenTest, KilledTweenCanBeKilledAgainHarmlesslyAndEmptyHandlesIgnoreCalls) {
    Tween t = FloatTo(1.f, 1.f);
    t.Kill();
    // Asking for completion on a dead tween does not revive it: IsComplete stays false and the
    // value stays 0.
    t.Kill(true);
    EXPECT_FALSE(t.IsComplete());
    Tween empty;
    // A default-made handle refers to no tween, yet the whole chain must be callable on it.
    empty.SetEase(Ease::OutBack).SetDelay(1.f).Kill();
    EXPECT_FALSE(empty.IsActive());
    Tick();
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
    Tween t = FloatTo(1.f, 1.f).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    // Longer than the 0.75 s left, so the tween would have finished if pausing did not stop its
    // clock.
    Run(1.f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    Run(0.75f);
    EXPECT_FLOAT_EQ(value, 1.f);
}
