/*
 * Checks the shop's arithmetic and bookkeeping: what coins can buy, what a bundle shows and
 * grants, how often a purchase is reported, which bundle is offered next and what rewards pay.
 * Some rules depend on their arguments alone. Others change an object the caller keeps, such as
 * the purchase counts, the bundles still to be offered or a reward claim, and there the order of
 * calls is part of what is tested. The random pick is passed in as a function, so a test decides
 * each draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/ui/model/ShopRules.h"

using namespace shop_rules;

TEST(ShopRules, BoosterIsBuyableOnlyWhenTheCoinsCoverThePrice) {
    struct Case {
        int coin, price;
        bool enabled;
    };
    // Coins equal to the price are enough: 199 fails against 200 and 200 passes. A price of 0 can
    // be paid with no coins.
    for (const Case& c : {Case{150, 200, false}, Case{199, 200, false}, Case{200, 200, true},
                          Case{1650, 200, true}, Case{0, 0, true}}) {
        EXPECT_EQ(CanBuyBooster(c.coin, c.price), c.enabled) << c.coin << " vs " << c.price;
    }
}

TEST(ShopRules, BundleRowsShowOnlyWhatTheBundleGrants) {
    struct Case {
        BundleInfo bundle;
        BundleRows rows;
    };
    // A row shows only for an amount above zero, so -5 coins hides it just as 0 does. The flags
    // run in the opposite order to the amounts: daily_bundle_3 starts with 0 and its last flag is
    // false.
    const Case cases[] = {
        {{"daily_bundle_1", 2, 3, 1000}, {true, true, true}},
        {{"daily_bundle_2", 2, 3, 0}, {false, true, true}},
        {{"daily_bundle_3", 0, 3, 500}, {true, true, false}},
        {{"daily_bundle_4", 1, 0, -5}, {false, false, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(RowsOf(c.bundle), c.rows) << c.bundle.id;
}

TEST(ShopRules, GrantsComeFromTheCatalogueByProductId) {
    const ShopCatalogue catalogue;
    EXPECT_EQ(GrantFor(catalogue, "coin_pack_1500"), (PurchaseGrant{1500, 0, 0}));
    EXPECT_EQ(GrantFor(catalogue, "coin_pack_35000"), (PurchaseGrant{35000, 0, 0}));
    // The ids count from 1 and the list from 0, so index 1 is daily_bundle_2. Comparing with the
    // catalogue's own fields keeps the check valid if the default amounts change.
    const BundleInfo& b = catalogue.dataBundle.lstBundle[1];
    EXPECT_EQ(GrantFor(catalogue, "daily_bundle_2"), (PurchaseGrant{b.coin, b.itemRotate, b.itemSuffle}));
    // An id with no grant gives an empty optional, which a caller can tell apart from a grant of
    // zero.
    EXPECT_EQ(GrantFor(catalogue, "no_ads_monthly"), std::nullopt);
}

TEST(ShopRules, PurchasesAreCountedUpToTheTrackLimit) {
    IapItemCount counts = IapItemCount::Default();
    std::vector<std::optional<std::string>> events;
    // The limit here is three. The fourth purchase returns no count, so no event name is built for
    // it and the list ends in an empty entry.
    for (int i = 0; i < 4; ++i) {
        auto n = CountPurchase(counts, "coin_pack_1500");
        events.push_back(n ? AttributionEvent("coin_pack_1500", *n) : std::nullopt);
    }
    EXPECT_EQ(events, (std::vector<std::optional<std::string>>{"IAP_1500_COIN_1_TIME", "IAP_1500_COIN_2_TIME",
                                                               "IAP_1500_COIN_3_TIME", std::nullopt}));
    EXPECT_EQ(AttributionEvent("daily_bundle_3", 2), "IAP_BUNDLE3_2_TIME");
    EXPECT_EQ(AttributionEvent("is_no_ads", 1), std::nullopt);

    // A product the saved counts lack gets a track of its own, counted from 1.
    IapItemCount old;
    old.lstIapItemTracks = {{"coin_pack_1500", 0, 3}};
    EXPECT_EQ(CountPurchase(old, "daily_bundle_1"), 1);
    // This must stop the test on failure, because the next check reads element 1.
    ASSERT_EQ(old.lstIapItemTracks.size(), 2u);
    EXPECT_EQ(old.lstIapItemTracks[1], (IapItemTrack{"daily_bundle_1", 1, kNewTrackLimit}));
}

TEST(ShopRules, OfferDrawTakesEachBundleOnceThenRefills) {
    // Four openings from the default list offer every bundle once, whatever the picks.
    for (int pickAt : {0, 1, 3}) {
        RandomOfferBundle offers = RandomOfferBundle::Default();
        std::set<int> seen;
        // The remainder turns one fixed pick into a valid index while the list shrinks. A pick of
        // 3 asks for indexes 3, 0, 1 and 0 as the count falls from 4 to 1.
        for (int i = 0; i < 4; ++i)
            seen.insert(DrawOfferBundle(offers, [&](int count) { return pickAt % count; }));
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3})) << pickAt;
        EXPECT_TRUE(offers.lstOfferBundleAvailable.empty());
    }
    // [2] offers bundle 2 and leaves nothing; the next draw refills 0..3 and picks among four.
    RandomOfferBundle offers{{2}};
    int askedCount = 0;
    // The comma expression stores the count that was asked for and then returns the pick.
    EXPECT_EQ(DrawOfferBundle(offers, [&](int count) { return askedCount = count, 0; }), 2);
    EXPECT_EQ(askedCount, 1);
    EXPECT_TRUE(offers.lstOfferBundleAvailable.empty());
    EXPECT_EQ(DrawOfferBundle(offers, [&](int count) { return askedCount = count, 3; }), 3);
    EXPECT_EQ(askedCount, 4);
    EXPECT_EQ(offers.lstOfferBundleAvailable, (std::vector<int>{0, 1, 2}));
    // Indexes beyond the catalogue (an old or edited save) are dropped, not shown.
    RandomOfferBundle stale{{7, -1}};
    // Both indexes are dropped, which empties the list, so it is refilled and index 0 gives bundle
    // 0.
    EXPECT_EQ(DrawOfferBundle(stale, [](int) { return 0; }), 0);
}

TEST(ShopRules, DailyRewardIsGrantedOncePerClaim) {
    DailyRewardClaim claim;
    EXPECT_EQ(claim.Grant(50, 200), 250);
    EXPECT_EQ(claim.Grant(250, 200), std::nullopt);
    EXPECT_TRUE(claim.Granted());
    // A balance near the end of its range stays at its end.
    DailyRewardClaim full;
    // Only 47 more coins fit into an int here, so adding 200 must stop at the maximum instead of
    // wrapping to a negative balance.
    EXPECT_EQ(full.Grant(2147483600, 200), 2147483647);
    DailyRewardClaim once;
    // Claim and Grant use up the same single right. Once Claim has succeeded, a later Grant on
    // that object pays nothing.
    EXPECT_TRUE(once.Claim());
    EXPECT_FALSE(once.Claim());
    EXPECT_EQ(once.Grant(5, 5), std::nullopt);
}

TEST(ShopRules, ClassicRewardCoins) {
    struct Case {
        int exp;
        float coinRatio;
        bool noAds;
        int coins;
    };
    // Coins are exp times the ratio, times 1.5 when noAds is set, with the fraction dropped: 31 x
    // 1.5 = 46.5 gives 46, and 31 x 2.5 = 77.5 gives 77. A negative ratio pays 0 and takes nothing
    // away.
    const Case cases[] = {
        {30, 1.0f, true, 45}, {31, 1.0f, true, 46}, {30, 1.0f, false, 30}, {31, 2.5f, false, 77},
        {0, 1.0f, true, 0},   {10, -1.f, false, 0}, {10, 0.f, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassicRewardCoins(c.exp, c.coinRatio, c.noAds), c.coins) << c.exp << " x " << c.coinRatio;
}

TEST(ShopRules, PackagesFillUpToThreeItemsInOrder) {
    const std::vector<SubNameAttribute> names = {{"WEEKLY", "w"}, {"MONTHLY", "m"}, {"THREE_MONTH", "t"}};
    // Names match without regard to case. The number kept is the position in the incoming list, so
    // MONTHLY stays 2 although it fills the second slot. The last "monthly" would match again, but
    // three slots are already full.
    const auto filled = FillPackages({"weekly", "yearly", "MONTHLY", "THREE_MONTH", "monthly"}, names);
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[0], (FilledPackage{0, names[0], SubscriptionLabel::SevenDays}));
    // "yearly" matches no entry and leaves no gap.
    EXPECT_EQ(filled[1], (FilledPackage{2, names[1], SubscriptionLabel::OneMonth}));
    EXPECT_EQ(filled[2], (FilledPackage{3, names[2], SubscriptionLabel::ThreeMonths}));
    EXPECT_TRUE(FillPackages({}, names).empty());
}
