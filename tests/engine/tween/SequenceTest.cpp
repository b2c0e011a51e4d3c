/*
 * Builds timelines out of value tweens, steps the shared TweenManager by hand at 60 frames a
 * second and compares the values and the callback log at chosen moments. Tweens write into the
 * fixture's floats through captured references, and callbacks append to its log, so both value and
 * order can be checked. The manager is one instance for the whole process, which is why the
 * fixture empties it around each test. The cases cover placement, looping, killing, completing and
 * the refusal of a tween that already runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/tween/Sequence.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Instance().Clear(); }
    // Clearing here drops tweens that still hold references to this fixture's members or to a
    // finished test's locals before a later tick could call them.
    void TearDown() override { TweenManager::Instance().Clear(); }

    static void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Without it 0.25 s could come out a hair under
        // 15 frames and be cut to 14.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) TweenManager::Instance().Tick(kFrame, kFrame);
    }
    // The getter and setter hold v by reference, so v must outlive the tween. Linear easing makes
    // the expected values simple fractions of the time.
    Tween Linear(float& v, float end, float duration) {
        return Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }

    float a = 0.f, b = 0.f;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksKeepTheirPlaceOnTheTimeline) {
    Sequence seq = Sequence::Create();
    // The timeline is: a rises over 0 to 0.5 s, b joins at 0 and runs to 1 s, the interval fills 1
    // to 1.5 s, the callback sits at 1.5 s, and a falls over 1.5 to 2 s. The interval starts after
    // b, the longer of the joined pair.
    seq.Append(Linear(a, 1.f, 0.5f).OnComplete([&] { log.push_back("a done"); }))
        .Join(Linear(b, 1.f, 1.f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Linear(a, 0.f, 0.5f))
        .OnComplete([&] { log.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(seq.TimelineDuration(), 2.f);

    Run(0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 0.25f, 1e-3f);  // joined: runs alongside
    Run(0.75f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a done"}));
    Run(0.5f);  // the interval ends, the callback fires
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "callback"}));
    EXPECT_FLOAT_EQ(a, 1.f);  // the second move of `a` starts from where the first ended
    Run(0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "callback", "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndEndAtTheStart) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 1.f, 0.5f)).Append(Linear(b, 1.f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Run(1.f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    // 1.25 s in is 0.25 s into the way back, so the timeline stands at 0.75 s: b is at half and a
    // has not begun to fall.
    Run(0.25f);  // backwards: `b` goes first
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(a, 1.f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_FLOAT_EQ(b, 0.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindEveryTweenAndRefireCallbacks) {
    int calls = 0;
    Sequence seq = Sequence::Create();
    // The callback adds no length, so a cycle lasts 0.5 s and three take 1.5 s. It sits at the
    // very end of the cycle and must still fire in each one, the last included.
    seq.Append(Linear(a, 1.f, 0.5f)).AppendCallback([&] { ++calls; }).SetLoops(3);
    Run(0.75f);  // into the second cycle
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingASequenceEndsTheTweensInsideIt) {
    Tween inner = Linear(a, 1.f, 1.f);
    int innerCompletes = 0;
    inner.OnComplete([&] { ++innerCompletes; });
    Sequence seq = Sequence::Create();
    // The id goes on the sequence, not on inner, so KillTarget below counts one tween although two
    // end.
    seq.Append(inner).SetId(&a);
    Run(0.5f);
    inner.Kill();  // a tween inside a sequence is the sequence's to end
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(Tween::KillTarget(&a), 1);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(innerCompletes, 0);
    EXPECT_NEAR(a, 0.5f, 1e-2f);
}

TEST_F(SequenceTest, CompletingASequenceRunsEverythingLeftToTheEnd) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 1.f, 1.f))
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Linear(b, 2.f, 1.f));
    Run(0.2f);
    // At 0.2 s neither the callback nor b's tween has been reached. Complete has to pass through
    // both, not just jump the current tween to its end.
    seq.Complete();
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 2.f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
}

TEST_F(SequenceTest, AStartedTweenCannotJoinASequence) {
    Tween running = Linear(a, 1.f, 1.f);
    Run(0.1f);
    // Opened before Append, so that it is listening when the warning is logged.
    LogCapture capture;
    Sequence seq = Sequence::Create();
    seq.Append(running);
    EXPECT_TRUE(capture.Contains("cannot be added to a sequence", LogLevel::Warning));
    // 6 frames before and 54 now make the full second of the running tween; being refused neither
    // stops nor restarts it.
    Run(0.9f);
    EXPECT_FLOAT_EQ(a, 1.f);  // it simply ran on by itself
}

TEST_F(SequenceTest, ZeroLengthSequenceOfCallbacksRunsThemInTheFirstTick) {
    Sequence seq = Sequence::Create();
    seq.AppendCallback([&] { log.push_back("one"); }).AppendCallback([&] { log.push_back("two"); });
    Run(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(seq.IsActive());
}
