/*
 * Checks the record the ads code keeps between runs: a watched-ad counter, a consent flag and an
 * id, held in a key-value store. Constructing AdPrefsStore fills in missing keys and then loads
 * the fields, so the tests build it over an in-memory store and compare the two sides.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/services/AdPrefsStore.h"

TEST(AdPrefsStore, FirstStartWritesTheThreeKeysBeforeReadingThem) {
    engine::MemoryKeyValueStore store;
    AdPrefsStore prefs(&store);
    // Construction alone does this, with one write for each key.
    EXPECT_EQ(store.WriteCount(), 3);
    EXPECT_EQ(store.Find("WATCH_AD_NUM_ALL_GAME_LIFE")->kind, engine::ValueKind::Int);
    // A fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("WATCH_AD_NUM_ALL_GAME_LIFE", -1), 0);
    EXPECT_EQ(store.Find("HAS_SHOW_CONSENT_DIALOG")->kind, engine::ValueKind::Int);
    EXPECT_EQ(store.GetInt("HAS_SHOW_CONSENT_DIALOG", -1), 0);
    EXPECT_EQ(prefs.watchAdCount, 0);
    EXPECT_FALSE(prefs.hasShownConsentDialog);
    EXPECT_EQ(prefs.uuid.size(), 36u);
    EXPECT_TRUE(AdPrefsStore::IsWellFormedGuid(prefs.uuid)) << prefs.uuid;
    EXPECT_EQ(store.GetString("UUID"), prefs.uuid);
}

TEST(AdPrefsStore, LaterStartsKeepTheSavedValues) {
    engine::MemoryKeyValueStore store;
    std::string firstId;
    {
        // The inner scope ends the first object, so the next start can learn these values from the
        // key-value store alone.
        AdPrefsStore prefs(&store);
        firstId = prefs.uuid;
        prefs.SetWatchAdCount(7);
    }
    store.SetInt("HAS_SHOW_CONSENT_DIALOG", 1);
    // Taken after the test's own write, so a write made by the second construction would raise the
    // count.
    const int writesBefore = store.WriteCount();
    AdPrefsStore again(&store);
    EXPECT_EQ(store.WriteCount(), writesBefore);
    EXPECT_EQ(again.uuid, firstId);
    EXPECT_EQ(again.watchAdCount, 7);
    EXPECT_TRUE(again.hasShownConsentDialog);
}

TEST(AdPrefsStore, AnEmptySavedIdIsReplacedAndLogged) {
    engine::MemoryKeyValueStore store;
    // The key is present but holds nothing, so checking for presence alone would keep a useless
    // id.
    store.SetString("UUID", "");
    engine::LogCapture log;
    AdPrefsStore prefs(&store);
    EXPECT_TRUE(AdPrefsStore::IsWellFormedGuid(prefs.uuid));
    EXPECT_TRUE(log.Contains("Saved UUID is empty", engine::LogLevel::Warning));
}

TEST(AdPrefsStore, IdsAreVersion4AndDifferEachTime) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        const std::string id = AdPrefsStore::NewGuid();
        ASSERT_TRUE(AdPrefsStore::IsWellFormedGuid(id)) << id;
        // In the 8-4-4-4-12 layout index 14 is the version digit; index 19 carries the variant
        // bits 10xx, which leaves 8, 9, a or b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
}

TEST(AdPrefsStore, SaveWritesEachTypeAsItsKind) {
    engine::MemoryKeyValueStore store;
    AdPrefsStore prefs(&store);
    prefs.Save("i", 5);
    prefs.Save("b", true);
    prefs.Save("f", 1.5f);
    prefs.Save("s", std::string("text"));
    // A vector has no kind of its own and reads back as compact JSON text.
    prefs.Save("v", std::vector<int>{1, 2});
    EXPECT_EQ(store.Find("i")->kind, engine::ValueKind::Int);
    EXPECT_EQ(store.Find("b")->kind, engine::ValueKind::Int);
    EXPECT_EQ(store.GetInt("b"), 1);
    EXPECT_EQ(store.Find("f")->kind, engine::ValueKind::Float);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetString("v"), "[1,2]");
}

TEST(AdPrefsStore, GuidShapeCheck) {
    struct Case {
        const char* text;
        bool ok;
    };
    // After the first row each text breaks the shape differently: upper-case hex, two missing
    // dashes, a last group of 11 digits, no text.
    for (const Case& c : {Case{"0123abcd-0123-4567-89ab-0123456789ab", true},
                          Case{"0123ABCD-0123-4567-89ab-0123456789ab", false},
                          Case{"0123abcd01234567-89ab-0123456789ab", false},
                          Case{"0123abcd-0123-4567-89ab-0123456789a", false}, Case{"", false}}) {
        EXPECT_EQ(AdPrefsStore::IsWellFormedGuid(c.text), c.ok) << c.text;
    }
}
