/*
 * Holds the entries in a sorted map and changes them in place, inside a batch or out, so reads see
 * a batch's writes at once. Opening a batch copies the whole map; that copy is both the way back
 * and the mark that a batch is open.
 */
#include "engine/store/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::Put(const std::string& key, const StoredValue& value) {
    entries_[key] = value;
    // Counts overwrites too, and a rollback does not take it back.
    ++writes_;
    return true;
}

std::optional<StoredValue> MemoryKeyValueStore::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool MemoryKeyValueStore::HasKey(const std::string& key) {
    return entries_.count(key) != 0;
}

bool MemoryKeyValueStore::DeleteKey(const std::string& key) {
    // Deleting a missing key also answers true.
    entries_.erase(key);
    return true;
}

bool MemoryKeyValueStore::DeleteAll() {
    entries_.clear();
    return true;
}

std::vector<std::string> MemoryKeyValueStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (auto& [k, v] : entries_) keys.push_back(k);
    return keys;
}

bool MemoryKeyValueStore::BeginBatch() {
    if (batchStart_) return false;
    batchStart_ = entries_;
    return true;
}

bool MemoryKeyValueStore::CommitBatch() {
    if (!batchStart_) return false;
    // The live entries already hold the batch's writes, so committing only drops the copy.
    batchStart_.reset();
    return true;
}

void MemoryKeyValueStore::RollbackBatch() {
    if (!batchStart_) return;
    entries_ = std::move(*batchStart_);
    // An optional that was moved from still holds a value; without the reset the batch would stay
    // open and BeginBatch would keep refusing.
    batchStart_.reset();
}

}  // namespace engine
