/*
 * Runs coroutines on behaviours and checks when they resume, how they end and what stops them.
 * StartRoutine executes a body up to its first unfinished wait, and the harness then resumes it
 * frame by frame, so tick counts include whatever ran before the first step. The bodies report
 * through locals or the fixture's journal, held by reference, and these must outlive the last
 * resume.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using coretest::Journal;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    Behaviour& MakeOwner(const std::string& name = "Owner") {
        return GameObject::Create(name).AddComponent<Behaviour>();
    }
    Journal journal;  // outlives the harness, whose shutdown still calls OnDisable/OnDestroy
    Harness harness;
};

// The reference parameter stays a reference inside the coroutine frame, so the caller's flag has
// to live until the routine last resumes.
Routine WaitThenMark(bool& done, float seconds, bool realtime) {
    if (realtime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    done = true;
}

// runSeconds is unscaled time. A game-time wait sees it multiplied by timeScale, while a realtime
// wait sees it as it is.
struct TimeCase {
    const char* name;
    bool realtime;
    float timeScale;
    float runSeconds;
    bool expectDone;
};

class RoutineTimeTest : public RoutineTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(RoutineTimeTest, WaitFollowsTheRightClock) {
    const TimeCase& c = GetParam();
    bool done = false;
    Time::SetTimeScale(c.timeScale);
    MakeOwner().StartRoutine(WaitThenMark(done, 0.5f, c.realtime));
    harness.RunFor(c.runSeconds);
    EXPECT_EQ(done, c.expectDone);
}

// The wait is 0.5 s in each case. At half speed, 0.9 s of running gives 0.45 s of game time, which
// is too little, while 1 s gives exactly 0.5 s and ends it. At scale 0 game time never advances,
// so even 5 s isn't enough, but the realtime wait still ends after 0.5 s.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineTimeTest,
                         ::testing::Values(TimeCase{"GameTimeEnds", false, 1.f, 0.5f, true},
                                           TimeCase{"GameTimeNotYet", false, 1.f, 0.45f, false},
                                           TimeCase{"GameTimeFrozen", false, 0.f, 5.f, false},
                                           TimeCase{"GameTimeHalfSpeed", false, 0.5f, 0.9f, false},
                                           TimeCase{"GameTimeHalfSpeedEnds", false, 0.5f, 1.f, true},
                                           TimeCase{"RealTimeWhileFrozen", true, 0.f, 0.5f, true},
                                           TimeCase{"RealTimeNotYet", true, 0.f, 0.45f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndZeroWaitsStillYieldAFrame) {
    int step = 0;
    auto body = [&]() -> Routine {
        step = 1;
        co_await WaitForSeconds(0.f);
        step = 2;
        co_await NextFrame();
        step = 3;
    };
    auto handle = MakeOwner().StartRoutine(body());
    EXPECT_EQ(step, 1);
    // A wait of zero seconds still suspends, so step is 1 after the start and becomes 2 here. The
    // next step sets 3 and finishes the routine in the same frame.
    harness.Step();
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(handle.IsRunning());
    harness.Step();
    EXPECT_EQ(step, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, PredicateIsTestedOncePerFrame) {
    int tests = 0;
    bool open = false;
    bool passed = false;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++tests;
            return open;
        });
        passed = true;
    };
    MakeOwner().StartRoutine(body());
    EXPECT_EQ(tests, 1) << "tested when awaited";
    harness.RunFor(10 * Harness::kFrame);
    // One test happens at the await itself and one in each of the ten frames, which makes 11. The
    // twelfth sees the open gate and lets the body go on in that same frame.
    EXPECT_EQ(tests, 11);
    open = true;
    harness.Step();
    EXPECT_EQ(tests, 12);
    EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, SatisfiedPredicateDoesNotWait) {
    bool passed = false;
    auto body = [&]() -> Routine {
        co_await WaitWhile([] { return false; });
        passed = true;
    };
    MakeOwner().StartRoutine(body());
    // No step is needed: the condition is already false when awaited, so the body runs to its end
    // inside StartRoutine.
    EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLoggedWithItsName) {
    LogCapture log;
    int ticksA = 0, ticksB = 0;
    auto counter = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    // Bad sits between two healthy routines, so its exception is raised while B is still waiting
    // for its turn in the frame. Both counters reach 6, one tick at the start plus five frames,
    // which shows the throw doesn't cut the pass short.
    auto& owner = MakeOwner();
    owner.StartRoutine(counter(ticksA), "A");
    auto bad = owner.StartRoutine(failing(), "Bad");
    owner.StartRoutine(counter(ticksB), "B");
    harness.RunFor(5 * Harness::kFrame);
    EXPECT_TRUE(log.Contains("Routine Bad failed: boom", LogLevel::Error));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(ticksA, 6);
    EXPECT_EQ(ticksB, 6);
}

TEST_F(RoutineTest, ChildExceptionReachesTheAwaitingParent) {
    std::string caught;
    auto child = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("child failed");
    };
    auto parent = [&]() -> Routine {
        try {
            // The child's exception is rethrown at this co_await, one frame after the start. The
            // parent handles it and runs to its end in that same step, so nothing is left running.
            co_await child();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    auto h = MakeOwner().StartRoutine(parent());
    harness.Step();
    EXPECT_EQ(caught, "child failed");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    int ticks[3] = {0, 0, 0};
    auto counter = [](int& t) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++t;
        }
    };
    auto& deactivated = MakeOwner("Deactivated");
    auto& destroyed = MakeOwner("Destroyed");
    auto& disabled = MakeOwner("Disabled");
    auto h0 = deactivated.StartRoutine(counter(ticks[0]));
    auto h1 = destroyed.StartRoutine(counter(ticks[1]));
    auto h2 = disabled.StartRoutine(counter(ticks[2]));
    harness.Step();

    // Each counter stands at 1 here. Deactivating stops a routine at once, so the first stays at 1
    // and its handle is dead before another frame runs. Destroy waits for the end of the frame,
    // which allows one more tick, giving 2. Disabling the behaviour stops nothing, so three more
    // frames give 4.
    deactivated.gameObject().SetActive(false);
    Destroy(destroyed.gameObject());
    disabled.SetEnabled(false);
    EXPECT_FALSE(h0.IsRunning());
    harness.RunFor(3 * Harness::kFrame);
    EXPECT_EQ(ticks[0], 1);
    EXPECT_EQ(ticks[1], 2) << "still ran in the frame of the Destroy call";
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_EQ(ticks[2], 4);
    EXPECT_TRUE(h2.IsRunning());

    // Reactivating does not bring a stopped routine back.
    deactivated.gameObject().SetActive(true);
    harness.Step();
    EXPECT_EQ(ticks[0], 1);
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheChildrensRoutines) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.transform()).AddComponent<Behaviour>();
    auto h = child.StartRoutine([]() -> Routine {
        for (;;) co_await NextFrame();
    }());
    // The child itself is never switched off. It becomes inactive through its parent, and that is
    // enough to stop its routine without a step.
    parent.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    auto& owner = MakeOwner("Sleeping");
    owner.gameObject().SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body() merely creates the routine; its code first runs inside StartRoutine. That is
    // why a refused start leaves ran false, although the coroutine object already existed.
    auto h = owner.StartRoutine(body(), "Nap");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(
        log.Contains("Routine Nap couldn't be started because the game object 'Sleeping' is inactive"));
}

TEST_F(RoutineTest, RoutineCanStopItsOwnRoutinesFromInside) {
    auto& owner = MakeOwner();
    bool after = false;
    auto body = [&]() -> Routine {
        co_await NextFrame();
        // The routine is executing while it gets stopped, so its frame can't be destroyed during
        // this call. The body carries on to its next co_await and is not resumed from there.
        owner.StopAllRoutines();
        co_await NextFrame();
        after = true;
    };
    auto h = owner.StartRoutine(body());
    harness.RunFor(3 * Harness::kFrame);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(after);
}

TEST_F(RoutineTest, RoutinesResumeInCreationOrderAndEndOfFrameAfterLateUpdate) {
    struct Late : Behaviour {
        Journal* j;
        void LateUpdate() override { j->Add("late"); }
    };
    auto& late = GameObject::Create("L").AddComponent<Late>();
    late.j = &journal;
    auto& owner = MakeOwner();
    for (std::string id : {"r1", "r2", "r3"}) {
        // The lambda is called on the spot, so its closure is gone before the routine resumes. The
        // values therefore travel as parameters, which live in the coroutine frame: id as a copy
        // and the journal as a reference.
        owner.StartRoutine([](Journal& j, std::string id) -> Routine {
            co_await NextFrame();
            j.Add(id);
        }(journal, id));
    }
    owner.StartRoutine([](Journal& j) -> Routine {
        co_await WaitForEndOfFrame();
        j.Add("eof");
    }(journal));
    harness.engine().onLateTick.Subscribe([&] { journal.Add("tick"); });
    harness.Step();
    // Within one frame, NextFrame routines come before LateUpdate, onLateTick follows it, and
    // end-of-frame routines come last.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r1", "r2", "r3", "late", "tick", "eof"}));
}

TEST_F(RoutineTest, WhenAllWaitsForEveryChildAndAChildRoutineRunsToCompletion) {
    auto wait = [](float s, int& out, int v) -> Routine {
        co_await WaitForSeconds(s);
        out = v;
    };
    int a = 0, b = 0, c = 0;
    bool done = false;
    auto parent = [&]() -> Routine {
        std::vector<Routine> all;
        all.push_back(wait(0.1f, a, 1));
        all.push_back(wait(0.3f, b, 2));
        // The children wait side by side, so this takes as long as the longest, 0.3 s, not 0.4 s.
        // The wait for c begins after that, which leaves c at 0 after 0.3 s. It needs another 0.1
        // s, and the test runs 0.12 s to leave some slack.
        co_await WhenAll(std::move(all));
        co_await wait(0.1f, c, 3);
        done = true;
    };
    MakeOwner().StartRoutine(parent());
    harness.RunFor(0.3f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 0);
    EXPECT_FALSE(done);
    harness.RunFor(0.12f);
    EXPECT_TRUE(done);
    EXPECT_EQ(c, 3);
}

TEST_F(RoutineTest, StoppingTheParentStopsItsWhenAllChildren) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    auto parent = [&]() -> Routine {
        std::vector<Routine> all;
        all.push_back(forever());
        co_await WhenAll(std::move(all));
    };
    auto& owner = MakeOwner();
    auto h = owner.StartRoutine(parent());
    harness.Step();
    h.Stop();
    // The one tick comes from the step before Stop. Three more frames add none, and the engine's
    // count of zero shows that neither the parent nor its child is still registered.
    harness.RunFor(3 * Harness::kFrame);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(harness.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitForRoutineEndsWithTheOther) {
    auto& owner = MakeOwner();
    auto first = owner.StartRoutine([]() -> Routine { co_await WaitForSeconds(0.2f); }());
    bool after = false;
    auto body = [&]() -> Routine {
        co_await WaitForRoutine(first);
        after = true;
    };
    owner.StartRoutine(body());
    // The first routine ends at 0.2 s, so the waiter is still held at 0.15 s and released by 0.25
    // s.
    harness.RunFor(0.15f);
    EXPECT_FALSE(after);
    harness.RunFor(0.1f);
    EXPECT_TRUE(after);
}

}  // namespace

namespace {

// Counts live instances, to prove a stopped routine's frames (and their locals) are freed.
struct Guard {
    explicit Guard(int& live) : live_(live) { ++live_; }
    ~Guard() { --live_; }
    int& live_;
};

// Ten seconds is far longer than the two frames the test runs, so the guard can't go away by the
// wait simply finishing.
Routine Inner(int& live) {
    Guard g(live);
    co_await WaitForSeconds(10.f);
}

Routine Outer(int& live) {
    Guard g(live);
    co_await Inner(live);
}

TEST_F(RoutineTest, StoppingMidChildFreesTheWholeChainByTheEndOfTheFrame) {
    int live = 0;
    auto& owner = MakeOwner();
    owner.StartRoutine(Outer(live));
    // StartRoutine runs Outer straight into Inner, so both guards exist before the first step.
    EXPECT_EQ(live, 2);
    harness.Step();
    Destroy(owner.gameObject());
    harness.Step();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(harness.engine().routines().Count(), 0u);
}

}  // namespace

namespace {

TEST_F(RoutineTest, AnInlineCoroutineLambdaIsKeptAliveWithItsRoutine) {
    auto& owner = MakeOwner();
    int steps = 0;
    std::string label = "kept";
    // The lambda itself is passed, not its result. A coroutine reaches its captures through the
    // closure, so the closure has to be stored for as long as the routine lives. Reading copy
    // after the first resume would otherwise touch a destroyed temporary.
    auto h = owner.StartRoutine([&steps, copy = label]() -> Routine {
        co_await NextFrame();
        if (copy == "kept") ++steps;
        co_await NextFrame();
        ++steps;
    });
    harness.RunFor(3 * Harness::kFrame);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
