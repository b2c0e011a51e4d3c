#include "platform/JsonLinesFile.h"

#include <chrono>
#include <fstream>

#include "engine/base/Log.h"

namespace platform {

double WallClockSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

void JsonLinesFile::Append(const engine::OrderedJson& record) {
    // Invalid UTF-8 in a field must not throw out of a report; it is replaced.
    const std::string line = record.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    out.flush();
    if (!out && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Log::Warning("Can not write analytics file " + path_.string());
    }
}

std::vector<engine::OrderedJson> JsonLinesFile::ReadAll(const std::filesystem::path& path) {
    std::vector<engine::OrderedJson> records;
    std::ifstream in(path, std::ios::binary);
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
