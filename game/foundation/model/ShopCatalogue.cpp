/*
 * Reads five JSON catalogues into plain structs, replacing any that can't be used with its
 * built-in Default(). ShopCatalogue::Load sends every file through LoadOne, which parses it and
 * hands the JSON to the matching Parse function. Those pull values through Member, Int, Text and
 * List, which throw CatalogueError at the first wrong one, so a catalogue is taken whole or not at
 * all. LoadOne catches that error, so one bad file doesn't disturb the others. Shipped() keeps a
 * single loaded copy for the whole process.
 */
#include "game/foundation/model/ShopCatalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"

namespace {

std::string Upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw CatalogueError(file + ": " + what);
}

// Returns a reference into the given JSON, so the caller must keep that document alive. The object
// test comes first, so a bare number standing in a list of entries is reported as a missing
// member.
const engine::Json& Member(const engine::Json& object, const char* key, const std::string& file,
                           const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Fail(file, where + "." + key + " is missing");
    return object[key];
}

// Accepts lo to 10,000,000 inclusive. The value is read as 64 bits and narrowed after the range
// test, so 4294967297 is refused instead of wrapping to 1. A number written as 5.0 is refused too,
// since it is stored as a float.
int Int(const engine::Json& object, const char* key, const std::string& file, const std::string& where,
        int lo = 0) {
    const auto& v = Member(object, key, file, where);
    if (!v.is_number_integer()) Fail(file, where + "." + key + " is not a whole number");
    const auto n = v.get<int64_t>();
    if (n < lo || n > 10'000'000) Fail(file, where + "." + key + " is out of range");
    return static_cast<int>(n);
}

std::string Text(const engine::Json& object, const char* key, const std::string& file,
                 const std::string& where, bool allowEmpty = false) {
    const auto& v = Member(object, key, file, where);
    if (!v.is_string()) Fail(file, where + "." + key + " is not a text");
    std::string s = v.get<std::string>();
    if (s.empty() && !allowEmpty) Fail(file, where + "." + key + " is empty");
    return s;
}

const engine::Json& List(const engine::Json& json, const char* key, const std::string& file) {
    const auto& v = Member(json, key, file, "");
    if (!v.is_array()) Fail(file, std::string(".") + key + " is not a list");
    return v;
}

// Sets a lower bound: entries beyond the slots are kept. Three bundles for four slots throw "has 3
// bundles for 4 slots".
void NeedAtLeast(size_t have, size_t slots, const char* what, const std::string& file) {
    if (have < slots) {
        Fail(file, "has " + std::to_string(have) + " " + what + " for " + std::to_string(slots) + " slots");
    }
}

// T can't be deduced from the arguments, so callers name it; it supplies Default() for an unopened
// file, invalid JSON or a CatalogueError from parse. Other exception types pass through, so a
// parse function must check a value's type before converting it.
template <class T, class Parse>
T LoadOne(const std::filesystem::path& file, Parse parse) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("Catalogue " + name + " is missing; using the built-in catalogue");
        return T::Default();
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off, so bad syntax comes back as a discarded value for the
    // next test.
    const auto json = engine::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("Catalogue " + name + " is not JSON; using the built-in catalogue");
        return T::Default();
    }
    try {
        return parse(json, name);
    } catch (const CatalogueError& e) {
        engine::Log::Error(std::string("Catalogue ") + e.what() + "; using the built-in catalogue");
        return T::Default();
    }
}

}  // namespace

DataShopCoin DataShopCoin::Default() {
    return {{{1, ShopItemType::Rotate, 200, 3}, {2, ShopItemType::Shuffer, 200, 3}}};
}

ScriptableBundle ScriptableBundle::Default() {
    return {{{"daily_bundle_1", 2, 2, 1000},
             {"daily_bundle_2", 5, 5, 2500},
             {"daily_bundle_3", 10, 10, 6000},
             {"daily_bundle_4", 20, 20, 15000}}};
}

CoinPackList CoinPackList::Default() {
    return {{1500, 3200, 7000, 15000, 35000},
            {"coin_pack_1500", "coin_pack_3200", "coin_pack_7000", "coin_pack_15000", "coin_pack_35000"}};
}

DataJourney DataJourney::Default() {
    return {{{0, "Ocean", "gem_blue", "block_blue", "gem_block_blue", {}},
             {1, "Desert", "gem_orange", "block_orange", "gem_block_orange", {}},
             {2, "Forest", "gem_green", "block_green", "gem_block_green", {}}}};
}

SubNameList SubNameList::Default() {
    return {{{"WEEKLY", "ads_off"}, {"MONTHLY", "ads_off"}, {"THREE_MONTH", "ads_off"}}};
}

bool SubNameAttribute::Matches(const std::string& type) const {
    return Upper(packageType) == Upper(type);
}

SubscriptionLabel LabelOf(const SubNameAttribute& entry) {
    const std::string type = Upper(entry.packageType);
    if (type == "MONTHLY") return SubscriptionLabel::OneMonth;
    if (type == "THREE_MONTH") return SubscriptionLabel::ThreeMonths;
    return SubscriptionLabel::SevenDays;
}

DataShopCoin ParseDataShopCoin(const engine::Json& json, const std::string& file) {
    DataShopCoin out;
    const auto& list = List(json, "data", file);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = ".data[" + std::to_string(i) + "]";
        DataItemShop item;
        item.id = Int(list[i], "id", file, w);
        const int type = Int(list[i], "itemType", file, w);
        // Int has already refused negatives, so testing the upper end leaves 0 and 1, the two
        // values the enum has names for.
        if (type > 1) Fail(file, w + ".itemType is neither 0 (Rotate) nor 1 (Shuffer)");
        item.itemType = static_cast<ShopItemType>(type);
        item.price = Int(list[i], "price", file, w);
        item.amount = Int(list[i], "amount", file, w, 1);
        out.data.push_back(item);
    }
    NeedAtLeast(out.data.size(), DataShopCoin::kShopSlots, "items", file);
    return out;
}

