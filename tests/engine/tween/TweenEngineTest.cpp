// Tweens ticking from the engine's frame: transforms, targets that die,
// routines awaiting tweens, the time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

namespace {

// Adds nothing to Behaviour; the tests need a component of their own to start routines on and to
// lose when its object is destroyed.
class Owner : public engine::Behaviour {};

class TweenEngineTest : public ::testing::Test {
protected:
    // The time scale is static and outlives each harness, so it is set back on both sides; a scale
    // of 0 left behind would stall the game-time tweens of the next test.
    void SetUp() override { engine::Time::SetTimeScale(1.f); }
    void TearDown() override { engine::Time::SetTimeScale(1.f); }

    engine::Harness harness;
};

}  // namespace

TEST_F(TweenEngineTest, TransformTweensRunFromTheEngineFrame) {
    Transform& t = GameObject::Create("piece").transform();
    t.SetLocalPosition({0.f, 0.f, 0.f});
    Tween::MoveLocal(t, {10.f, 20.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Tween::Scale(t, 0.5f, 0.5f).SetEase(Ease::Linear);
    // Both moves write x. The delay equals the first move's length, so they follow each other
    // without overlapping, and the run ends at 1.5 s with x at 4.
    Tween::MoveLocalX(t, 4.f, 0.5f).SetDelay(1.f).SetEase(Ease::Linear);
    harness.RunFor(0.5f);
    EXPECT_NEAR(t.localPosition().x, 5.f, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, 10.f, 1e-3f);
    EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4f);
    harness.RunFor(1.f);
    EXPECT_NEAR(t.localPosition().x, 4.f, 1e-4f);  // the x move started from 10 after its delay
    EXPECT_NEAR(t.localPosition().y, 20.f, 1e-4f);
}

TEST_F(TweenEngineTest, WorldMoveUnderAMovedParent) {
    Transform& parent = GameObject::Create("board").transform();
    parent.SetPosition({100.f, 0.f, 0.f});
    Transform& child = GameObject::Create("piece", &parent).transform();
    Tween::Move(child, {150.f, 50.f, 0.f}, 0.2f);
    harness.RunFor(0.2f);
    EXPECT_NEAR(child.position().x, 150.f, 1e-3f);
    // The tween was given a world position; under a parent at x = 100 that is 150 - 100 = 50 in
    // local terms.
    EXPECT_NEAR(child.localPosition().x, 50.f, 1e-3f);
}

TEST_F(TweenEngineTest, ATweenDiesWithItsTargetWithoutCompleting) {
    GameObject& go = GameObject::Create("piece");
    int completes = 0, kills = 0;
    Tween t = Tween::MoveLocalY(go.transform(), 100.f, 1.f).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    harness.RunFor(0.25f);
    engine::Destroy(go);
    // Far longer than the 0.75 s the tween had left, so a tween that had merely gone on would have
    // completed by now.
    harness.RunFor(1.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenEngineTest, CompletingATweenWhoseTargetIsGoneWritesNothing) {
    GameObject& go = GameObject::Create("image");
    const Ref<GameObject> ref(go);  // `go` itself may be freed once destroyed
    int writes = 0, completes = 0;
    // The getter and setter touch no object, so the only tie to go is SetTarget. Any write after
    // its death is counted instead of crashing the test.
    Tween t = Tween::To<float>([] { return 0.f; }, [&](float) { ++writes; }, 1.f, 1.f)
                  .SetTarget(go)
                  .OnComplete([&] { ++completes; });
    harness.Step();
    const int before = writes;
    engine::Destroy(go);
    harness.Step();  // the object goes at the end of this frame
    // Counted after the step because the tween may still write during the frame in which its
    // target goes. The rule tested is that nothing is written from then on.
    const int atDeath = writes;
    EXPECT_GE(atDeath, before);
    t.Complete();
    // Asks for completion, yet finds no tween for the dead target, so the count is 0 and neither
    // the setter nor OnComplete runs.
    EXPECT_EQ(Tween::KillTarget(ref, true), 0);
    harness.RunFor(0.5f);
    EXPECT_EQ(writes, atDeath);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenEngineTest, KillByTransformTargetWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        Transform& t = GameObject::Create("piece").transform();
        Tween::MoveLocalX(t, 100.f, 1.f).SetEase(Ease::Linear);
        Tween::Scale(t, 2.f, 1.f).SetEase(Ease::Linear);
        harness.RunFor(0.5f);
        EXPECT_TRUE(Tween::IsTweening(t));
        // Two tweens share the transform as target, and one call ends both. Stopped at 0.5 s they
        // stay at 50 and 1.5; completed, they jump to 100 and 2.
        EXPECT_EQ(Tween::KillTarget(t, complete), 2);
        EXPECT_FALSE(Tween::IsTweening(t));
        EXPECT_NEAR(t.localPosition().x, complete ? 100.f : 50.f, 1e-3f);
        // A second more would show a tween that was still alive, as the scale would drift away
        // from where the kill left it.
        harness.RunFor(1.f);
        EXPECT_NEAR(t.localScale().x, complete ? 2.f : 1.5f, 1e-3f);
    }
}

TEST_F(TweenEngineTest, RotationTakesTheShortestWayUnlessToldOtherwise) {
    struct Case {
        float from, to;
        engine::RotateMode mode;
        float expectedMid;
    };
    // From 170 to -170 the plain difference is -340, but the short way is +20, so the middle is
    // 180. From 0 to 270 it is -90, hence -45. Beyond360 keeps the full 720, two whole turns, with
    // 360 in the middle.
    const Case cases[] = {
        {170.f, -170.f, engine::RotateMode::Shortest, 180.f},
        {0.f, 270.f, engine::RotateMode::Shortest, -45.f},
        {0.f, -90.f, engine::RotateMode::Shortest, -45.f},
        {0.f, 720.f, engine::RotateMode::Beyond360, 360.f},
    };
    for (const Case& c : cases) {
        Transform& t = GameObject::Create("shape").transform();
        t.SetLocalRotation(c.from);
        Tween::RotateLocal(t, c.to, 0.5f, c.mode).SetEase(Ease::Linear);
        harness.RunFor(0.25f);
        EXPECT_NEAR(t.localRotation(), c.expectedMid, 1e-2f) << c.from << " -> " << c.to;
        harness.RunFor(0.25f);
        // Compares directions, not raw numbers: a turn from 170 by +20 may end at 190, which is
        // the same angle as -170.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(t.localRotation(), c.to), 0.f, 1e-2f)
            << c.from << " -> " << c.to;
    }
}

TEST_F(TweenEngineTest, GameTimeTweensStopAtTimeScaleZeroRealTimeOnesGoOn) {
    Transform& game = GameObject::Create("game").transform();
    Transform& real = GameObject::Create("real").transform();
    Tween::MoveLocalX(game, 1.f, 1.f).SetEase(Ease::Linear);
    Tween::MoveLocalX(real, 1.f, 1.f).SetEase(Ease::Linear).SetRealtime();
    engine::Time::SetTimeScale(0.f);
    // The harness goes on stepping frames at scale 0. Half a second of real time passes for one
    // tween and no time at all for the other.
    harness.RunFor(0.5f);
    EXPECT_FLOAT_EQ(game.localPosition().x, 0.f);
    EXPECT_NEAR(real.localPosition().x, 0.5f, 1e-3f);
    engine::Time::SetTimeScale(1.f);
    // The game tween needs its whole second from here, since it gained nothing while the scale was
    // 0.
    harness.RunFor(1.f);
    EXPECT_NEAR(game.localPosition().x, 1.f, 1e-4f);
}

namespace {

// log and frames are references used after each co_await, so the caller's vectors must live until
// the routine ends. The Ref is taken by value and kept in the coroutine's own frame.
Routine AwaitMoves(Ref<Transform> t, std::vector<std::string>& log, std::vector<int>& frames) {
    // The awaited result is true when the tween completed and false when it was killed; the
    // routine resumes either way.
    const bool moved = co_await Tween::MoveLocalX(t, 1.f, 0.5f);
    log.push_back(moved ? "moved" : "move killed");
    frames.push_back(engine::Time::frameCount());
    // The address of log serves as an id known to both sides, so the test can kill this tween
    // without holding its handle.
    const bool scaled = co_await Tween::Scale(t, 2.f, 0.25f).SetId(&log).Await();
    log.push_back(scaled ? "scaled" : "scale killed");
}

}  // namespace

TEST_F(TweenEngineTest, RoutineAwaitsATweenAndResumesInTheFrameItEnds) {
    GameObject& go = GameObject::Create("piece");
    Owner& owner = go.AddComponent<Owner>();
    std::vector<std::string> log;
    std::vector<int> frames;
    int completedInFrame = -1;
    // The first tween the routine makes is the move; watch when it completes.
    owner.StartRoutine(AwaitMoves(go.transform(), log, frames), "await moves");
    harness.RunUntil([&] { return !log.empty(); }, 2.f);
    // ASSERT, not EXPECT: frames[0] is read below, and the vector would be empty if the routine
    // had not resumed within the 2 s limit.
    ASSERT_EQ(log, (std::vector<std::string>{"moved"}));
    EXPECT_NEAR(go.transform().localPosition().x, 1.f, 1e-4f);
    completedInFrame = frames[0];
    EXPECT_EQ(completedInFrame, 30);  // 0.5 s at 60 frames a second: no frame lost
    // 0.1 s into a 0.25 s tween, so the scale is certain to be running when it is killed.
    harness.RunFor(0.1f);
    Tween::KillTarget(&log);  // killed: the routine still goes on, told so
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "scale killed"}));
}

