#include "engine/store/SavedRows.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "engine/store/PageSalvage.h"

namespace engine {
namespace {

// Row ids of a save are dense (an overwrite keeps the row's id), so probing every id up to the
// largest costs little; past this many the probe is left to the scans alone.
constexpr int64_t kMaxProbedIds = 200'000;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st_);
            st_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }
    void Restart() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

// Ids listed by the key index, in key order, up to the first unreadable page.
void IdsFromIndex(sqlite3* db, std::set<int64_t>& ids) {
    Statement scan(db, "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key");
    if (!scan) return;
    while (sqlite3_step(scan.get()) == SQLITE_ROW) ids.insert(sqlite3_column_int64(scan.get(), 0));
}

// Ids in the table itself, in id order. An unreadable page ends a scan, so the scan starts again
// further on, at growing distances, until it reaches pages that read or the end of the table.
void IdsFromTable(sqlite3* db, int64_t maxId, std::set<int64_t>& ids) {
    Statement scan(db, "SELECT rowid FROM prefs NOT INDEXED WHERE rowid > ?1 ORDER BY rowid");
    if (!scan) return;
    int64_t after = 0;  // ids of saved rows start at 1
    for (;;) {
        sqlite3_bind_int64(scan.get(), 1, after);
        int code;
        while ((code = sqlite3_step(scan.get())) == SQLITE_ROW) {
            after = sqlite3_column_int64(scan.get(), 0);
            ids.insert(after);
        }
        scan.Restart();
        if (code == SQLITE_DONE) return;
        // Damage after id `after`: look for the next page that reads.
        bool resumed = false;
        for (int64_t jump = 1; jump <= maxId - after;) {
            sqlite3_bind_int64(scan.get(), 1, after + jump);
            code = sqlite3_step(scan.get());
            if (code == SQLITE_ROW) {
                after = sqlite3_column_int64(scan.get(), 0);
                ids.insert(after);
                resumed = true;
            }
            scan.Restart();
            if (code == SQLITE_ROW || code == SQLITE_DONE) break;
            if (jump > std::numeric_limits<int64_t>::max() / 2) break;
            jump *= 2;
        }
        if (!resumed) return;
    }
}

int64_t LargestId(sqlite3* db, const std::set<int64_t>& seen) {
    int64_t largest = seen.empty() ? 0 : *seen.rbegin();
    Statement max(db, "SELECT max(rowid) FROM prefs");
    if (max && sqlite3_step(max.get()) == SQLITE_ROW && sqlite3_column_type(max.get(), 0) == SQLITE_INTEGER)
        largest = std::max(largest, static_cast<int64_t>(sqlite3_column_int64(max.get(), 0)));
    return largest;
}

bool IsJson(const std::string& text) {
    return !Json::parse(text, nullptr, false).is_discarded();
}

}  // namespace

std::optional<StoredValue> DecodeEntry(sqlite3_stmt* row, int kindColumn, int valueColumn) {
    const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, kindColumn));
    const auto kind = KindFromName(kindText ? kindText : "");
    if (!kind) return std::nullopt;
    const int type = sqlite3_column_type(row, valueColumn);
    switch (*kind) {
        case ValueKind::Int:
        case ValueKind::Bool:
        case ValueKind::Long:
            if (type != SQLITE_INTEGER) return std::nullopt;
            return StoredValue{*kind, static_cast<int64_t>(sqlite3_column_int64(row, valueColumn))};
        case ValueKind::Float:
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            return StoredValue{*kind, sqlite3_column_double(row, valueColumn)};
        case ValueKind::String:
        case ValueKind::Json: {
            if (type != SQLITE_TEXT) return std::nullopt;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, valueColumn));
            return StoredValue{*kind, std::string(text, sqlite3_column_bytes(row, valueColumn))};
        }
    }
    return std::nullopt;
}

