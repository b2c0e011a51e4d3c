// Reading the rows of the prefs table straight from the pages of the store's file and of the
// write-ahead log beside it, for a file SQLite itself can no longer read through: a cut-off
// file, a broken header, a table whose inner pages are gone, or an empty file whose log still
// holds the last writes. Every read is checked against the bytes that are there; nothing is
// trusted, nothing is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct SalvagedCell {
    int64_t rowid = 0;
    std::string key;
    std::string kind;
    // The value column: nothing (NULL), an integer, a float, text, or a blob (as bytes, tagged).
    struct Blob {
        std::string bytes;
    };
    std::variant<std::monostate, int64_t, double, std::string, Blob> value;
    // Found by following the table from its root (otherwise on a page the table no longer leads to).
    bool inTable = false;
    // The page came from the write-ahead log (newer than the file's copy).
    bool fromLog = false;
};

struct PageSalvageResult {
    std::vector<SalvagedCell> cells;
    // Row ids of rows that were seen but could not be read whole (a value running onto a missing page).
    std::vector<int64_t> unreadable;
    // The walk from the table's root reached every page it led to: nothing is missing from the table.
    bool tableWhole = false;
    // Some pages read as a table of this layout at all.
    bool anyPages = false;
};

// Reads the file and "<file>-wal" (committed frames only, checked by their checksums), at most
// maxBytes of each.
PageSalvageResult SalvagePages(const std::filesystem::path& file, size_t maxBytes = size_t{256} << 20);

// The same on bytes already in memory (the log may be empty).
PageSalvageResult SalvagePageBytes(const std::string& fileBytes, const std::string& logBytes);

}  // namespace engine