ScriptableBundle ParseScriptableBundle(const engine::Json& json, const std::string& file) {
    ScriptableBundle out;
    const auto& list = List(json, "lstBundle", file);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = ".lstBundle[" + std::to_string(i) + "]";
        BundleInfo b;
        b.id = Text(list[i], "id", file, w);
        b.itemSuffle = Int(list[i], "itemSuffle", file, w);
        b.itemRotate = Int(list[i], "itemRotate", file, w);
        b.coin = Int(list[i], "coin", file, w);
        out.lstBundle.push_back(b);
    }
    NeedAtLeast(out.lstBundle.size(), ScriptableBundle::kShopSlots, "bundles", file);
    return out;
}

// The two lists are parallel: entry i of one belongs to entry i of the other. Their lengths are
// compared before the loop because it indexes both by the length of lstValue.
CoinPackList ParseCoinPacks(const engine::Json& json, const std::string& file) {
    CoinPackList out;
    const auto& values = List(json, "lstValue", file);
    const auto& ids = List(json, "lstStrCoinId", file);
    if (values.size() != ids.size()) Fail(file, "lstValue and lstStrCoinId differ in length");
    for (size_t i = 0; i < values.size(); ++i) {
        // The type test must stand first: converting a text would throw the JSON library's own
        // exception, which LoadOne doesn't catch. Zero is refused here, unlike a booster's price.
        if (!values[i].is_number_integer() || values[i].get<int64_t>() <= 0 ||
            values[i].get<int64_t>() > 10'000'000) {
            Fail(file, ".lstValue[" + std::to_string(i) + "] is not a positive whole number");
        }
        if (!ids[i].is_string() || ids[i].get<std::string>().empty()) {
            Fail(file, ".lstStrCoinId[" + std::to_string(i) + "] is not a product id");
        }
        out.lstValue.push_back(values[i].get<int>());
        out.lstStrCoinId.push_back(ids[i].get<std::string>());
    }
    NeedAtLeast(out.lstValue.size(), CoinPackList::kShopSlots, "coin packs", file);
    return out;
}

DataJourney ParseDataJourney(const engine::Json& json, const std::string& file, int collectionCount) {
    DataJourney out;
    const auto& list = List(json, "data", file);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = ".data[" + std::to_string(i) + "]";
        DataCollection c;
        c.id = Int(list[i], "id", file, w);
        // Ids must run 0, 1, 2 without gaps or repeats, so an id equals its index in data. With
        // ids 0 and 2 the second entry fails as ".data[1].id is not 1 (id order)".
        if (c.id != static_cast<int>(i)) Fail(file, w + ".id is not " + std::to_string(i) + " (id order)");
        c.name = Text(list[i], "name", file, w);
        c.sprEndCollection = Text(list[i], "sprEndCollection", file, w);
        c.sprLevelBox = Text(list[i], "sprLevelBox", file, w);
        c.sprCollectionMain = Text(list[i], "sprCollectionMain", file, w);
        // The picture list is optional and stays empty when absent. Indexing the entry by key
        // relies on the reads above having proved it is an object.
        if (list[i].contains("lstSpriteCollection")) {
            const auto& pictures = list[i]["lstSpriteCollection"];
            if (!pictures.is_array()) Fail(file, w + ".lstSpriteCollection is not a list");
            for (const auto& p : pictures) {
                if (!p.is_string()) Fail(file, w + ".lstSpriteCollection holds a value that is not a text");
                c.lstSpriteCollection.push_back(p.get<std::string>());
            }
        }
        out.data.push_back(std::move(c));
    }
    // A negative count is raised to 0 first; cast directly to size_t it would become a huge number
    // that no file could meet.
    NeedAtLeast(out.data.size(), static_cast<size_t>(std::max(collectionCount, 0)), "collections", file);
    return out;
}

// Has no minimum, so an empty list is accepted as read and gives no labels.
SubNameList ParseSubNames(const engine::Json& json, const std::string& file) {
    SubNameList out;
    const auto& list = List(json, "lstSubName", file);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string w = ".lstSubName[" + std::to_string(i) + "]";
        out.lstSubName.push_back({Text(list[i], "packageType", file, w), Text(list[i], "icon", file, w)});
    }
    return out;
}

ShopCatalogue ShopCatalogue::Load(const std::filesystem::path& folder, int collectionCount) {
    ShopCatalogue c;
    c.dataShopCoin = LoadOne<DataShopCoin>(folder / "DataShopCoin.json", ParseDataShopCoin);
    c.dataBundle = LoadOne<ScriptableBundle>(folder / "ScriptableBundle.json", ParseScriptableBundle);
    c.coinPacks = LoadOne<CoinPackList>(folder / "CoinPacks.json", ParseCoinPacks);
    c.dataJourney = LoadOne<DataJourney>(
        folder / "DataJourney.json",
        [collectionCount](const auto& j, const auto& f) { return ParseDataJourney(j, f, collectionCount); });
    c.subNames = LoadOne<SubNameList>(folder / "SubNameAttribute.json", ParseSubNames);
    return c;
}

std::filesystem::path ShopCatalogue::ShippedFolder() {
    return engine::AssetFolder::Path() / "Data" / "Catalogue";
}

// Uses Load's default of 3 collections. The static is built on the first call, and C++ makes that
// initialisation thread-safe; later changes to the files aren't seen.
const ShopCatalogue& ShopCatalogue::Shipped() {
    static const ShopCatalogue catalogue = Load(ShippedFolder());
    return catalogue;
}
