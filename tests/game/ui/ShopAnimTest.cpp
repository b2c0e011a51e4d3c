// The shop's pulse on the test clock: a 5 s pause, up to 1.5 in 0.5 s and back in 0.5 s, both
// linear, over and over; restarting it starts again from the pause.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "game/ui/ShopScreen.h"

TEST(ShopAnim, PausesThenGrowsAndShrinksLinearlyForever) {
    engine::Harness harness;
    engine::GameObject& go = engine::GameObject::Create("Icon");
    ShopAnim& anim = go.AddComponent<ShopAnim>();
    engine::Transform& t = go.transform();
    harness.Step();  // Start: the sequence begins at this frame's time
    double clock = engine::Harness::kFrame;
    // Runs to `at` seconds after the sequence began, in frames of the test clock.
    const auto scaleAt = [&](double at) {
        while (clock + 1e-6 < at) {
            harness.Step();
            clock += engine::Harness::kFrame;
        }
        return t.localScale();
    };
    struct Sample {
        double at;
        float scale;
    };
    // Two cycles of 6 s each. A frame of the test clock moves the scale by at most 1/60.
    const Sample samples[] = {{1.0, 1.f}, {4.9, 1.f},  {5.25, 1.25f},  {5.5, 1.5f},  {5.75, 1.25f},
                              {6.0, 1.f}, {10.9, 1.f}, {11.25, 1.25f}, {11.5, 1.5f}, {12.0, 1.f}};
    for (const Sample& s : samples) {
        const engine::Vector3 v = scaleAt(s.at);
        EXPECT_NEAR(v.x, s.scale, 0.04f) << "at " << s.at << " s";
        EXPECT_FLOAT_EQ(v.x, v.y);
        EXPECT_FLOAT_EQ(v.x, v.z);
    }

    // Restarted while grown: back to 1 at once, and the pause comes first again.
    scaleAt(17.5);
    ASSERT_GT(t.localScale().x, 1.4f);
    anim.Restart();
    EXPECT_FLOAT_EQ(t.localScale().x, 1.f);
    EXPECT_NEAR(scaleAt(22.0).x, 1.f, 1e-4f);
    EXPECT_NEAR(scaleAt(23.0).x, 1.5f, 0.04f);
}
