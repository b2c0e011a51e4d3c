#include "platform/JsonLinesFile.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace platform {

double WallClockSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

void JsonLinesFile::Append(const engine::OrderedJson& record) {
    // Invalid UTF-8 in a field must not throw out of a report; it is replaced.
    std::string line = record.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
    line += '\n';
    std::lock_guard lock(mutex_);
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    std::string problem;
    const int fd = engine::OpenRegularFileForAppend(path_, problem);
    bool ok = fd >= 0;
    if (ok && !lookedAtEnd_) {
        lookedAtEnd_ = true;
        const off_t size = ::lseek(fd, 0, SEEK_END);
        char last = '\n';
        if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
            line.insert(line.begin(), '\n');
            engine::Log::Warning("The last line of " + path_.string() +
                                 " was cut short; it is left on its own line");
        }
    }
    // One write per record: appends of a whole line do not interleave.
    size_t done = 0;
    while (ok && done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            problem = std::string("can not be written: ") + std::strerror(errno);
        }
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    if (fd >= 0) ::close(fd);
    if (!ok && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Log::Warning("Can not write analytics file " + path_.string() + ": it " + problem);
    }
}

std::vector<engine::OrderedJson> JsonLinesFile::ReadAll(const std::filesystem::path& path) {
    std::vector<engine::OrderedJson> records;
    const engine::FileRead read = engine::ReadRegularFile(path, size_t{1} << 30);
    if (!read.Ok()) {
        if (read.status != engine::FileRead::Status::Missing)
            engine::Log::Warning("Can not read " + path.string() + ": it " + read.problem);
        return records;
    }
    std::istringstream in(read.text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto record = engine::OrderedJson::parse(line, nullptr, false);
        if (record.is_discarded()) {
            engine::Log::Warning("Skipping a broken line of " + path.string());
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace platform
