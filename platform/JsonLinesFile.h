// An append-only file of JSON records, one per line, shared by the local
// analytics and attribution services (analytics.jsonl in the data folder).
#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace platform {

// Seconds since 1970, the time stamp of every record.
double WallClockSeconds();

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);

    // Appends the record and flushes at once, so a crash loses nothing written before it.
    void Append(const engine::OrderedJson& record);
    const std::filesystem::path& Path() const { return path_; }

    // Every record in the file; lines that do not parse are skipped with a warning.
    static std::vector<engine::OrderedJson> ReadAll(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
    std::mutex mutex_;
    bool reportedFailure_ = false;
};

}  // namespace platform
