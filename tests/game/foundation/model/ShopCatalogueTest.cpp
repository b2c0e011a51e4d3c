/*
 * Checks how the shop's JSON files become a catalogue. Each parse function throws a CatalogueError
 * naming the file and the member at fault, whereas ShopCatalogue::Load logs such errors and puts
 * the built-in data in place of the file. The tests therefore call the parsers directly for single
 * faults and go through Load for the shipped folder and for a temporary folder with damaged files.
 * The last test matches subscription entries to package names and picks their labels.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"
#include "game/foundation/model/ShopCatalogue.h"

namespace fs = std::filesystem;

TEST(ShopCatalogue, ShippedFilesFillEverySlot) {
    engine::LogCapture log;
    const ShopCatalogue c = ShopCatalogue::Load(ShopCatalogue::ShippedFolder());
    // Load still returns a usable catalogue when a file is bad, so the values below could come
    // from the built-in data. The absence of errors shows that the shipped files themselves were
    // accepted.
    EXPECT_FALSE(log.Contains("Catalogue", engine::LogLevel::Error));
    ASSERT_EQ(c.dataShopCoin.data.size(), 2u);
    EXPECT_EQ(c.dataShopCoin.data[0].itemType, ShopItemType::Rotate);
    EXPECT_EQ(c.dataShopCoin.data[1].itemType, ShopItemType::Shuffer);
    ASSERT_GE(c.dataBundle.lstBundle.size(), 4u);
    // The index starts at 0 and the ids at 1, so entry 0 is "daily_bundle_1".
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.dataBundle.lstBundle[i].id, "daily_bundle_" + std::to_string(i + 1));
    // Coin packs grant the coins their product ids name.
    ASSERT_EQ(c.coinPacks.lstValue.size(), 5u);
    // The amounts and the product ids are two lists joined by index: an amount of 1500 must stand
    // at the same place as "coin_pack_1500".
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(c.coinPacks.lstStrCoinId[i], "coin_pack_" + std::to_string(c.coinPacks.lstValue[i]));
    ASSERT_EQ(c.dataJourney.data.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // A collection's id is its position in the list, starting at 0.
        EXPECT_EQ(c.dataJourney.data[i].id, i);
        EXPECT_FALSE(c.dataJourney.data[i].name.empty());
        EXPECT_FALSE(c.dataJourney.data[i].sprCollectionMain.empty());
    }
    EXPECT_EQ(c.subNames.lstSubName.size(), 3u);
}

// Each wrong file is refused with its own name and the member at fault.
TEST(ShopCatalogue, WrongFilesAreRefusedNamingTheFileAndTheFault) {
    // The document to parse, the text its error must contain, and the parser to run.
    struct Case {
        const char* json;
        const char* fault;
        int which;  // 0 items, 1 bundles, 2 coin packs, 3 journey
    };
    // Some entries have a second fault. The single bundle with an empty id is also short of four
    // slots, and the single collection with id 1 is short of three, yet the expected message is
    // about the member.
    const Case cases[] = {
        {R"({"data":[{"id":1,"itemType":0,"price":200,"amount":3}]})", "has 1 items for 2 slots", 0},
        {R"({"data":[{"id":1,"itemType":2,"price":200,"amount":3},{"id":2,"itemType":1,"price":1,"amount":1}]})",
         ".data[0].itemType is neither", 0},
        {R"({"data":[{"id":1,"itemType":0,"price":-5,"amount":3},{"id":2,"itemType":1,"price":1,"amount":1}]})",
         ".data[0].price is out of range", 0},
        {R"({"lstBundle":[{"id":"a","itemSuffle":1,"itemRotate":1,"coin":5},
                          {"id":"b","itemSuffle":1,"itemRotate":1,"coin":5},
                          {"id":"c","itemSuffle":1,"itemRotate":1,"coin":5}]})",
         "has 3 bundles for 4 slots", 1},
        {R"({"lstBundle":[{"id":"","itemSuffle":1,"itemRotate":1,"coin":5}]})", ".lstBundle[0].id is empty",
         1},
        {R"({"lstBundle":{}})", ".lstBundle is not a list", 1},
        {R"({"lstValue":[1500],"lstStrCoinId":[]})", "differ in length", 2},
        {R"({"data":[{"id":1,"name":"x","sprEndCollection":"a","sprLevelBox":"b","sprCollectionMain":"c"}]})",
         ".data[0].id is not 0", 3},
        {R"({"data":[]})", "has 0 collections for 3 slots", 3},
    };
    for (const Case& c : cases) {
        const auto json = engine::Json::parse(c.json);
        // Stays empty if the parser accepts the document, and then both searches below fail, so a
        // missing exception is caught too.
        std::string message;
        try {
            if (c.which == 0) ParseDataShopCoin(json, "items.json");
            if (c.which == 1) ParseScriptableBundle(json, "items.json");
            if (c.which == 2) ParseCoinPacks(json, "items.json");
            // The number of collection slots is passed in by the caller, here 3, which is where "0
            // collections for 3 slots" comes from.
            if (c.which == 3) ParseDataJourney(json, "items.json", 3);
        } catch (const CatalogueError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("items.json: "), std::string::npos) << c.json;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

// A short or broken file is logged by name and the game plays the built-in catalogue.
TEST(ShopCatalogue, ShortOrBrokenFilesFallBackToTheBuiltInOnes) {
    std::string tmpl = (fs::temp_directory_path() / "tessera-catalogue-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer it is given, so the template must be a
    // writable string and not a literal.
    const fs::path dir = mkdtemp(tmpl.data());
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // flushed and closed before Load reads it.
    std::ofstream(dir / "ScriptableBundle.json")
        << R"({"lstBundle":[{"id":"x","itemSuffle":0,"itemRotate":0,"coin":1}]})";
    std::ofstream(dir / "DataShopCoin.json") << "{ not json";
    engine::LogCapture log;
    // The folder now holds a file that is too short and one that is not JSON. The journey file was
    // never written, which gives the third kind of failure.
    const ShopCatalogue c = ShopCatalogue::Load(dir);
    EXPECT_TRUE(log.Contains((dir / "ScriptableBundle.json").string() + ": has 1 bundles for 4 slots",
                             engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains((dir / "DataShopCoin.json").string() + " is not JSON", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains((dir / "DataJourney.json").string() + " is missing", engine::LogLevel::Error));
    // The one bundle that could be read is not kept: the whole list is replaced by the built-in
    // one.
    EXPECT_EQ(c.dataBundle.lstBundle, ScriptableBundle::Default().lstBundle);
    EXPECT_EQ(c.dataShopCoin.data, DataShopCoin::Default().data);
    EXPECT_EQ(c.dataJourney.data, DataJourney::Default().data);
    // Reached even when a check above fails, because those are all non-fatal.
    fs::remove_all(dir);
}

TEST(ShopCatalogue, PackageTypesMatchIgnoringCaseAndPickTheirLabel) {
    struct Case {
        const char* entry;
        const char* package;
        bool matches;
        SubscriptionLabel label;
    };
    // "ANNUAL" has no label of its own and gets the seven-day one, like "weekly". In the fourth
    // case the package does not match, and the label still follows the entry.
    const Case cases[] = {
        {"MONTHLY", "monthly", true, SubscriptionLabel::OneMonth},
        {"Three_Month", "THREE_MONTH", true, SubscriptionLabel::ThreeMonths},
        {"weekly", "WEEKLY", true, SubscriptionLabel::SevenDays},
        {"MONTHLY", "THREE_MONTH", false, SubscriptionLabel::OneMonth},
        {"ANNUAL", "annual", true, SubscriptionLabel::SevenDays},
    };
    for (const Case& c : cases) {
        const SubNameAttribute entry{c.entry, "ads_off"};
        EXPECT_EQ(entry.Matches(c.package), c.matches) << c.entry << " / " << c.package;
        EXPECT_EQ(LabelOf(entry), c.label) << c.entry;
    }
}
