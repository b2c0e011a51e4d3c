/*
 * Checks how remote texts become game settings: the conversion of single values, the update that
 * fetches and converts them group by group, and the ad switches set afterwards. A fake remote
 * answers each key from a map or with the fallback it is handed, so an empty map stands for a
 * service with nothing configured. Conversion stops at the first bad text, and what was stored
 * before it stays. Many checks therefore compare a dump of all properties from before and after an
 * update. The tables of fields and groups serve the tests as a description of what to expect.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/Log.h"
#include "game/services/model/GameAnalyticRemoteConfig.h"

using Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig;
using Kel::Analytic::RemoteConfig::PropertyEntry;
using Kel::Analytic::RemoteConfig::RemoteAdSwitches;

namespace {

// A remote service holding some keys; records which keys were asked for.
struct FakeRemote {
    std::map<std::string, std::string> values;
    std::vector<std::string> asked;

    // The function captures this object, so the fake must outlive the configuration that uses it.
    // Every key is recorded, whether it is found or not.
    GameAnalyticRemoteConfig::ValueLookup Lookup() {
        return [this](const std::string& key, const std::string& fallback) {
            asked.push_back(key);
            auto it = values.find(key);
            return it == values.end() ? fallback : it->second;
        };
    }
};

// Writes every call into one list, so a test can check the order of the switches as well as their
// values.
struct RecordingSwitches : RemoteAdSwitches {
    std::vector<std::string> calls;
    void SetTurnOnAd(bool on) override { calls.push_back(std::string("TurnOnAd=") + (on ? "1" : "0")); }
    void SetFocusAd(bool on) override { calls.push_back(std::string("FocusAd=") + (on ? "1" : "0")); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void SetCollapsibleAdOn(bool on) override {
        calls.push_back(std::string("CollapsibleAdOn=") + (on ? "1" : "0"));
    }
    void HideCollapsibleBanner() override { calls.push_back("HideCollapsible"); }
};

// Keys the dump by property name, so that two states can be compared whatever their order.
std::map<std::string, std::string> Dump(const GameAnalyticRemoteConfig& config) {
    std::map<std::string, std::string> out;
    for (const PropertyEntry& e : config.UnitTest()) out[e.name] = e.value;
    return out;
}

const GameAnalyticRemoteConfig::FieldInfo& InfoOf(const std::string& field) {
    for (const auto& info : GameAnalyticRemoteConfig::Fields()) {
        if (field == info.field) return info;
    }
    // A misspelt name stops the test with an exception, since there is no entry a reference could
    // be returned to.
    throw std::logic_error("no field " + field);
}

// Groups are numbered from 1 in the order they are converted; 0 means that the field is in none.
int GroupOf(const std::string& field) {
    const auto& groups = GameAnalyticRemoteConfig::Groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const char* f : groups[g].fields) {
            if (field == f) return static_cast<int>(g) + 1;
        }
    }
    return 0;
}

// A value for the field's key that converts and differs from its default.
std::string NewValueFor(const GameAnalyticRemoteConfig::FieldInfo& info) {
    switch (info.type) {
        case GameAnalyticRemoteConfig::FieldType::Bool:
            return std::string(info.defaultText) == "true" ? "false" : "true";
        case GameAnalyticRemoteConfig::FieldType::Float:
            // This text would be refused for an int, and 901 below suits an int, so each type gets
            // a value that converts.
            return "7.25";
        case GameAnalyticRemoteConfig::FieldType::Int:
            return "901";
    }
    return "";
}

// Bools are written "True" and "False" in the dump but "true" and "false" in the default texts, so
// only they need translating.
std::string DumpTextOf(const std::string& converted, GameAnalyticRemoteConfig::FieldType type) {
    if (type == GameAnalyticRemoteConfig::FieldType::Bool) return converted == "true" ? "True" : "False";
    return converted;
}

}  // namespace

TEST(RemoteConfigCastVale, IntsAcceptOnlySignedDecimalDigitsIn32Bits) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks around the number, a sign and leading zeros are accepted. Blanks inside it, a point
    // or an exponent are not, even where the value is whole, as in "1.0". One step beyond either
    // end of the 32-bit range is refused rather than wrapped or clamped.
    const Case cases[] = {
        {"5", 5},
        {" -12 ", -12},
        {"+7", 7},
        {"\t42\n", 42},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"- 5", std::nullopt},
        {"12a", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        // An empty optional means that the text must be refused with an exception.
        if (c.expected) {
            EXPECT_EQ(GameAnalyticRemoteConfig::CastVale<int>(c.text), *c.expected) << '"' << c.text << '"';
        } else {
            EXPECT_THROW(GameAnalyticRemoteConfig::CastVale<int>(c.text), std::runtime_error)
                << '"' << c.text << '"';
        }
    }
}

TEST(RemoteConfigCastVale, BoolsAcceptTrueOrFalseInAnyCase) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // Case and surrounding blanks do not matter, but digits and words like "yes" are refused, so a
    // remote "1" fails the update instead of switching something on.
    const Case cases[] = {
        {"true", true},        {"TRUE", true},       {" true ", true},        {"tRuE", true},
        {"False", false},      {"\nfalse\t", false}, {"1", std::nullopt},     {"0", std::nullopt},
        {"yes", std::nullopt}, {"", std::nullopt},   {"truee", std::nullopt}, {"t rue", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_EQ(GameAnalyticRemoteConfig::CastVale<bool>(c.text), *c.expected) << '"' << c.text << '"';
        } else {
            EXPECT_THROW(GameAnalyticRemoteConfig::CastVale<bool>(c.text), std::runtime_error)
                << '"' << c.text << '"';
        }
    }
}

TEST(RemoteConfigCastVale, FloatsUsePointAndTakeCommaAsGroupSeparator) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // Commas before the point are dropped, not read as decimal marks: "1,5" is 15 and "1,000.25"
    // is 1000.25. A comma at the start or after the point is refused. A value too small becomes 0,
    // while one too large is refused: 1e39 would fit a double but not a float.
    const Case cases[] = {
        {"1.2", 1.2f},
        {"1,5", 15.f},
        {"1,000.25", 1000.25f},
        {"-0.5", -0.5f},
        {"+3", 3.f},
        {"1e3", 1000.f},
        {"1.5E-2", 0.015f},
        {".5", 0.5f},
        {"5.", 5.f},
        {" 2.5 ", 2.5f},
        {"1e-400", 0.f},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {",5", std::nullopt},
        {"1.2,3", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        // Values that are not finite are refused like any other bad text.
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e39", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.expected) {
            // Compares within a few units in the last place, since decimal texts such as 1.2 have
            // no exact float.
            EXPECT_FLOAT_EQ(GameAnalyticRemoteConfig::CastVale<float>(c.text), *c.expected)
                << '"' << c.text << '"';
        } else {
            EXPECT_THROW(GameAnalyticRemoteConfig::CastVale<float>(c.text), std::runtime_error)
                << '"' << c.text << '"';
        }
    }
}

TEST(RemoteConfig, StartValuesDifferFromDefaultsOnlyWhereTheRecordSaysSo) {
    FakeRemote remote;
    GameAnalyticRemoteConfig config(remote.Lookup());
    auto before = Dump(config);
    EXPECT_EQ(before["Mode_0_Limit"], "10");
    EXPECT_EQ(before["IsAutoSpawnField"], "True");
    EXPECT_EQ(before["WillSpawnGem"], "1");
    EXPECT_EQ(before["GemPerMis"], "70");
    EXPECT_EQ(before["Language"], "0");

    // The remote holds no keys, so each lookup returns the default text. The update thus moves
    // every keyed property from its start value to its default, for example Mode_0_Limit from 10
    // to 12.
    config.MyOnRemoteConfigsUpdateFunction();
    auto after = Dump(config);
    EXPECT_EQ(after["Mode_0_Limit"], "12");
    EXPECT_EQ(after["IsAutoSpawnField"], "False");
    EXPECT_EQ(after["WillSpawnGem"], "0");
    EXPECT_EQ(after["GemPerMis"], "50");
    EXPECT_EQ(after["Language"], "1");

    std::set<std::string> changed;
    for (const auto& [name, value] : before) {
        // Indexing adds an empty entry for a missing name, so a property that vanished from the
        // dump would count as changed too.
        if (after[name] != value) changed.insert(name);
    }
    const std::set<std::string> expected = {
        "Language",     "Mode_0_Limit", "Mode_1_Limit", "Mode_2_Limit",     "Mode_3_Limit", "Mode_4_Limit",
        "Mode_5_Limit", "DailyLimit",   "JourLimit",    "Mode_0_Turn",      "Mode_1_Turn",  "Mode_2_Turn",
        "Mode_3_Turn",  "Mode_4_Turn",  "Mode_5_Turn",  "IsAutoSpawnField", "GemPerMis",    "GemPerDai",
        "GemPerClass",  "GemPerJour",   "WillSpawnGem"};
    EXPECT_EQ(changed, expected);
    // Every value after the update is its key's default text, converted.
    for (const auto& info : GameAnalyticRemoteConfig::Fields()) {
        // Fields without a key are never fetched, so no default text applies to them.
        if (info.key == nullptr) continue;
        // A float may be written differently from its default text, so the two ratios are checked
        // by hand below.
        if (info.type == GameAnalyticRemoteConfig::FieldType::Float) continue;
        EXPECT_EQ(after[info.property], DumpTextOf(info.defaultText, info.type)) << info.property;
    }
    EXPECT_EQ(after["ExpRatio"], "1.2");
    EXPECT_EQ(after["Coin_Exp_Ratio"], "1");
}

TEST(RemoteConfig, EveryKeyedFieldIsConvertedInExactlyOneGroup) {
    std::map<std::string, int> seen;
    for (const auto& group : GameAnalyticRemoteConfig::Groups()) {
        for (const char* field : group.fields) ++seen[field];
    }
    for (const auto& info : GameAnalyticRemoteConfig::Fields()) {
        // A keyed field in no group would never be updated, and one in two groups would be
        // converted twice. Fields without a key must be in no group.
        EXPECT_EQ(seen[info.field], info.key ? 1 : 0) << info.field;
    }
    EXPECT_EQ(GameAnalyticRemoteConfig::Fields().size(), 68u);
    EXPECT_EQ(GameAnalyticRemoteConfig::Groups().size(), 39u);
}

TEST(RemoteConfig, FailureInGroup23KeepsEarlierGroupsNewAndLaterGroupsOld) {
    FakeRemote remote;
    for (const auto& info : GameAnalyticRemoteConfig::Fields()) {
        // Every keyed field gets a text that converts, so the one set next is the only possible
        // cause of a failure.
        if (info.key) remote.values[info.key] = NewValueFor(info);
    }
    // An int does not accept a point, so "1.0" fails the first field of group 23.
    remote.values["inter_end"] = "1.0";
    RecordingSwitches switches;
    GameAnalyticRemoteConfig config(remote.Lookup(), &switches);
    const auto before = Dump(config);

    try {
        config.MyOnRemoteConfigsUpdateFunction();
        // Reached only if nothing was thrown, as otherwise control has already passed to the
        // handler.
        FAIL() << "the update should fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Can not cast string to int \n Detail: gameplayToShowInterAd, focusAd, isAdOn, numToShowReview");
    }
    // All keys are fetched before anything converts.
    EXPECT_EQ(remote.asked.size(), 66u);
    // The switches follow only after all groups have converted, so a partly updated configuration
    // does not reach the ads.
    EXPECT_TRUE(switches.calls.empty()) << "OnAdSDKInit must not run after a failed update";

    const auto after = Dump(config);
    for (const auto& info : GameAnalyticRemoteConfig::Fields()) {
        if (info.key == nullptr) {
            EXPECT_EQ(after.at(info.property), before.at(info.property)) << info.property;
            continue;
        }
        const int group = GroupOf(info.field);
        // Groups 1 to 22 were stored before the failure and are not rolled back; from 23 on the
        // start values remain.
        if (group < 23) {
            EXPECT_NE(after.at(info.property), before.at(info.property))
                << info.property << " group " << group;
        } else {
            EXPECT_EQ(after.at(info.property), before.at(info.property))
                << info.property << " group " << group;
        }
    }

    // The next notification starts again from the top and now completes.
    remote.values["inter_end"] = "6";
    // The failed update leaves nothing behind that blocks a new one. With the text corrected, the
    // later groups are converted too.
    config.MyOnRemoteConfigsUpdateFunction();
    EXPECT_EQ(config.GameplayToShowInterAd(), 6);
    EXPECT_EQ(config.ShowLayerB(), true);
    EXPECT_FALSE(switches.calls.empty());
}

TEST(RemoteConfig, FailureMidGroupKeepsFieldsStoredBeforeIt) {
    FakeRemote remote;
    // These four keys belong to one group and are converted in this order. "1" is no bool, so the
    // update stops at focus_ad: 9 is already stored, while the ad switch and the review count keep
    // their start values although their texts are valid.
    remote.values = {{"inter_end", "9"}, {"focus_ad", "1"}, {"turn_on_ads", "true"}, {"show_review", "8"}};
    GameAnalyticRemoteConfig config(remote.Lookup());
    EXPECT_THROW(config.MyOnRemoteConfigsUpdateFunction(), std::runtime_error);
    EXPECT_EQ(config.GameplayToShowInterAd(), 9);
    EXPECT_FALSE(config.IsAdOn());
    EXPECT_EQ(config.NumToShowReview(), 5);
}

TEST(RemoteConfig, ErrorMessageNamesTheGroupNotTheFieldType) {
    struct Case {
        const char* key;
        const char* text;
        const char* message;
    };
    // The message is fixed for each group, so its type word can differ from the field at fault:
    // tutorial_on is a bool but reports "int", and coin_add is an int but reports "bool". Two keys
    // of one group, such as max_wood and logo_ad_num, give the same message.
    const Case cases[] = {
        {"max_wood", "x", "Can not cast string to int \n Detail: _spawnWoodMax"},
        {"logo_ad_num", "x", "Can not cast string to int \n Detail: _spawnWoodMax"},
        {"coin_ratio", "abc", "Can not cast string to int \n Detail: _coin_exp_ratio"},
        {"lv_classic", "1.5", "Can not cast string to int \n Detail: _exp_ratio, _levelUnlockClassic"},
        {"coin_add", "two", "Can not cast string to bool \n Detail: _coinAddClearGem"},
        {"old_lvl_coin", "", "Can not cast string to int \n Detail: _coinFirst, _coinLast"},
        {"tutorial_on", "1", "Can not cast string to int \n Detail: _isTutorial"},
        {"coin_daily ", "lots", "Can not cast string to bool \n Detail: _coinDaily"},
        {"showLayerB", "no", "Can not cast string to bool \n Detail: gemLayer"},
    };
    for (const Case& c : cases) {
        FakeRemote remote;
        // The other keys fall back to their defaults, which convert, so each case fails in exactly
        // one group.
        remote.values[c.key] = c.text;
        GameAnalyticRemoteConfig config(remote.Lookup());
        try {
            config.MyOnRemoteConfigsUpdateFunction();
            // Unlike FAIL, this does not leave the test, so the remaining keys are still tried.
            ADD_FAILURE() << c.key << " should fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.key;
        }
    }
}

TEST(RemoteConfig, KeysWithTrailingBlankAreReadOnlyWithTheBlank) {
    struct Case {
        std::map<std::string, std::string> values;
        int restart;
        int coinDaily;
    };
    // The blank at the end is part of the key. Without it the remote value is not found and the
    // defaults 1 and 100 apply; with it 7 and 9 are read. Trimming the key in the code would lose
    // the remote's values.
    const Case cases[] = {
        {{{"restart_1", "7"}, {"coin_daily", "9"}}, 1, 100},
        {{{"restart_1 ", "7"}, {"coin_daily ", "9"}}, 7, 9},
    };
    for (const Case& c : cases) {
        FakeRemote remote;
        remote.values = c.values;
        GameAnalyticRemoteConfig config(remote.Lookup());
        config.MyOnRemoteConfigsUpdateFunction();
        EXPECT_EQ(config.Restart_1(), c.restart);
        EXPECT_EQ(config.CoinDaily(), c.coinDaily);
    }
}

TEST(RemoteConfig, TypicalRemoteTextsConvert) {
    FakeRemote remote;
    remote.values = {
        {"tutorial_on", " TRUE "}, {"exp_ratio", "1,5"}, {"show_review", "-1"}, {"auto_board", "False"}};
    GameAnalyticRemoteConfig config(remote.Lookup());
    config.MyOnRemoteConfigsUpdateFunction();
    EXPECT_TRUE(config.IsTutorial());
    EXPECT_FLOAT_EQ(config.ExpRatio(), 15.f);
    EXPECT_EQ(config.NumToShowReview(), -1);
    EXPECT_FALSE(config.IsAutoBoard());
    // These keys are not set remotely, so the defaults apply next to the converted values.
    EXPECT_EQ(config.Limit_10_1(), 10);
    EXPECT_EQ(config.Limit_10_2(), 15);
}

// Coin amounts are bounded as they are read: one wrong value cannot pay the balance to its end.
TEST(RemoteConfig, CoinAmountsAreBoundedWhenReadWithAWarning) {
    struct Case {
        const char* key;
        const char* text;
        // A pointer to the getter lets one table cover several properties.
        int (GameAnalyticRemoteConfig::*read)() const;
        int expected;
        bool warned;
    };
    // Amounts are held between 0 and 1000000, both included: 1000001 becomes 1000000 with a
    // warning, 1000000 passes without one, and -20 becomes 0.
    const Case cases[] = {
        {"new_lvl_coin", "2147483647", &GameAnalyticRemoteConfig::CoinFirst, 1000000, true},
        {"new_lvl_coin", "45", &GameAnalyticRemoteConfig::CoinFirst, 45, false},
        {"old_lvl_coin", "-20", &GameAnalyticRemoteConfig::CoinLast, 0, true},
        {"coin_daily ", "1000001", &GameAnalyticRemoteConfig::CoinDaily, 1000000, true},
        {"coin_daily ", "1000000", &GameAnalyticRemoteConfig::CoinDaily, 1000000, false},
        {"coin_add", "2147483647", &GameAnalyticRemoteConfig::CoinAddClearGem, 1000000, true},
        {"coin_add", "0", &GameAnalyticRemoteConfig::CoinAddClearGem, 0, false},
    };
    for (const Case& c : cases) {
        FakeRemote remote;
        remote.values = {{c.key, c.text}};
        GameAnalyticRemoteConfig config(remote.Lookup());
        engine::LogCapture log;
        config.MyOnRemoteConfigsUpdateFunction();
        // The inner parentheses are needed, because the call would otherwise bind before the
        // member pointer.
        EXPECT_EQ((config.*c.read)(), c.expected) << c.key << " = " << c.text;
        // The warning quotes the key and the text as received, not the bounded amount, so the
        // wrong remote value can be found from the log.
        EXPECT_EQ(log.Contains(std::string("\"") + c.key + "\" = " + c.text, engine::LogLevel::Warning),
                  c.warned)
            << c.key << " = " << c.text;
    }
    // Values that are not coin amounts keep what they converted to.
    FakeRemote remote;
    remote.values = {{"show_review", "-1"}, {"coin_ratio", "-3"}};
    GameAnalyticRemoteConfig config(remote.Lookup());
    config.MyOnRemoteConfigsUpdateFunction();
    EXPECT_EQ(config.NumToShowReview(), -1);
    // The coin ratio reads as 0 for "-3", whereas the review count above keeps its negative value.
    EXPECT_FLOAT_EQ(config.Coin_Exp_Ratio(), 0.f);
}

TEST(RemoteConfig, AdSwitchesTouchFocusAndBannersOnlyWhenAdsAreOn) {
    struct Case {
        std::map<std::string, std::string> values;
        std::vector<std::string> calls;
    };
    // With ads off just two switches are set, and a focus_ad of true has no effect. With ads on,
    // the focus value follows, and the collapsible banner is hidden before the normal one is
    // shown.
    const Case cases[] = {
        {{}, {"TurnOnAd=0", "CollapsibleAdOn=0"}},
        {{{"focus_ad", "true"}}, {"TurnOnAd=0", "CollapsibleAdOn=0"}},
        {{{"turn_on_ads", "true"}},
         {"TurnOnAd=1", "CollapsibleAdOn=1", "FocusAd=0", "HideCollapsible", "ShowBanner"}},
        {{{"turn_on_ads", "true"}, {"focus_ad", "TRUE"}},
         {"TurnOnAd=1", "CollapsibleAdOn=1", "FocusAd=1", "HideCollapsible", "ShowBanner"}},
    };
    for (const Case& c : cases) {
        FakeRemote remote;
        remote.values = c.values;
        RecordingSwitches switches;
        GameAnalyticRemoteConfig config(remote.Lookup(), &switches);
        config.MyOnRemoteConfigsUpdateFunction();
        EXPECT_EQ(switches.calls, c.calls);
    }
}

TEST(RemoteConfig, AdsInitialisedBeforeAnyUpdateSwitchesAdsOffWithStartValues) {
    RecordingSwitches switches;
    GameAnalyticRemoteConfig config({}, &switches);
    // No update has run, so the switches come from the start values, in which ads are off. The
    // empty lookup is not needed for this.
    config.OnAdSDKInit();
    EXPECT_EQ(switches.calls, (std::vector<std::string>{"TurnOnAd=0", "CollapsibleAdOn=0"}));
}

TEST(RemoteConfig, SelfTestDumpListsEveryPropertyInOrder) {
    GameAnalyticRemoteConfig config;
    auto dump = config.UnitTest();
    ASSERT_EQ(dump.size(), 68u);
    // The places are checked as well as the texts, so inserting or moving a property in the dump
    // shows up here.
    EXPECT_EQ(dump.front(), (PropertyEntry{"GameplayToShowInterAd", "2"}));
    EXPECT_EQ(dump[1], (PropertyEntry{"FocusAd", "False"}));
    EXPECT_EQ(dump[55], (PropertyEntry{"ExpRatio", "1.2"}));
    EXPECT_EQ(dump.back(), (PropertyEntry{"NumShowLogoAd", "2"}));
    // The blank at the end of this key is intended to stay, as the lookup depends on it.
    EXPECT_EQ(InfoOf("_restart_1").key, std::string("restart_1 "));
    EXPECT_EQ(Kel::Analytic::RemoteConfig::PropertyDumper::GetPropertyValueText(config, "IsTutorial"),
              "True");
    EXPECT_EQ(Kel::Analytic::RemoteConfig::PropertyDumper::GetPropertyValueText(config, "NoSuchThing"), "");
}