RowHarvest ReadEveryEntry(sqlite3* db) {
    RowHarvest out;
    Statement lookup(db, "SELECT key, kind, value FROM prefs WHERE rowid = ?1");
    if (!lookup) return out;
    out.tableFound = true;

    // Ids that some structure says are in use: a row missing behind one of them is a lost row.
    std::set<int64_t> listed;
    IdsFromIndex(db, listed);
    const int64_t largest = LargestId(db, listed);
    IdsFromTable(db, largest, listed);
    std::set<int64_t> candidates = listed;
    if (largest > 0 && largest <= kMaxProbedIds)
        for (int64_t id = 1; id <= largest; ++id) candidates.insert(id);

    std::map<std::string, StoredValue> found;
    for (int64_t id : candidates) {
        sqlite3_bind_int64(lookup.get(), 1, id);
        const int code = sqlite3_step(lookup.get());
        if (code == SQLITE_ROW) {
            const unsigned char* keyText = sqlite3_column_text(lookup.get(), 0);
            std::optional<StoredValue> value = DecodeEntry(lookup.get(), 1, 2);
            if (value && (value->kind != ValueKind::Json || IsJson(std::get<std::string>(value->value))) &&
                keyText && sqlite3_column_type(lookup.get(), 0) == SQLITE_TEXT) {
                std::string key(reinterpret_cast<const char*>(keyText),
                                sqlite3_column_bytes(lookup.get(), 0));
                found.emplace(std::move(key), std::move(*value));
                out.readIds.insert(id);
            } else {
                out.lostIds.insert(id);
            }
        } else if (code != SQLITE_DONE || listed.count(id)) {
            // Unreadable, or named by the index but gone from the table.
            out.lostIds.insert(id);
        }
        lookup.Restart();
    }
    out.entries.assign(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    out.lost = static_cast<int>(out.lostIds.size());
    return out;
}

namespace {

// A cell's value, when it fits the kind the cell names (the same rules as DecodeEntry).
std::optional<StoredValue> DecodeCell(const SalvagedCell& cell) {
    const auto kind = KindFromName(cell.kind);
    if (!kind) return std::nullopt;
    switch (*kind) {
        case ValueKind::Int:
        case ValueKind::Bool:
        case ValueKind::Long:
            if (const auto* i = std::get_if<int64_t>(&cell.value)) return StoredValue{*kind, *i};
            return std::nullopt;
        case ValueKind::Float:
            if (const auto* d = std::get_if<double>(&cell.value)) return StoredValue{*kind, *d};
            if (const auto* i = std::get_if<int64_t>(&cell.value))
                return StoredValue{*kind, static_cast<double>(*i)};
            return std::nullopt;
        case ValueKind::String:
        case ValueKind::Json:
            if (const auto* text = std::get_if<std::string>(&cell.value)) {
                if (*kind == ValueKind::Json && !IsJson(*text)) return std::nullopt;
                return StoredValue{*kind, *text};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void AddSalvagedRows(RowHarvest& harvest, const PageSalvageResult& pages) {
    std::map<std::string, StoredValue> found;
    for (auto& [key, value] : harvest.entries) found.emplace(std::move(key), std::move(value));
    std::set<int64_t> bad(pages.unreadable.begin(), pages.unreadable.end());
    // Where the pages hold more than one copy of a key (a page the table no longer leads to may be
    // an old copy), the table's own copy wins, then the log's newer one.
    struct Pick {
        int rank = -1;
        StoredValue value;
    };
    std::map<std::string, Pick> picks;
    for (const SalvagedCell& cell : pages.cells) {
        std::optional<StoredValue> value = DecodeCell(cell);
        if (!value) {
            bad.insert(cell.rowid);
            continue;
        }
        harvest.readIds.insert(cell.rowid);
        const int rank = (cell.inTable ? 2 : 0) + (cell.fromLog ? 1 : 0);
        Pick& pick = picks[cell.key];
        if (rank > pick.rank) pick = {rank, std::move(*value)};
    }
    for (auto& [key, pick] : picks) found.emplace(key, std::move(pick.value));  // keeps the harvest's
    if (!harvest.tableFound && !pages.tableWhole && !harvest.readIds.empty()) {
        // SQLite could not read the table to tell which row ids are in use; ids of a save are dense,
        // so a missing one in the range is a lost row.
        const int64_t largest = *harvest.readIds.rbegin();
        if (largest <= kMaxProbedIds)
            for (int64_t id = 1; id <= largest; ++id) bad.insert(id);
    }
    harvest.lostIds.insert(bad.begin(), bad.end());
    for (int64_t id : harvest.readIds) harvest.lostIds.erase(id);
    harvest.lost = static_cast<int>(harvest.lostIds.size());
    harvest.tableFound = harvest.tableFound || !found.empty() || pages.anyPages;
    harvest.entries.assign(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

}  // namespace engine
