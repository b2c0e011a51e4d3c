/*
 * Checks how the data folder is chosen: a flag wins over the environment variable, then the XDG
 * folder, then the home folder. The override set by the flag is shared by the whole process, so
 * each test clears it at the end, and environment changes are undone by a scoped guard.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/store/DataFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;

namespace {

// Sets or clears an environment variable for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copies the old value, because the pointer from getenv may become invalid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again, not left empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, FlagThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* flag;
        const char* dataDir;
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/flag", "/env", "/xdg", "/flag"},
        {nullptr, "/env", "/xdg", "/env"},
        {nullptr, nullptr, "/xdg", "/xdg/tessera"},
        {nullptr, nullptr, "relative/xdg", "/home/player/.local/share/tessera"},  // relative XDG is ignored
        {nullptr, nullptr, nullptr, "/home/player/.local/share/tessera"},
        {nullptr, "", "", "/home/player/.local/share/tessera"},  // empty means unset
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Both guards end with each pass, so no case sees the variables of the one before.
        ScopedEnv d("TESSERA_DATA_DIR", c.dataDir);
        ScopedEnv x("XDG_DATA_HOME", c.xdg);
        DataFolder::SetOverride(c.flag ? std::optional<fs::path>(c.flag) : std::nullopt);
        EXPECT_EQ(DataFolder::Resolve(), fs::path(c.expected)) << "expected " << c.expected;
    }
    DataFolder::SetOverride(std::nullopt);
}

TEST(DataFolder, CommandLineFlagInBothSpellings) {
    const char* spaced[] = {"tessera", "--screenshot", "--data-dir", "/tmp/a"};
    EXPECT_TRUE(DataFolder::ParseArgs(4, spaced));
    EXPECT_EQ(DataFolder::Resolve(), fs::path("/tmp/a"));
    const char* joined[] = {"tessera", "--data-dir=/tmp/b"};
    EXPECT_TRUE(DataFolder::ParseArgs(2, joined));
    EXPECT_EQ(DataFolder::Resolve(), fs::path("/tmp/b"));
    const char* dangling[] = {"tessera", "--data-dir"};
    // A flag without a value after it is reported as an error.
    EXPECT_FALSE(DataFolder::ParseArgs(2, dangling));
    DataFolder::SetOverride(std::nullopt);
}

TEST(DataFolder, PathCreatesTheFolder) {
    // The process id keeps parallel runs apart, and the extra level checks that missing parent
    // folders are created too.
    const fs::path dir = fs::temp_directory_path() / ("tessera-df-" + std::to_string(::getpid())) / "nested";
    DataFolder::SetOverride(dir);
    EXPECT_EQ(DataFolder::Path(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    DataFolder::SetOverride(std::nullopt);
    fs::remove_all(dir.parent_path());
}
