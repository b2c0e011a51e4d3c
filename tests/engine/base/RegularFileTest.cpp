// The small-file reader refuses whatever is not a regular file (a FIFO, a folder, a device)
// without waiting on it, and reads a regular file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/base/RegularFile.h"
#include "tests/engine/store/ChildProcess.h"

namespace fs = std::filesystem;
using engine::FileKind;
using engine::FileRead;

namespace {

struct Folder {
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "tessera-regular-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

enum class Thing { Missing, Regular, Fifo, Folder, DeviceLink };

fs::path Make(const fs::path& dir, Thing thing) {
    const fs::path p = dir / "settings.json";
    switch (thing) {
        case Thing::Missing:
            break;
        case Thing::Regular:
            std::ofstream(p, std::ios::binary) << "{\"a\": 1}";
            break;
        case Thing::Fifo:
            EXPECT_EQ(mkfifo(p.c_str(), 0644), 0);
            break;
        case Thing::Folder:
            fs::create_directory(p);
            break;
        case Thing::DeviceLink:
            fs::create_symlink("/dev/zero", p);
            break;
    }
    return p;
}

TEST(RegularFile, ReadsOnlyRegularFilesAndNeverWaits) {
    struct Case {
        const char* name;
        Thing thing;
        FileKind kind;
        FileRead::Status status;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", Thing::Missing, FileKind::Missing, FileRead::Status::Missing, ""},
        {"regular", Thing::Regular, FileKind::Regular, FileRead::Status::Ok, ""},
        {"FIFO", Thing::Fifo, FileKind::NotRegular, FileRead::Status::NotRegular,
         "is a FIFO, not a regular file"},
        {"folder", Thing::Folder, FileKind::NotRegular, FileRead::Status::NotRegular,
         "is a folder, not a regular file"},
        {"link to a device", Thing::DeviceLink, FileKind::NotRegular, FileRead::Status::NotRegular,
         "is a character device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        const fs::path file = Make(dir.path, c.thing);
        std::string what;
        EXPECT_EQ(engine::KindOfFile(file, &what), c.kind);
        // Run where a blocking open would hang: the test then fails, bounded in real time.
        const auto report = store_test::RunInChildWithin(20.0, [&] {
            const FileRead read = engine::ReadRegularFile(file);
            return std::to_string(static_cast<int>(read.status)) + "|" + read.problem + "|" + read.text;
        });
        ASSERT_TRUE(report.has_value()) << "the read did not come back";
        const std::string expected = std::to_string(static_cast<int>(c.status)) + "|" + c.problem + "|" +
                                     (c.thing == Thing::Regular ? "{\"a\": 1}" : "");
        EXPECT_EQ(*report, expected);
    }
}

TEST(RegularFile, AppendingRefusesWhatIsNotARegularFile) {
    for (Thing thing : {Thing::Missing, Thing::Regular, Thing::Fifo, Thing::Folder, Thing::DeviceLink}) {
        SCOPED_TRACE(static_cast<int>(thing));
        Folder dir;
        const fs::path file = Make(dir.path, thing);
        const auto report = store_test::RunInChildWithin(20.0, [&] {
            std::string problem;
            const int fd = engine::OpenRegularFileForAppend(file, problem);
            if (fd >= 0) {
                const bool wrote = ::write(fd, "x\n", 2) == 2;
                ::close(fd);
                return std::string(wrote ? "written" : "write failed");
            }
            return problem;
        });
        ASSERT_TRUE(report.has_value()) << "the open did not come back";
        const bool regular = thing == Thing::Missing || thing == Thing::Regular;
        if (regular) {
            EXPECT_EQ(*report, "written");
        } else {
            EXPECT_FALSE(report->empty());
            EXPECT_NE(*report, "written");
        }
    }
}

}  // namespace
