// Reading entries of the prefs table, including from a file that is damaged:
// every row that still reads, and whose value fits its kind, is kept.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The value of one row whose kind text is in column kindColumn and value in valueColumn;
// nullopt when the kind is unknown or the value is not of that kind.
std::optional<StoredValue> DecodeEntry(sqlite3_stmt* row, int kindColumn, int valueColumn);

struct RowHarvest {
    std::vector<std::pair<std::string, StoredValue>> entries;  // in key order
    // Rows that were seen (by the key index, by the table, or in the range of row ids in use)
    // but could not be read or failed their kind check.
    int lost = 0;
    std::set<int64_t> lostIds;  // their row ids (lost counts them)
    std::set<int64_t> readIds;  // the row ids of the entries that were read
    // False when the table cannot be read at all (no prefs table of ours, schema unreadable).
    bool tableFound = false;
};

// Collects every readable entry of the prefs table of db. Damage stops a plain scan at the first
// bad page, so the row ids are gathered from the key index, from the table (skipping ahead past
// unreadable pages) and from the range of ids in use, and then each row is read on its own.
RowHarvest ReadEveryEntry(sqlite3* db);

struct PageSalvageResult;

// Adds the entries read straight from the file's pages (see PageSalvage.h) that the harvest lacks:
// rows SQLite could not reach. An entry the harvest has keeps its value. A row read here is no
// longer counted as lost; rows seen here that do not read, or fail their kind check, are.
void AddSalvagedRows(RowHarvest& harvest, const PageSalvageResult& pages);

}  // namespace engine
