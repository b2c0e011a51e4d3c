// Flights on the real components: a curve lands exactly once and follows game time; a burst
// launches its copies on real time and destroys each on arrival; the fairy's moves and parking.
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/CharController.h"
#include "game/board/CurveMove.h"
#include "game/board/FakeObjectFly.h"

namespace {

class FlightTest : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so the engine already exists when the UI
    // system and the tweens are hooked into it.
    FlightTest() {
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
    }
    // The time scale is static and outlives a test. Resetting it here also covers a test that
    // stops early while paused, which would otherwise freeze the flights of the next one.
    ~FlightTest() override { engine::Time::SetTimeScale(1.f); }
    engine::Harness h;
};

TEST_F(FlightTest, CurveLandsExactlyOnceOnGameTime) {
    engine::GameObject& go = engine::GameObject::Create("Flyer");
    CurveMove& curve = go.AddComponent<CurveMove>();
    h.Step();
    int arrivals = 0;
    curve.CurveMoveAnim({0.f, 0.f, 0.f}, {3.f, 2.f, 0.f}, 0.5f, 1, [&] { ++arrivals; });
    h.RunFor(0.25f);
    EXPECT_TRUE(curve.Running());
    // Half-way through, the test asks only that the flyer has left its start, so the curve's shape
    // stays free to change.
    EXPECT_NE(go.transform().position(), engine::Vector3(0.f, 0.f, 0.f));
    // Paused game: the flight waits.
    engine::Time::SetTimeScale(0.f);
    const engine::Vector3 held = go.transform().position();
    h.RunFor(1.f);
    EXPECT_EQ(go.transform().position(), held);
    engine::Time::SetTimeScale(1.f);
    // Only 0.25 s of flight is left, so this frame overshoots by 1.75 s; the position must still
    // end exactly on the target.
    h.Step(2.f);  // one long frame past the end
    EXPECT_EQ(go.transform().position(), engine::Vector3(3.f, 2.f, 0.f));
    // Extra frames after the landing would expose a second call of the callback.
    h.RunFor(0.5f);
    EXPECT_EQ(arrivals, 1);

    // No duration: at the end at once.
    curve.CurveMoveAnim({1.f, 1.f, 0.f}, {-2.f, 5.f, 0.f}, 0.f, 1, [&] { ++arrivals; });
    // No frame runs between the call and these checks, so a zero duration must move the object and
    // call back inside CurveMoveAnim itself.
    EXPECT_EQ(go.transform().position(), engine::Vector3(-2.f, 5.f, 0.f));
    EXPECT_EQ(arrivals, 2);
}

TEST_F(FlightTest, BurstLaunchesOnRealTimeAndEachCopyDiesOnArrival) {
    engine::GameObject& canvas = engine::CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& anchor = engine::CreateUIObject("Anchor", &canvas.transform());
    engine::GameObject& target = engine::CreateUIObject("Target", &canvas.transform());
    target.transform().SetPosition({2.f, 3.f, 0.f});
    FakeObjectFly& fly = engine::CreateUIObject("Fly", &canvas.transform()).AddComponent<FakeObjectFly>();
    fly.tfmParentDia = &anchor.transform();
    int made = 0;
    // The factory counts launches, so `made` stays at 10 while FlyingCount falls as copies arrive.
    fly.SetupPrefab([&made](engine::Transform* parent) -> engine::GameObject& {
        ++made;
        return engine::CreateUIObject("Coin", parent);
    });
    h.Step();
    // The game is paused: launches still follow real time, the flights wait.
    engine::Time::SetTimeScale(0.f);
    fly.MultiObject(10.f, &target.transform());
    h.RunFor(0.2f);
    // By 0.2 s the launches at 0, 0.05, 0.10 and 0.15 are out; the fifth is due right on the edge,
    // so either count passes.
    EXPECT_GE(made, 4);
    EXPECT_LE(made, 5);  // launches at 0, 0.05, ... 0.45 s
    // At 0.5 s the last launch (0.45 s) is past, and with game time stopped no copy can have
    // arrived.
    h.RunFor(0.3f);
    EXPECT_EQ(made, 10);
    EXPECT_EQ(fly.FlyingCount(), 10);
    engine::Time::SetTimeScale(1.f);
    h.RunFor(0.6f);
    EXPECT_EQ(fly.FlyingCount(), 0);
    EXPECT_EQ(anchor.transform().childCount(), 0);

    // Zero and negative amounts must launch nothing, and the wait is long enough for a full burst
    // to show.
    fly.MultiObject(0.f, &target.transform());
    fly.MultiObject(-3.f, &target.transform());
    h.RunFor(0.5f);
    EXPECT_EQ(made, 10);
}

TEST_F(FlightTest, FairyMovesParksOffScreenAndPlaysEachAnimation) {
    engine::GameObject& fairyGo = engine::CreateUIObject("Fairy");
    engine::SkeletonGraphic& skeleton = fairyGo.AddComponent<engine::SkeletonGraphic>();
    CharController& fairy = engine::GameObject::Create("CharController").AddComponent<CharController>();
    fairy.skeGrapFairy = &skeleton;
    fairy.gobjFairy = &fairyGo;
    fairy.tfmFairy = &fairyGo.transform();
    h.Step();
    ASSERT_EQ(CharController::Instance().Get(), &fairy);

    fairy.HideAnimation();
    // Hiding parks the fairy at x = 1500 and leaves its object active.
    EXPECT_TRUE(fairyGo.activeSelf());
    EXPECT_EQ(fairyGo.transform().localPosition(), engine::Vector3(1500.f, 0.f, 0.f));
    bool arrived = false;
    fairy.SetFairyPos(100.f, -40.f, 0.5f, [&] { arrived = true; });
    h.RunFor(0.25f);
    // The way is 1500 - 100 = 1400 units, so half the time gives 1500 - 700 = 800. At 2800 units a
    // second the tolerance of 20 allows about 7 ms of timing error.
    EXPECT_NEAR(fairyGo.transform().localPosition().x, 800.f, 20.f);  // linear: half-way
    h.RunFor(0.3f);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(fairyGo.transform().localPosition(), engine::Vector3(100.f, -40.f, 0.f));

    for (FairyAnim anim : {FairyAnim::idle, FairyAnim::talk_idle, FairyAnim::lose, FairyAnim::win_gem,
                           FairyAnim::win_score, FairyAnim::fly_foward}) {
        fairy.ShowAnimation(anim, true);
        EXPECT_EQ(skeleton.currentAnimation(0), FairyAnimName(anim));
    }
}

}  // namespace