TEST_F(TweenEngineTest, AwaitingASequence) {
    GameObject& go = GameObject::Create("panel");
    Owner& owner = go.AddComponent<Owner>();
    bool done = false;
    // Captures nothing on purpose: a coroutine lambda reaches its captures through the lambda
    // object, while parameters are kept in the coroutine's frame.
    auto flow = [](Ref<Transform> t, bool& doneFlag) -> Routine {
        auto seq = engine::Sequence::Create();
        // 0.2 s of movement and 0.1 s of interval. The routine must still be waiting when the move
        // ends, because the trailing interval is part of the sequence.
        seq.Append(Tween::MoveLocalY(t, 10.f, 0.2f)).AppendInterval(0.1f);
        co_await seq;
        doneFlag = true;
    };
    owner.StartRoutine(flow(go.transform(), done), "sequence");
    harness.RunFor(0.2f);
    EXPECT_FALSE(done);
    harness.RunFor(0.1f);
    EXPECT_TRUE(done);
}

namespace {

// Takes the handle by value, so it stays in the coroutine's frame while the routine waits. resumed
// is set only if control comes back from the await.
Routine AwaitOne(Tween tween, bool killIfStopped, bool& resumed) {
    co_await tween.Await(killIfStopped);
    resumed = true;
}

}  // namespace

