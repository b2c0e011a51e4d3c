// The shop's item list in the real gameplay scene, on a phone and on a tablet: every row can be
// scrolled into view above the bottom block, and on a phone the removal of ads gives the banner's
// room back (less bottom padding, the block lower); a tablet keeps its layout.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "tests/scenes/GamePlayTestFixture.h"

namespace {

struct ShopSize {
    const char* name;
    int width, height;
    const char* scene;
    bool phone;
};

class ShopList : public ::testing::TestWithParam<ShopSize> {};

// World-space bottom and top of a rect.
struct Span {
    float bottom, top;
};
Span SpanOf(const engine::RectTransform& rect) {
    engine::Vector3 c[4];
    rect.GetWorldCorners(c);
    return {c[0].y, c[1].y};
}
Span SpanOf(engine::Component& c) {
    return SpanOf(*dynamic_cast<engine::RectTransform*>(&c.transform()));
}

}  // namespace

TEST_P(ShopList, EveryRowScrollsIntoViewAndTheNoAdsLayoutFollowsTheBanner) {
    const ShopSize size = GetParam();
    gameplaytest::GamePlayScene g(size.width, size.height, size.scene);
    ASSERT_EQ(GameState::isPhoneLayout, size.phone);
    ShopController& shop = *engine::FindObjectOfType<ShopController>(true);
    shop.ShowShop();
    g.h.RunFor(0.5f);
    ShopScreen& screen = *shop.CurrentShop();
    ASSERT_TRUE(screen.scrShop && screen.rctContentShop && screen.contentShop && screen.tfmBottomBanner);
    engine::RectTransform& view = *dynamic_cast<engine::RectTransform*>(&screen.scrShop->transform());

    // Every row is inside the viewport at one end of the scroll or the other, and the last one
    // clears the bottom block.
    const auto checkReach = [&](const char* when) {
        screen.scrShop->SetVerticalNormalizedPosition(1.f);
        g.h.Step();
        const Span viewSpan = SpanOf(view);
        EXPECT_LE(SpanOf(*screen.lstItemShop.front()).top, viewSpan.top + 0.5f) << when;
        screen.scrShop->SetVerticalNormalizedPosition(0.f);
        g.h.Step();
        const Span last = SpanOf(*screen.lstItemBundle.back());
        EXPECT_GE(last.bottom,
                  SpanOf(*screen.tfmBottomBanner->gameObject().GetComponent<engine::Image>()).top)
            << when << ": the last bundle stays above the bottom block";
        EXPECT_GE(last.bottom, viewSpan.bottom) << when;
    };
    checkReach("with ads");
    EXPECT_FLOAT_EQ(screen.tfmBottomBanner->localPosition().y, -1060.f);
    EXPECT_FLOAT_EQ(screen.contentShop->padding.bottom, 380.f);
    const float heightWithAds = screen.rctContentShop->sizeDelta().y;

    // No-ads bought: the list and the block take the banner's room back on a phone only.
    GameConst::isShowAds = false;
    shop.ChangeUINoads();
    g.h.RunFor(0.2f);
    const float expectedY = size.phone ? -1210.f : -1060.f;
    const float expectedPadding = size.phone ? 220.f : 380.f;
    EXPECT_FLOAT_EQ(screen.tfmBottomBanner->localPosition().y, expectedY);
    EXPECT_FLOAT_EQ(screen.contentShop->padding.bottom, expectedPadding);
    EXPECT_FLOAT_EQ(screen.rctContentShop->sizeDelta().y, heightWithAds - (380.f - expectedPadding));
    checkReach("without ads");
    EXPECT_EQ(screen.lstItemBundle.back()->gameObject().activeInHierarchy(), true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopList,
                         ::testing::Values(ShopSize{"Phone", 1080, 1920, "GamePlay", true},
                                           ShopSize{"Tablet", 1536, 2048, "GamePlay_Tablet", false}),
                         [](const auto& info) { return std::string(info.param.name); });
