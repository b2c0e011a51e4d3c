// The combo table, the flight curve and the burst schedule, and the rotate button's choices.
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/model/ComboRules.h"
#include "game/board/model/FlightRules.h"
#include "game/board/model/RotateRules.h"

namespace {

TEST(ComboRules, LinesPickBannerPictureAndSound) {
    // Inputs are the number of completed lines and the lengths of the picture and sound lists; -1
    // in the result means no entry.
    struct Case {
        int lines, sprites, sounds;
        ComboFeedback want;
    };
    // The banner and its picture start at two lines, the sound at one. The picture index is lines
    // - 2 and the sound index lines - 1, so 5 lines give 3 and 4, while 9 lines stop at 5 in lists
    // of six. Empty lists still leave the banner on, and a negative count acts like 0.
    const Case cases[] = {
        {0, 6, 6, {false, -1, -1}}, {1, 6, 6, {false, -1, 0}},   {2, 6, 6, {true, 0, 1}},
        {5, 6, 6, {true, 3, 4}},    {9, 6, 6, {true, 5, 5}},  // beyond the lists: the last entries
        {3, 0, 0, {true, -1, -1}},  {-2, 6, 6, {false, -1, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ComboFor(c.lines, c.sprites, c.sounds), c.want) << c.lines;
}

TEST(FlightRules, BezierPointsAndControl) {
    // With these points, t = 0.25 weighs the control point by 2 * 0.75 * 0.25 = 0.375 and the end
    // by 0.0625, so x = 1.5 + 0.5 = 2 and y = 3. The numbers are exact in binary, which allows
    // plain equality.
    const FlightPoint s{0, 0, 0}, c{4, 8, 0}, e{8, 0, 0};
    EXPECT_EQ(BezierPoint(s, c, e, 0.f), s);
    EXPECT_EQ(BezierPoint(s, c, e, 1.f), e);
    EXPECT_EQ(BezierPoint(s, c, e, 0.5f), (FlightPoint{4, 4, 0}));
    EXPECT_EQ(BezierPoint(s, c, e, 0.25f), (FlightPoint{2, 3, 0}));

    struct Case {
        int side;
        float drawX, fallback, drawY;
        FlightPoint want;
    };
    // In these rows x is drawX * -2 * side: 3 gives -6 for side 1 and 12 for side -2. The fallback
    // draw bends the other way, as 0.5 gives +1. drawY passes through unchanged.
    const Case cases[] = {
        {1, 3.f, 0.5f, 2.f, {-6.f, 2.f, 0.f}},
        {-2, 3.f, 0.5f, 2.f, {12.f, 2.f, 0.f}},
        {1, 0.f, 0.5f, 2.f, {1.f, 2.f, 0.f}},  // exactly 0: the second draw bends it
        {0, 3.f, 0.5f, 7.f, {0.f, 7.f, 0.f}},  // side 0: only a vertical bend
    };
    for (const Case& k : cases)
        EXPECT_EQ(CurveControlPoint(k.side, k.drawX, k.fallback, k.drawY), k.want)
            << k.side << " " << k.drawX;
}

TEST(FlightRules, AFrameThatOvershootsLandsExactlyOnce) {
    CurvePath path;
    path.Start({0, 0, 0}, {-5, 3, 0}, {10, 2, 0}, 0.5f);
    bool arrived = false;
    int arrivals = 0;
    // 0.2 of 0.5 seconds is t = 0.4, the value the expected point uses.
    FlightPoint p = path.Step(0.2f, arrived);
    arrivals += arrived;
    EXPECT_EQ(p, BezierPoint({0, 0, 0}, {-5, 3, 0}, {10, 2, 0}, 0.4f));
    p = path.Step(1.0f, arrived);  // far past the end
    arrivals += arrived;
    EXPECT_EQ(p, (FlightPoint{10, 2, 0}));
    EXPECT_FALSE(path.Running());
    // Steps after the landing must set the flag back to false and keep returning the end point; a
    // flag left true would raise the arrival count to 4.
    for (int i = 0; i < 3; ++i) {
        p = path.Step(0.1f, arrived);
        arrivals += arrived;
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(p, (FlightPoint{10, 2, 0}));

    // No duration: lands on the first step, no division by zero.
    path.Start({1, 1, 0}, {0, 0, 0}, {3, 4, 0}, 0.f);
    // Start can be called again on a path that has finished, and even a step of 0 seconds then
    // lands.
    p = path.Step(0.f, arrived);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(p, (FlightPoint{3, 4, 0}));
}

TEST(FlightRules, BurstSchedule) {
    struct Case {
        float count;
        size_t launches;
        float step;
    };
    // The count is rounded up to whole launches, so 2.5 gives 3. The gap is 0.5 / count but not
    // below 0.005: 10 gives 0.05, while 200 stays at 0.005 and so runs past half a second. Zero,
    // negative and NaN counts launch nothing, and huge ones stop at kMaxBurstLaunches.
    const Case cases[] = {
        {10.f, 10, 0.05f},    {100.f, 100, 0.005f},
        {200.f, 200, 0.005f}, {2.5f, 3, 0.2f},
        {1.f, 1, 0.5f},       {0.5f, 1, 0.5f},
        {0.f, 0, 0.f},        {-4.f, 0, 0.f},
        {NAN, 0, 0.f},        {1e9f, static_cast<size_t>(kMaxBurstLaunches), 0.005f},
    };
    for (const Case& c : cases) {
        const std::vector<float> times = BurstLaunchTimes(c.count);
        ASSERT_EQ(times.size(), c.launches) << c.count;
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_FLOAT_EQ(times[i], c.step * static_cast<float>(i)) << c.count << " launch " << i;
    }
    // Ten launches have nine gaps, so the last starts at 9 * 0.05, before the half second is over.
    EXPECT_FLOAT_EQ(BurstLaunchTimes(10.f).back(), 0.45f);
}

TEST(RotateRules, ButtonTable) {
    struct Case {
        const char* name;
        RotateButtonState state;
        RotateClick want;
    };
    auto st = [](bool locked, bool over, bool armed, int stock, int coins) {
        RotateButtonState s;
        s.locked = locked, s.gameOver = over, s.armed = armed, s.stock = stock, s.coins = coins;
        return s;
    };
    // The game-over flag is set on purpose: the guided game is decided before it, and arms with no
    // stock and no coins. Only step 1 while unarmed does so; the copies below change one field
    // each.
    RotateButtonState tutorialFirst = st(false, true, false, 0, 0);
    tutorialFirst.tutorial = true, tutorialFirst.tutorialStep = 1;
    RotateButtonState tutorialLater = tutorialFirst;
    tutorialLater.tutorialStep = 2;
    RotateButtonState tutorialArmed = tutorialFirst;
    tutorialArmed.armed = true;
    // The rows also fix the order of the checks. A locked button or a finished game wins over
    // plenty of stock and coins, and an armed button disarms without looking at either. After that
    // one stock or 100 coins is enough, and 99 coins without stock lead to the ad.
    const Case cases[] = {
        {"locked", st(true, false, false, 5, 500), RotateClick::Nothing},
        {"game over", st(false, true, false, 5, 500), RotateClick::Nothing},
        {"armed", st(false, false, true, 0, 0), RotateClick::Disarm},
        {"one stock", st(false, false, false, 1, 0), RotateClick::Arm},
        {"hundred coins", st(false, false, false, 0, 100), RotateClick::Arm},
        {"broke", st(false, false, false, 0, 99), RotateClick::OfferAd},
        {"negative stock", st(false, false, false, -3, 99), RotateClick::OfferAd},
        {"guided game", tutorialFirst, RotateClick::TutorialArm},
        {"guided game later step", tutorialLater, RotateClick::ClickOnly},
        {"guided game armed", tutorialArmed, RotateClick::ClickOnly},
    };
    for (const Case& c : cases) EXPECT_EQ(DecideRotateClick(c.state), c.want) << c.name;
}

// The recheck weighs the coins only: stock does not keep the mode armed.
TEST(RotateRules, RecheckKeepsTheModeArmedOnlyWhileTheCoinsPayATurn) {
    // An unarmed button is left alone even when the coins fall short. When armed, coins equal to
    // the price still count as enough.
    EXPECT_EQ(DecideRotateRecheck(false, 0, 100), RotateRecheck::Nothing);
    EXPECT_EQ(DecideRotateRecheck(true, 50, 100), RotateRecheck::Disarm);  // with 2 stock too
    EXPECT_EQ(DecideRotateRecheck(true, 100, 100), RotateRecheck::ShowIcons);
    EXPECT_EQ(DecideRotateRecheck(true, 99, 100), RotateRecheck::Disarm);
}

}  // namespace
