/*
 * Turns shop data into grants, counts, draws and coin sums. A product id is looked up in the
 * catalogue for what it adds, and counted in its track; the resulting number goes into the
 * attribution event's name. Counting and drawing change the records passed in, so the caller has
 * to save those afterwards, while the other functions only compute.
 */
#include "game/ui/model/ShopRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace shop_rules {

std::optional<PurchaseGrant> GrantFor(const ShopCatalogue& catalogue, const std::string& productId) {
    const auto& packs = catalogue.coinPacks;
    // The shorter list sets the end, so an id without a value is not taken as a coin pack. Packs
    // are searched before bundles and win if both carry the same id.
    for (size_t i = 0; i < packs.lstStrCoinId.size() && i < packs.lstValue.size(); ++i) {
        if (packs.lstStrCoinId[i] == productId) return PurchaseGrant{packs.lstValue[i], 0, 0};
    }
    for (const auto& b : catalogue.dataBundle.lstBundle) {
        if (b.id == productId) return GrantOf(b);
    }
    return std::nullopt;
}

PurchaseGrant GrantOf(const BundleInfo& bundle) {
    return {bundle.coin, bundle.itemRotate, bundle.itemSuffle};
}

BundleRows RowsOf(const BundleInfo& bundle) {
    return {bundle.coin > 0, bundle.itemRotate != 0, bundle.itemSuffle != 0};
}

std::optional<int> CountPurchase(IapItemCount& counts, const std::string& productId) {
    auto& tracks = counts.lstIapItemTracks;
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [&](const IapItemTrack& t) { return t.itemNam == productId; });
    if (it == tracks.end()) {
        // The new track starts at 0 and goes through the same limit test as an old one, so its
        // first purchase answers 1. The iterator is set again because growing the vector can
        // invalidate it.
        tracks.push_back({productId, 0, kNewTrackLimit});
        it = std::prev(tracks.end());
    }
    // A limit of 3 answers 1, 2, 3 and then nothing.
    if (it->currentCount >= it->limitTrack) return std::nullopt;
    return ++it->currentCount;
}

std::optional<std::string> AttributionEvent(const std::string& productId, int count) {
    static const std::map<std::string, std::string> kEvents = {
        {"coin_pack_1500", "IAP_1500_COIN_{0}_TIME"},   {"coin_pack_3200", "IAP_3200_COIN_{0}_TIME"},
        {"coin_pack_7000", "IAP_7000_COIN_{0}_TIME"},   {"coin_pack_15000", "IAP_15000_COIN_{0}_TIME"},
        {"coin_pack_35000", "IAP_35000_COIN_{0}_TIME"}, {"daily_bundle_1", "IAP_BUNDLE1_{0}_TIME"},
        {"daily_bundle_2", "IAP_BUNDLE2_{0}_TIME"},     {"daily_bundle_3", "IAP_BUNDLE3_{0}_TIME"},
        {"daily_bundle_4", "IAP_BUNDLE4_{0}_TIME"},
    };
    auto it = kEvents.find(productId);
    if (it == kEvents.end()) return std::nullopt;
    std::string name = it->second;
    // Every name in the table must contain {0}, or replace would throw. The id daily_bundle_3 with
    // count 2 gives IAP_BUNDLE3_2_TIME.
    name.replace(name.find("{0}"), 3, std::to_string(count));
    return name;
}

int DrawOfferBundle(RandomOfferBundle& offers, const std::function<int(int count)>& pick, int bundleCount) {
    auto& list = offers.lstOfferBundleAvailable;
    // Indexes a shorter catalogue lacks would show no bundle; they are dropped.
    std::erase_if(list, [&](int i) { return i < 0 || i >= bundleCount; });
    // Tested after the stale indexes are dropped, since that can empty the list too. `bundleCount`
    // must be at least 1, or there is still nothing to draw.
    if (list.empty()) {
        for (int i = 0; i < bundleCount; ++i) list.push_back(i);
    }
    const int count = static_cast<int>(list.size());
    // A pick outside the list is pulled to its nearest end. From {0, 2, 3}, pick 1 answers bundle
    // 2 and leaves {0, 3}, so no bundle repeats until the refill.
    const int at = std::clamp(pick(count), 0, count - 1);
    const int index = list[static_cast<size_t>(at)];
    list.erase(list.begin() + at);
    return index;
}

int ClassicRewardCoins(int exp, float coinRatio, bool noAdsOwned, float noAdsRatio) {
    const float ratio = noAdsOwned ? noAdsRatio : 1.f;
    // With 25 experience and a coin ratio of 0.5 this is 12.5, paid as 12; a no-ads ratio of 1.5
    // makes it 18.75, paid as 18.
    const float coins = ratio * (coinRatio * static_cast<float>(exp));
    if (!std::isfinite(coins) || coins <= 0.f) return 0;
    // Checked before the cast, because converting a float beyond the int range is undefined.
    if (coins >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(coins);
}

std::vector<FilledPackage> FillPackages(const std::vector<std::string>& packageTypes,
                                        const std::vector<SubNameAttribute>& names, int items) {
    std::vector<FilledPackage> filled;
    for (size_t p = 0; p < packageTypes.size(); ++p) {
        if (static_cast<int>(filled.size()) >= items) break;
        auto entry = std::find_if(names.begin(), names.end(),
                                  [&](const SubNameAttribute& n) { return n.Matches(packageTypes[p]); });
        if (entry == names.end()) continue;
        // The index is the place among the offered packages, not the item's: matches at 0 and 2
        // fill items 0 and 1 but keep indexes 0 and 2.
        filled.push_back({static_cast<int>(p), *entry, LabelOf(*entry)});
    }
    return filled;
}

}  // namespace shop_rules
