// The persistent key-value store the game saves its state in: typed values
// under string keys. Implementations only move entries; typed access,
// kind checks and JSON values are layered on top here.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

// Kept as text in the store ("int", "bool", ...) so a saved game can be read with sqlite3.
enum class ValueKind { Int, Bool, Float, Long, String, Json };

std::string_view KindName(ValueKind kind);
std::optional<ValueKind> KindFromName(std::string_view name);

struct StoredValue {
    ValueKind kind = ValueKind::Int;
    // Int, Bool and Long hold int64_t; Float holds double; String and Json hold text.
    std::variant<int64_t, double, std::string> value;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Writes one entry and returns once it is durable (or false, logged, when it could not be).
    virtual bool Put(const std::string& key, const StoredValue& value) = 0;
    virtual std::optional<StoredValue> Find(const std::string& key) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    virtual std::vector<std::string> Keys() = 0;
    // Every write is durable when Put returns; a store that keeps a log beside its file folds it in
    // here (at pause and quit). False, logged, when that failed.
    virtual bool Flush() { return true; }
    // False when this run's writes stay in memory only (the saved file could not be opened for
    // writing, say by a second copy of the game): what must outlive the run is not saved then.
    virtual bool SavesWrites() const { return true; }

    // All-or-nothing groups of writes. Between BeginBatch and CommitBatch every Put and DeleteKey
    // (the typed setters' included) joins one open commit: reads see those writes at once, and
    // either all of them are saved by CommitBatch or none is (a failed write or commit, a
    // RollbackBatch, or a process killed before the commit). Batches do not nest: BeginBatch while
    // one is open answers false and changes nothing. KeyValueBatch below is the usual way in.
    virtual bool BeginBatch() = 0;
    // True once every write of the batch is durable; false (logged) when none of them was saved.
    virtual bool CommitBatch() = 0;
    // Drops every write of the open batch.
    virtual void RollbackBatch() = 0;
    virtual bool InBatch() const = 0;

    // Typed access. A read of a missing key, or of a key saved as an unrelated
    // kind, answers the fallback (the latter with a warning in the log).
    bool SetInt(const std::string& key, int value);
    bool SetBool(const std::string& key, bool value);
    bool SetFloat(const std::string& key, float value);
    bool SetInt64(const std::string& key, int64_t value);
    bool SetString(const std::string& key, std::string value);
    // Structured values (vectors, records) saved as JSON text.
    bool SetJson(const std::string& key, const Json& value);

    int GetInt(const std::string& key, int fallback = 0);
    bool GetBool(const std::string& key, bool fallback = false);
    float GetFloat(const std::string& key, float fallback = 0.f);
    int64_t GetInt64(const std::string& key, int64_t fallback = 0);
    std::string GetString(const std::string& key, const std::string& fallback = {});
    // nullopt for a missing key or text that is not JSON (logged).
    std::optional<Json> GetJson(const std::string& key);
};

// One batch for the length of a scope: the writes made through the store while it is open land
// together in Commit, or, when the scope ends without Commit, not at all.
class KeyValueBatch {
public:
    explicit KeyValueBatch(KeyValueStore& store) : store_(store), open_(store.BeginBatch()) {}
    ~KeyValueBatch() {
        if (open_) store_.RollbackBatch();
    }
    KeyValueBatch(const KeyValueBatch&) = delete;
    KeyValueBatch& operator=(const KeyValueBatch&) = delete;

    // False when the batch could not be opened (another one is open, or the store failed).
    bool IsOpen() const { return open_; }
    // True once every write of the batch is saved; false when none of them is.
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        return store_.CommitBatch();
    }

private:
    KeyValueStore& store_;
    bool open_;
};

}  // namespace engine
