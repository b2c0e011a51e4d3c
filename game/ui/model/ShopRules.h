// The shop's plain rules: when a booster can be bought, what a purchase grants,
// how purchases are counted for attribution, the daily offer's draw, the daily
// reward's single grant, the classic chest's coins and the no-ads packages.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/model/CoinRules.h"
#include "game/foundation/model/SavedRecords.h"
#include "game/foundation/model/ShopCatalogue.h"

namespace shop_rules {

// A booster's buy button is enabled only while the coins cover its price.
inline bool CanBuyBooster(int coin, int price) {
    return coin >= price;
}

// What a money purchase adds.
struct PurchaseGrant {
    int coin = 0;
    int rotate = 0;
    int shuffle = 0;
    bool operator==(const PurchaseGrant&) const = default;
};
// A coin pack or a bundle of the catalogue by its product id; nothing for another id.
std::optional<PurchaseGrant> GrantFor(const ShopCatalogue& catalogue, const std::string& productId);
PurchaseGrant GrantOf(const BundleInfo& bundle);

// Which rows of a bundle's view are shown: coins only when positive, boosters when not zero.
struct BundleRows {
    bool coin = false;
    bool rotate = false;
    bool shuffle = false;
    bool operator==(const BundleRows&) const = default;
};
BundleRows RowsOf(const BundleInfo& bundle);

// Limit of the track a product gets when the saved counts have none.
inline constexpr int kNewTrackLimit = 3;
// Counts one purchase of the product: adds 1 while its track is below its
// limit and answers the new count; at the limit nothing changes and nothing is
// answered. A product without a track gets one (and that first count).
std::optional<int> CountPurchase(IapItemCount& counts, const std::string& productId);
// The attribution event of a counted purchase ("IAP_1500_COIN_2_TIME"); none for other products.
std::optional<std::string> AttributionEvent(const std::string& productId, int count);

// Draws the daily offer's bundle: refills the list with 0..bundleCount-1 when
// empty, takes the entry at pick(count) (0 <= pick < count) and removes it.
int DrawOfferBundle(RandomOfferBundle& offers, const std::function<int(int count)>& pick,
                    int bundleCount = 4);

// The daily reward is granted once per claim, however often the reward arrives.
class DailyRewardClaim {
public:
    // The coins after the grant the first time; nothing afterwards.
    std::optional<int> Grant(int coin, int reward) {
        if (!Claim()) return std::nullopt;
        return CoinsAfter(coin, reward).value;
    }
    // True the first time: the reward is to be paid now; false afterwards.
    bool Claim() {
        if (granted_) return false;
        granted_ = true;
        return true;
    }
    bool Granted() const { return granted_; }

private:
    bool granted_ = false;
};

// Coins of a classic chest: ratio x (coinRatio x exp) in single precision,
// truncated; the ratio is the no-ads ratio when owned, else 1. Never negative.
int ClassicRewardCoins(int exp, float coinRatio, bool noAdsOwned, float noAdsRatio = 1.5f);

// One filled item of the no-ads popup.
struct FilledPackage {
    int packageIndex = 0;    // into the packages offered
    SubNameAttribute entry;  // the matching name entry
    SubscriptionLabel label = SubscriptionLabel::SevenDays;
    bool operator==(const FilledPackage&) const = default;
};
// Goes through the packages' types in order; each that matches an entry
// (letter case ignored) fills the next item, up to `items`; others leave no gap.
std::vector<FilledPackage> FillPackages(const std::vector<std::string>& packageTypes,
                                        const std::vector<SubNameAttribute>& names, int items = 3);

// Where the shop's list ends and its bottom block sits on a phone: while ads show, the list keeps
// more room below its last row and the block stands higher, both clear of the banner.
struct ShopListPlaces {
    float bottomPadding = 0;
    float bottomBannerY = 0;
    bool operator==(const ShopListPlaces&) const = default;
};
inline ShopListPlaces ListPlaces(bool showAds) {
    return showAds ? ShopListPlaces{380.f, -1060.f} : ShopListPlaces{220.f, -1210.f};
}

}  // namespace shop_rules
