/*
 * Both open functions work alike: they open with flags that do not wait, then let CheckRegular
 * judge the open descriptor itself, so the file that was checked is the file that is used. A
 * problem travels as text, empty meaning none, and a descriptor that fails the check is closed
 * before the return. KindOfFile goes by the path alone and opens nothing.
 */
#include "engine/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* Describe(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string NotRegular(mode_t mode) {
    return std::string("is ") + Describe(mode) + ", not a regular file";
}

// Checks an open descriptor; empty when it is a regular file.
std::string CheckRegular(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::string("can not be examined: ") + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);
    return {};
}

}  // namespace

FileKind KindOfFile(const std::filesystem::path& file, std::string* what) {
    struct stat st {};
    // ENOTDIR means that an earlier part of the path is not a folder, so nothing can lie at its
    // end. Other errors leave the answer open.
    if (::stat(file.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (what) *what = Describe(st.st_mode);
    return FileKind::NotRegular;
}

FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    FileRead out;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            out.status = FileRead::Status::Missing;
        } else {
            out.status = FileRead::Status::Failed;
            out.problem = std::string("can not be opened: ") + std::strerror(errno);
        }
        return out;
    }
    out.problem = CheckRegular(fd);
    if (!out.problem.empty()) {
        // Only the texts of NotRegular start with "is ", as in "is a FIFO, not a regular file"; a
        // failed fstat gives "can not be examined: ...". Rewording either one changes the status
        // chosen here.
        out.status =
            out.problem.rfind("is ", 0) == 0 ? FileRead::Status::NotRegular : FileRead::Status::Failed;
        ::close(fd);
        return out;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal came before any data did; nothing is lost, so the read is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = FileRead::Status::Failed;
            out.problem = std::string("can not be read: ") + std::strerror(errno);
            out.text.clear();
            break;
        }
        if (n == 0) {
            out.status = FileRead::Status::Ok;
            break;
        }
        // Counted while reading, so a file that grows meanwhile is held to the limit too. With
        // maxBytes 20000, reads of 16384 and 4000 bytes reach 20384, and the whole text is
        // dropped.
        if (out.text.size() + static_cast<size_t>(n) > maxBytes) {
            out.status = FileRead::Status::Failed;
            out.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
            out.text.clear();
            break;
        }
        out.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

int OpenRegularFileForAppend(const std::filesystem::path& file, std::string& problem) {
    // Read access too, so the caller can look at the last byte written.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        problem = std::string("can not be opened: ") + std::strerror(errno);
        return -1;
    }
    problem = CheckRegular(fd);
    if (!problem.empty()) {
        ::close(fd);
        return -1;
    }
    // Writes to a regular file do not wait either way; drop the flag so they are plain writes.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace engine
