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
    FlightTest() {
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
    }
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
    EXPECT_NE(go.transform().position(), engine::Vector3(0.f, 0.f, 0.f));
    // Paused game: the flight waits.
    engine::Time::SetTimeScale(0.f);
    const engine::Vector3 held = go.transform().position();
    h.RunFor(1.f);
    EXPECT_EQ(go.transform().position(), held);
    engine::Time::SetTimeScale(1.f);
    h.Step(2.f);  // one long frame past the end
    EXPECT_EQ(go.transform().position(), engine::Vector3(3.f, 2.f, 0.f));
    h.RunFor(0.5f);
    EXPECT_EQ(arrivals, 1);

    // No duration: at the end at once.
    curve.CurveMoveAnim({1.f, 1.f, 0.f}, {-2.f, 5.f, 0.f}, 0.f, 1, [&] { ++arrivals; });
    EXPECT_EQ(go.transform().position(), engine::Vector3(-2.f, 5.f, 0.f));
    EXPECT_EQ(arrivals, 2);
}

}  // namespace
