// The catalogues that ship with the game: the shop's coin-priced boosters, the
// bundles sold for money (shop and daily offer), the coin packs, the journey
// collections with their pictures, and the labels of the ad-removal packages.
// Each is read from its file under assets/Data/Catalogue/ and checked there; a
// broken or short file is logged by name and the built-in catalogue is used.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

enum class ShopItemType { Rotate = 0, Shuffer = 1 };

// One coin-priced booster of the shop; entry i configures the shop's slot i.
struct DataItemShop {
    int id = 0;
    ShopItemType itemType = ShopItemType::Rotate;
    int price = 0;   // coins
    int amount = 0;  // boosters added per purchase
    bool operator==(const DataItemShop&) const = default;
};

struct DataShopCoin {
    std::vector<DataItemShop> data;
    static constexpr int kShopSlots = 2;
    static DataShopCoin Default();
};

// A bundle sold for money: its store product id and what it grants.
struct BundleInfo {
    std::string id;
    int itemSuffle = 0;
    int itemRotate = 0;
    int coin = 0;
    bool operator==(const BundleInfo&) const = default;
};

struct ScriptableBundle {
    std::vector<BundleInfo> lstBundle;
    // The shop shows this many bundles and the daily offer draws among them.
    static constexpr int kShopSlots = 4;
    static ScriptableBundle Default();
};

// The shop's coin packs: coins and store product id by index.
struct CoinPackList {
    std::vector<int> lstValue;
    std::vector<std::string> lstStrCoinId;
    static constexpr int kShopSlots = 5;
    static CoinPackList Default();
};

// Pictures are sprite names of the game's atlas.
struct DataCollection {
    int id = 0;
    std::string name;
    std::string sprEndCollection;
    std::string sprLevelBox;
    std::string sprCollectionMain;
    std::vector<std::string> lstSpriteCollection;
    bool operator==(const DataCollection&) const = default;
};

struct DataJourney {
    std::vector<DataCollection> data;
    static DataJourney Default();
};

// How the ad-removal popup names and pictures one kind of store package.
struct SubNameAttribute {
    std::string packageType;
    std::string icon;
    bool operator==(const SubNameAttribute&) const = default;

    // The package's type matches this entry, letter case ignored.
    bool Matches(const std::string& type) const;
};

// Which text labels a package: its own for "MONTHLY" and "THREE_MONTH", the 7-day one otherwise.
enum class SubscriptionLabel { SevenDays, OneMonth, ThreeMonths };
SubscriptionLabel LabelOf(const SubNameAttribute& entry);

struct SubNameList {
    std::vector<SubNameAttribute> lstSubName;
    static SubNameList Default();
};

// Readers of one catalogue's JSON. They throw CatalogueError naming `file` and
// the first wrong member, or the shortfall against the slots to fill.
struct CatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
DataShopCoin ParseDataShopCoin(const engine::Json& json, const std::string& file);
ScriptableBundle ParseScriptableBundle(const engine::Json& json, const std::string& file);
CoinPackList ParseCoinPacks(const engine::Json& json, const std::string& file);
DataJourney ParseDataJourney(const engine::Json& json, const std::string& file, int collectionCount);
SubNameList ParseSubNames(const engine::Json& json, const std::string& file);

// Every catalogue of the game, read from a Catalogue folder.
struct ShopCatalogue {
    DataShopCoin dataShopCoin = DataShopCoin::Default();
    ScriptableBundle dataBundle = ScriptableBundle::Default();
    CoinPackList coinPacks = CoinPackList::Default();
    DataJourney dataJourney = DataJourney::Default();
    SubNameList subNames = SubNameList::Default();

    // Each file that is missing, broken or short is logged with its name and
    // replaced by its built-in catalogue; the others are used as read.
    static ShopCatalogue Load(const std::filesystem::path& folder, int collectionCount = 3);
    // The folder of the shipped catalogues under the assets folder.
    static std::filesystem::path ShippedFolder();
    // Loaded from the shipped folder once, on the first call.
    static const ShopCatalogue& Shipped();
};