TEST_F(TweenEngineTest, StoppingAnAwaitingRoutineKillsTheTweenOnlyWhenAskedTo) {
    for (bool killIfStopped : {false, true}) {
        GameObject& view = GameObject::Create("view");
        Owner& owner = view.AddComponent<Owner>();
        // A separate object, so that destroying view stops the routine without touching the
        // tween's target.
        Transform& hand = GameObject::Create("hand").transform();
        bool resumed = false;
        Tween move = Tween::MoveLocalX(hand, 1.f, 1.f);
        owner.StartRoutine(AwaitOne(move, killIfStopped, resumed), "await one");
        harness.RunFor(0.25f);
        engine::Destroy(view);  // the routine's owner goes; the tween's target stays
        harness.RunFor(0.25f);
        EXPECT_FALSE(resumed);
        // Half of the 1 s move has passed, so it is still active unless stopping the routine
        // killed it.
        EXPECT_EQ(move.IsActive(), !killIfStopped) << killIfStopped;
        // Carries a surviving move past its end; a killed one must not count as complete even
        // then.
        harness.RunFor(1.f);
        EXPECT_EQ(move.IsComplete(), !killIfStopped) << killIfStopped;
    }
}

// Uses no fixture, because the two harnesses have to live one after the other while the
// TweenManager instance stays the same.
TEST(TweenEngine, TweensLeftFromAnEngineThatIsGoneAreDropped) {
    float old = 0.f;
    {
        engine::Harness first;
        // 10 s long, so it is far from finished when the first harness goes out of scope. old is
        // declared outside the block, which lets a late write show up as a changed value.
        Tween::Value(0.f, 1.f, 10.f, [&](float v) { old = v; }).SetEase(Ease::Linear);
        first.Step();
        EXPECT_GT(old, 0.f);
    }
    const float frozen = old;
    engine::Harness second;
    float fresh = 0.f;
    Tween::Value(0.f, 1.f, 1.f, [&](float v) { fresh = v; });
    second.RunFor(0.5f);
    EXPECT_GT(fresh, 0.f);
    EXPECT_FLOAT_EQ(old, frozen);
    // Only the new tween is counted; at 0.5 of its 1 s it is still running.
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 1);
}
