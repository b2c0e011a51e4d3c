// Reading the game's own small files (settings, saved lists) without ever blocking: a FIFO, a
// device or a folder where a file should be is refused with a reason instead of being read,
// so the start never waits on something that is not a file.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileKind { Missing, Regular, NotRegular, Unknown };

// What lies at the path, following symbolic links, found without opening it. `what` (when given)
// names it for the log when it is not a regular file: "a FIFO", "a folder", ...
FileKind KindOfFile(const std::filesystem::path& file, std::string* what = nullptr);

struct FileRead {
    enum class Status { Ok, Missing, NotRegular, Failed };
    Status status = Status::Missing;
    std::string text;     // the whole file, when Ok
    std::string problem;  // why not, for the log: "is a FIFO, not a regular file", ...
    bool Ok() const { return status == Status::Ok; }
};

// Reads a whole regular file. The file is opened without waiting (a FIFO with no writer opens at
// once) and checked before a byte is read; anything but a regular file, or a file larger than
// maxBytes, is refused.
FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes = size_t{64} << 20);

// Opens a regular file for appending (creating it), the same way: a file descriptor, or -1 with
// `problem` set. The caller closes it.
int OpenRegularFileForAppend(const std::filesystem::path& file, std::string& problem);

}  // namespace engine
