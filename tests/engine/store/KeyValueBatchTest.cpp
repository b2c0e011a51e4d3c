// Batches of writes land whole or not at all, on every store, and a process
// killed inside a batch leaves the file as it was before the batch.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "tests/engine/store/StoreTestFiles.h"

namespace fs = std::filesystem;
using engine::KeyValueBatch;
using engine::KeyValueStore;

namespace {

struct BatchStoreMaker {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const fs::path& dir)> make;
};

class BatchOnEveryStore : public ::testing::TestWithParam<BatchStoreMaker> {
protected:
    void SetUp() override {
        store_ = GetParam().make(dir_.path());
        ASSERT_NE(store_, nullptr);
    }
    store_test::TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace

TEST_P(BatchOnEveryStore, WritesLandTogetherOnCommitAndNotAtAllOtherwise) {
    KeyValueStore& kv = *store_;
    kv.SetInt("COIN", 70);
    kv.SetString("gone", "x");

    // Rolled back by the end of its scope: reads saw the writes, the store keeps none of them.
    {
        KeyValueBatch batch(kv);
        ASSERT_TRUE(batch.IsOpen());
        EXPECT_TRUE(kv.InBatch());
        kv.SetInt("COIN", 1570);
        kv.SetJson("marks", engine::Json::array({"t-1"}));
        kv.DeleteKey("gone");
        EXPECT_EQ(kv.GetInt("COIN"), 1570);
        EXPECT_FALSE(kv.HasKey("gone"));
        // Batches do not nest; a second one changes nothing.
        KeyValueBatch inner(kv);
        EXPECT_FALSE(inner.IsOpen());
        EXPECT_FALSE(inner.Commit());
        EXPECT_TRUE(kv.InBatch());
    }
    EXPECT_FALSE(kv.InBatch());
    EXPECT_EQ(kv.GetInt("COIN"), 70);
    EXPECT_FALSE(kv.HasKey("marks"));
    EXPECT_EQ(kv.GetString("gone"), "x");

    {
        KeyValueBatch batch(kv);
        kv.SetInt("COIN", 1570);
        kv.SetJson("marks", engine::Json::array({"t-1"}));
        kv.DeleteKey("gone");
        EXPECT_TRUE(batch.Commit());
        EXPECT_FALSE(batch.Commit()) << "a batch commits once";
    }
    EXPECT_EQ(kv.GetInt("COIN"), 1570);
    EXPECT_EQ(kv.GetJson("marks"), engine::Json::array({"t-1"}));
    EXPECT_FALSE(kv.HasKey("gone"));
    // Writes after the batch are plain writes again.
    EXPECT_TRUE(kv.SetInt("COIN", 5));
    EXPECT_EQ(kv.GetInt("COIN"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, BatchOnEveryStore,
    ::testing::Values(BatchStoreMaker{"Memory",
                                      [](const fs::path&) -> std::unique_ptr<KeyValueStore> {
                                          return std::make_unique<engine::MemoryKeyValueStore>();
                                      }},
                      BatchStoreMaker{"Sqlite",
                                      [](const fs::path& dir) -> std::unique_ptr<KeyValueStore> {
                                          return engine::SqliteKeyValueStore::Open(dir / "prefs.db");
                                      }}),
    [](const ::testing::TestParamInfo<BatchStoreMaker>& info) { return std::string(info.param.name); });

// The process dies in the middle of a batch (no rollback, no close): the next open finds the
// values of before the batch, and a batch committed before the death in full.
TEST(SqliteBatchKill, AKillInsideABatchLeavesNoneOfItsWrites) {
    store_test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetConsoleEnabled(false);
        auto store = engine::SqliteKeyValueStore::Open(file);
        if (!store) _exit(2);
        store->SetInt("COIN", 70);
        if (!store->BeginBatch()) _exit(3);
        store->SetInt("ROTATE_STOCK", 2);
        if (!store->CommitBatch()) _exit(4);
        if (!store->BeginBatch()) _exit(5);
        store->SetInt("COIN", 1570);
        store->SetJson("marks", engine::Json::array({"t-1"}));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = engine::SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("COIN"), 70);
    EXPECT_EQ(store->GetInt("ROTATE_STOCK"), 2);
    EXPECT_FALSE(store->HasKey("marks"));
}
