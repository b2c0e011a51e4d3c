/*
 * Drives the animator and the effect components through a harness and checks their state after
 * measured amounts of time. The animator test moves through its states by a trigger, by elapsed
 * time and by a bool, stepping a frame after each change before it looks. The effect tests start a
 * burst, a video and a skeleton, let the clock run past their ends and count the events they
 * raise. Events are gathered through subscriptions made before playback starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Effects.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

using namespace engine;

TEST(Animator, TriggersBoolsAndExitTimeMoveBetweenStates) {
    Harness h;
    auto& go = CreateUIObject("popup");
    auto& anim = go.AddComponent<Animator>();
    std::vector<std::string> entered;
    anim.onStateEnter.Subscribe([&](const std::string& s) { entered.push_back(s); });
    anim.AddState("Hidden", 0.f);
    anim.AddState("Show", 0.3f);
    anim.AddState("Idle", 1.f, {}, true);
    anim.AddState("Hide", 0.2f);
    anim.AddTransition(Animator::Transition::OnTrigger("Hidden", "Show", "open"));
    anim.AddTransition(Animator::Transition::OnExitTime("Show", "Idle"));
    anim.AddTransition(Animator::Transition::OnBool("Idle", "Hide", "closing", true));
    anim.SetDefaultState("Hidden");
    // The component was added before it had any states or a default, so it is turned off and on to
    // make it enter Hidden.
    anim.SetEnabled(false);
    anim.SetEnabled(true);  // entering the default state again on enable
    h.Step();
    EXPECT_EQ(anim.currentState(), "Hidden");
    anim.SetTrigger("open");
    h.Step();
    EXPECT_EQ(anim.currentState(), "Show");
    EXPECT_FLOAT_EQ(anim.currentStateLength(), 0.3f);
    // Just past the 0.3 s of Show, whose transition to Idle waits for the state's time and needs
    // no parameter.
    h.RunFor(0.35f);
    EXPECT_EQ(anim.currentState(), "Idle");
    anim.SetTrigger("open");  // no transition from Idle uses it
    h.Step();
    EXPECT_EQ(anim.currentState(), "Idle");
    anim.SetBool("closing", true);
    h.Step();
    EXPECT_EQ(anim.currentState(), "Hide");
    EXPECT_EQ(entered.back(), "Hide");
}

TEST(Effects, BurstVideoAndSkeletonRunOutOnTheClock) {
    Harness h;
    auto& go = CreateUIObject("fx");
    auto& burst = go.AddComponent<ParticleSystem>();
    burst.Play();
    EXPECT_TRUE(burst.isPlaying());
    // The test sets no length for the burst, so this relies on the component's defaults being over
    // within 0.7 s.
    h.RunFor(0.7f);
    EXPECT_FALSE(burst.isPlaying());

    auto& video = CreateUIObject("video").AddComponent<VideoPlayer>();
    video.clip.length = 0.5f;
    int prepared = 0, ends = 0;
    video.prepareCompleted.Subscribe([&] { ++prepared; });
    video.loopPointReached.Subscribe([&] { ++ends; });
    video.Play();
    h.Step();
    EXPECT_EQ(prepared, 1);
    h.RunFor(0.3f);
    video.Pause();
    float paused = video.time();
    // Longer than what is left of the 0.5 s clip, so a clock that kept running would change the
    // time or reach the end.
    h.RunFor(0.5f);
    EXPECT_FLOAT_EQ(video.time(), paused);
    video.Play();
    // 0.3 s before the pause and 0.4 s now pass the 0.5 s length, and the end must be reported
    // once.
    h.RunFor(0.4f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(video.isPlaying());

    auto& fairy = CreateUIObject("fairy").AddComponent<SkeletonGraphic>();
    std::vector<std::string> done;
    fairy.onComplete.Subscribe([&](const std::string& n) { done.push_back(n); });
    // An unknown name is refused with false and must leave nothing playing that could later add to
    // done.
    EXPECT_FALSE(fairy.SetAnimation(0, "dance", false));
    EXPECT_TRUE(fairy.SetAnimation(0, "win", false));
    h.RunFor(1.3f);
    EXPECT_EQ(done, (std::vector<std::string>{"win"}));
}

TEST(Effects, TheFairyPlaysEveryAnimationTheGameAsksFor) {
    Harness h;
    auto& fairy = CreateUIObject("fairy").AddComponent<SkeletonGraphic>();
    std::vector<std::string> done;
    fairy.onComplete.Subscribe([&](const std::string& n) { done.push_back(n); });
    // Each call replaces the animation at index 0 with no frame in between, so fly_foward, the
    // last in the list, is the one left running.
    for (const char* name : {"idle", "talk_idle", "lose", "win_gem", "win_score", "fly_foward"}) {
        EXPECT_TRUE(fairy.SetAnimation(0, name, true)) << name;
        EXPECT_EQ(fairy.currentAnimation(0), name);
    }
    // Leaves only the completions of the run below to be counted: 1.25 s holds two whole rounds of
    // 0.6 s and a small part of a third.
    done.clear();
    h.RunFor(1.25f);  // a looping 0.6 s flight completes twice and keeps going
    EXPECT_EQ(done, (std::vector<std::string>{"fly_foward", "fly_foward"}));
    EXPECT_EQ(fairy.currentAnimation(0), "fly_foward");
}
