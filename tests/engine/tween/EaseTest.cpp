/*
 * Checks the easing curves as plain functions from progress to eased value. Two tests walk the
 * whole enum by index, so a newly counted curve is covered without an edit here; the others use
 * tables of known points and of in, out and in-out families. The curves hold no state, so the
 * tests can run in any order. Failures print the curve's name through EaseName.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseName;
using engine::EaseValue;

namespace {

// Relies on the enumerators running from 0 to kEaseCount - 1 without gaps; a gap would hand
// EaseValue a value that names no curve.
Ease At(int i) {
    return static_cast<Ease>(i);
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneEvenOutsideTheRange) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease e = At(i);
        // Exact equality, not a tolerance: a tween must land on its end value itself, and progress
        // outside 0 to 1 has to give the same two values.
        EXPECT_EQ(EaseValue(e, 0.f), 0.f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f) << EaseName(e);
    }
}

TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. InBounce at 0.5 is 1 - 0.765625 = 0.234375,
    // the mirror of OutBounce. The last row is the moment of OutBounce's first touch, where the
    // curve already reaches 1 well before its end.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " @" << c.t;
}

TEST(Ease, OutIsInMirroredAndInOutMeetsAtHalf) {
    struct Family {
        Ease in, out, inOut;
        bool ownInOutShape = false;  // Back and Elastic use their own constants for the in-out curve
    };
    const Family families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, true},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Family& f : families) {
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            // For the quad pair at t = 0.3 this reads 1 - 0.7 * 0.7 = 0.51.
            EXPECT_NEAR(EaseValue(f.out, t), 1.f - EaseValue(f.in, 1.f - t), 1e-5f)
                << EaseName(f.out) << " @" << t;
            // The in-out curve is the in curve squeezed into the first half.
            if (t <= 0.5f && !f.ownInOutShape) {
                EXPECT_NEAR(EaseValue(f.inOut, t), 0.5f * EaseValue(f.in, 2.f * t), 1e-4f)
                    << EaseName(f.inOut);
            }
        }
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f) << EaseName(f.inOut);
    }
}

TEST(Ease, OnlyBackAndElasticLeaveTheRange) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease e = At(i);
        const std::string name(EaseName(e));
        // Starting from 0 and 1 means a curve that stays in range leaves both untouched.
        float lo = 0.f, hi = 1.f;
        for (int k = 0; k <= 1000; ++k) {
            const float v = EaseValue(e, k / 1000.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The expectation comes from the name, and the comparison works both ways: a Back or
        // Elastic curve that stayed in range would fail too.
        const bool overshoots =
            name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        EXPECT_EQ(lo < -1e-4f || hi > 1.f + 1e-4f, overshoots) << name;
    }
}
