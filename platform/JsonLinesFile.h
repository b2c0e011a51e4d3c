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

    // Appends the record and flushes at once, so a crash loses nothing written before it. The first
    // record of a run starts on a fresh line when the file ends in a line cut short (a run killed
    // in the middle of a write), so that line stays alone and this record reads. A FIFO, folder
    // or device in place of the file is refused, never waited on; the records are then dropped.
    void Append(const engine::OrderedJson& record);
    const std::filesystem::path& Path() const { return path_; }

    // Every record in the file; lines that do not parse are skipped with a warning. Anything but a
    // regular file reads as no records.
    static std::vector<engine::OrderedJson> ReadAll(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
    std::mutex mutex_;
    bool reportedFailure_ = false;
    bool lookedAtEnd_ = false;  // the end of the file from an earlier run was checked
};

}  // namespace platform
