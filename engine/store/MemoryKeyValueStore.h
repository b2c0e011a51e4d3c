// A key-value store that lives in memory only; for tests and as the last
// resort when no file can be opened.
#pragma once
#include <map>
#include <optional>

#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryKeyValueStore : public KeyValueStore {
public:
    bool Put(const std::string& key, const StoredValue& value) override;
    std::optional<StoredValue> Find(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() override;
    // Memory never fails a write, so a batch keeps the entries as they were at its start and
    // rolls back to them.
    bool BeginBatch() override;
    bool CommitBatch() override;
    void RollbackBatch() override;
    bool InBatch() const override { return batchStart_.has_value(); }

    // Number of Put calls so far; lets tests see that a value was written, not just present.
    int WriteCount() const { return writes_; }
    // A memory store stands in for a saved one (tests) unless it is the last resort of a run
    // that cannot save.
    bool SavesWrites() const override { return savesWrites_; }
    void SetSavesWrites(bool saves) { savesWrites_ = saves; }

private:
    std::map<std::string, StoredValue> entries_;
    int writes_ = 0;
    bool savesWrites_ = true;
    std::optional<std::map<std::string, StoredValue>> batchStart_;
};

}  // namespace engine
