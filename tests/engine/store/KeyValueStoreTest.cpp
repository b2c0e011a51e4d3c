/*
 * Checks that the memory and SQLite stores answer typed reads alike, and that the PlayerPrefs
 * facade passes its calls on to whichever store is installed. A parameterized fixture builds a new
 * store through a maker function before each typed case, so one test body runs against both kinds.
 * Log captures opened just before the reads show which failures are reported and which stay
 * silent.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// The typed rules must hold for every store, so each case runs on both.
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const fs::path& dir)> make;
};

class TypedAccess : public ::testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the path must sit in a writable string. The
        // unique folder keeps one case's prefs.db out of another's.
        std::string tmpl = (fs::temp_directory_path() / "tessera-kv-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        store_ = GetParam().make(dir_);
        // A fatal failure in SetUp makes gtest skip the test body, so the cases use store_ without
        // a null check.
        ASSERT_NE(store_, nullptr);
    }
    void TearDown() override {
        // The store closes before its folder is deleted, and the error_code overload keeps a
        // failed removal from throwing.
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace

TEST_P(TypedAccess, ReadsAcrossKindsFollowOneTable) {
    store_->SetInt("i", 42);
    store_->SetBool("b", true);
    store_->SetInt64("l", 5'000'000'000LL);
    store_->SetFloat("f", 2.5f);
    store_->SetString("s", "text");
    store_->SetJson("j", engine::Json::array({1, 2}));

    // One row per saved key, with the result of reading it as each kind; a fallback in a column
    // means that conversion is refused. For example, 5'000'000'000 exceeds the int maximum
    // 2'147'483'647, so GetInt gives -1 while GetInt64 returns it whole and GetBool gives true.
    struct Row {
        const char* key;
        int asInt;
        bool asBool;
        float asFloat;
        int64_t asLong;
        const char* asString;
    };
    // Fallbacks used below: int -1, bool false, float -1, long -1, string "fb".
    const Row rows[] = {
        {"i", 42, true, 42.f, 42, "fb"},
        {"b", 1, true, -1.f, 1, "fb"},
        {"l", -1, true, -1.f, 5'000'000'000LL, "fb"},  // too large for an int
        {"f", -1, false, 2.5f, -1, "fb"},
        {"s", -1, false, -1.f, -1, "text"},
        {"j", -1, false, -1.f, -1, "[1,2]"},
        {"missing", -1, false, -1.f, -1, "fb"},
    };
    engine::LogCapture log;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(store_->GetInt(r.key, -1), r.asInt);
        EXPECT_EQ(store_->GetBool(r.key, false), r.asBool);
        EXPECT_FLOAT_EQ(store_->GetFloat(r.key, -1.f), r.asFloat);
        EXPECT_EQ(store_->GetInt64(r.key, -1), r.asLong);
        EXPECT_EQ(store_->GetString(r.key, "fb"), r.asString);
    }
    // A mismatch is outside input gone wrong and must be visible; a missing key is not.
    EXPECT_TRUE(log.Contains("Saved key \"s\" is saved as string, read as int", engine::LogLevel::Warning));
    EXPECT_EQ(log.Count("\"missing\""), 0);
}

TEST_P(TypedAccess, JsonThatDoesNotParseIsReportedAsMissing) {
    // The array and object are never closed. GetJson accepts a value saved as a string, so the
    // text gets as far as the parser and fails there.
    store_->SetString("bad", "{\"lst\": [1, 2");
    engine::LogCapture log;
    EXPECT_EQ(store_->GetJson("bad"), std::nullopt);
    EXPECT_TRUE(log.Contains("does not hold valid JSON", engine::LogLevel::Error));
    EXPECT_EQ(store_->GetJson("absent"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, TypedAccess,
    ::testing::Values(
        StoreMaker{"Memory", [](const fs::path&) { return std::make_unique<engine::MemoryKeyValueStore>(); }},
        StoreMaker{"Sqlite",
                   [](const fs::path& dir) -> std::unique_ptr<KeyValueStore> {
                       return engine::SqliteKeyValueStore::Open(dir / "prefs.db");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefs, FacadeWritesThroughToTheInstalledStore) {
    engine::MemoryKeyValueStore a, b;
    engine::PlayerPrefs::SetStore(&a);
    engine::PlayerPrefs::SetInt("COIN", 3);
    engine::PlayerPrefs::SetStore(&b);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("COIN"));
    engine::PlayerPrefs::SetLong("T", 9);
    EXPECT_EQ(a.GetInt("COIN"), 3);
    EXPECT_EQ(b.GetInt64("T"), 9);
    engine::PlayerPrefs::DeleteAll();
    EXPECT_TRUE(b.Keys().empty());
    // The facade was given the address of a local, so b is uninstalled before it is destroyed.
    engine::PlayerPrefs::SetStore(nullptr);
}
