/*
 * Tests the notice that covers the screen around an ad: its open and close animations, its two
 * covers and their callbacks. Open shows the cover and runs its callback when the animation is
 * done; Close hides the cover and then calls back. Several tests stop scaled time to prove that
 * the animations run on unscaled time. The later tests cover the standalone notice and the shipped
 * template.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UIObject.h"
#include "game/services/Inform.h"
#include "game/services/InformCanvas.h"
#include "tests/game/services/ServicesFixture.h"

using Kel::Ad::Utils::Inform;
using Kel::Ad::Utils::ScalableAnimation;
using Kel::Ad::Utils::ShowAnimation;

namespace {

class NoticeTest : public services_test::ServicesFixture {
protected:
    // A notice with a cover, a banner cover and the animation the test adds.
    template <class Animation>
    Inform& MakeNotice(const std::function<void(Animation&)>& configure = {}) {
        // The whole object is assembled inside the builder, so the covers are assigned and
        // configure has run before the finished notice is handed to the test.
        engine::GameObject& root = harness.engine().BuildObject(
            [&]() -> engine::GameObject& {
                auto& r = engine::GameObject::Create("Notice");
                auto& cover = engine::GameObject::Create("Cover", &r.transform());
                auto& banner = engine::GameObject::Create("Banner", &r.transform());
                // The cover starts hidden, so seeing it active later proves that Open showed it.
                cover.SetActive(false);
                auto& inform = r.AddComponent<Inform>();
                inform.gobjCover = cover;
                inform.gobjBanner = banner;
                auto& anim = r.AddComponent<Animation>();
                if (configure) configure(anim);
                return r;
            },
            nullptr);
        return *root.GetComponent<Inform>();
    }
};

}  // namespace

TEST_F(NoticeTest, ShowAnimationOpensAfterOneRealSecondAndClosesAtOnce) {
    Inform& inform = MakeNotice<ShowAnimation>();
    bool opened = false;
    inform.Open([&] { opened = true; });
    EXPECT_TRUE(inform.gobjCover->activeSelf());
    // With scaled time stopped, only a wait on real time can still finish. The callback must come
    // between 0.95 and 1.05 seconds.
    engine::Time::SetTimeScale(0.f);
    harness.RunFor(0.95f);
    EXPECT_FALSE(opened);
    harness.RunFor(0.1f);
    EXPECT_TRUE(opened);
    // The time scale is global, so it is put back before the rest of the test runs.
    engine::Time::SetTimeScale(1.f);

    bool coverHiddenFirst = false;
    // Reads the cover from inside the callback, which checks the order: the cover is hidden first
    // and the caller is told second.
    inform.Close([&] { coverHiddenFirst = !inform.gobjCover->activeSelf(); });
    EXPECT_TRUE(coverHiddenFirst);
}

TEST_F(NoticeTest, ScalableAnimationTakesOneUnscaledSecondAtSpeedOne) {
    Inform& inform = MakeNotice<ScalableAnimation>([](ScalableAnimation& a) {
        // Starting from zero makes the scale equal the elapsed share of the second, so 0.9 seconds
        // gives about 0.9; the tolerance absorbs whole-frame steps.
        a.transform().SetLocalScale({0, 0, 0});
    });
    int opened = 0;
    inform.Open([&] { ++opened; });
    engine::Time::SetTimeScale(0.f);
    harness.RunFor(0.9f);
    EXPECT_EQ(opened, 0);
    EXPECT_NEAR(inform.transform().localScale().x, 0.9f, 0.03f);
    harness.RunFor(0.15f);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(inform.transform().localScale().y, 1.f, 1e-5f);
    engine::Time::SetTimeScale(1.f);

    int closed = 0;
    inform.Close([&] { ++closed; });
    harness.RunFor(1.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(inform.gobjCover->activeSelf());
    // Runs on past the end so that an animation calling back again would be counted.
    harness.RunFor(0.5f);
    EXPECT_EQ(opened + closed, 2) << "each callback runs once";
}

TEST_F(NoticeTest, BannerCoverSwitchLeavesTheFullScreenCoverAlone) {
    Inform& inform = MakeNotice<ShowAnimation>();
    inform.Open({});
    inform.SetBannerCoverActive(false);
    EXPECT_FALSE(inform.gobjBanner->activeSelf());
    EXPECT_TRUE(inform.gobjCover->activeSelf());
    inform.SetBannerCoverActive(true);
    EXPECT_TRUE(inform.gobjBanner->activeSelf());
}

TEST_F(NoticeTest, NoticeWithoutAnimationAnswersAtOnce) {
    auto& inform = Make<Inform>();
    int calls = 0;
    // With no animation component there is nothing to wait for, so both callbacks must run inside
    // the calls themselves, without a frame between them.
    inform.Open([&] { ++calls; });
    inform.Close([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(NoticeTest, StandaloneNoticeClosesWhenNoOpenAdIsReady) {
    MakeInitialisedAds();
    // Starts at zero scale so that growing to 1 and shrinking back to 0 can both be seen.
    auto& notice = Make<MaxInformText>([](MaxInformText& m) { m.transform().SetLocalScale({0, 0, 0}); });
    notice.Open();
    harness.RunFor(0.3f);
    EXPECT_NEAR(notice.transform().localScale().x, 1.f, 0.011f);
    harness.RunFor(2.1f);  // the wait, then the answer AdNotAvailable and the close
    harness.RunFor(0.3f);
    EXPECT_NEAR(notice.transform().localScale().x, 0.f, 0.011f);
}

TEST_F(NoticeTest, StandaloneNoticeSurvivesSceneLoads) {
    harness.engine().RegisterScene("Next", [](engine::Scene&) {});
    // Held through a Ref, which tests false once its object is destroyed, so the check after the
    // scene load does not touch a dangling reference.
    engine::Ref<MaxInformText> notice(Make<MaxInformText>({}, "MaxInform"));
    ASSERT_TRUE(harness.LoadScene("Next"));
    harness.Step();
    EXPECT_TRUE(notice);
}

TEST_F(NoticeTest, ShippedTemplateOpensAndClosesItsCover) {
    engine::GameObject& root = engine::Instantiate(Kel::Ad::Utils::InformCanvas);
    auto* inform = root.GetComponent<Inform>();
    ASSERT_NE(inform, nullptr);
    ASSERT_TRUE(inform->gobjCover);
    EXPECT_FALSE(inform->gobjCover->activeSelf());
    bool opened = false;
    inform->Open([&] { opened = true; });
    harness.RunFor(1.1f);
    EXPECT_TRUE(opened);
    // Only the height is set and checked; the banner cover is a separate object from the
    // full-screen cover.
    inform->SetBannerHeight(210.f);
    EXPECT_FLOAT_EQ(engine::RectOf(*inform->gobjBanner)->sizeDelta().y, 210.f);
    inform->Close({});
    EXPECT_FALSE(inform->gobjCover->activeSelf());
}
