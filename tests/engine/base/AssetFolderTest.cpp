/*
 * Checks how the program finds its assets folder among several candidates. Most tests build a
 * scratch tree on disk, describe it in a Search and compare the folder picked with the one
 * expected. The order of preference is the environment's folder, the one beside the program, the
 * installed prefix and last the source tree. The final test leaves the scratch tree aside and asks
 * for the folder this very run would use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;
using engine::AssetFolder;

namespace {

// A scratch tree of this process: an installed prefix, a build folder with its
// own assets, a folder named by the environment and the source tree's assets.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's trees.
        root_ = fs::temp_directory_path() / ("tessera-assetfolder-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id, or an earlier case of the table test, left
        // behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix/bin");
        fs::create_directories(root_ / "build");
        fs::create_directories(root_ / "source");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates a folder that passes for an assets folder, which takes a Data folder inside it, and
    // returns its full path.
    fs::path MakeAssets(const fs::path& rel) {
        fs::create_directories(root_ / rel / "Data");
        std::ofstream(root_ / rel / "Data/shapes.json") << "{}";
        return root_ / rel;
    }

    // Describes a program in the given folder with no environment folder set; tests that need one
    // add it themselves.
    AssetFolder::Search Search(const fs::path& program) const {
        AssetFolder::Search s;
        s.programFolder = root_ / program;
        // Relative to the program's folder: from prefix/bin it leads to
        // prefix/share/tessera/assets.
        s.installedFromProgram = "../share/tessera/assets";
        s.builtIn = root_ / "source/assets";
        return s;
    }

    fs::path root_;
};

TEST_F(AssetFolderTest, CandidatesAreTheEnvironmentThenBesideTheProgramThenThePrefixThenTheSource) {
    AssetFolder::Search s = Search("prefix/bin");
    s.fromEnvironment = root_ / "env";
    const std::vector<fs::path> expected = {root_ / "env", root_ / "prefix/bin/assets",
                                            root_ / "prefix/share/tessera/assets", root_ / "source/assets"};
    // Paths compare by their text, so the candidate for the prefix must come back with its ".."
    // already resolved. None of these folders needs to exist, as only the list is checked.
    EXPECT_EQ(AssetFolder::Candidates(s), expected);
}

TEST_F(AssetFolderTest, TheFirstFolderHoldingDataWins) {
    struct Case {
        const char* name;
        std::vector<const char*> present;  // folders that hold assets
        bool env;
        const char* program;
        const char* expected;
    };
    const Case cases[] = {
        {"installed prefix",
         {"prefix/share/tessera/assets", "source/assets"},
         false,
         "prefix/bin",
         "prefix/share/tessera/assets"},
        {"beside the program", {"build/assets", "source/assets"}, false, "build", "build/assets"},
        {"environment first", {"env", "build/assets"}, true, "build", "env"},
        {"developer fallback", {"source/assets"}, false, "build", "source/assets"},
        {"source moved away, prefix kept",
         {"prefix/share/tessera/assets"},
         false,
         "prefix/bin",
         "prefix/share/tessera/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, folders made for one case would still be there in the next and could win
        // the search.
        SetUp();  // a fresh tree for each case
        for (const char* p : c.present) MakeAssets(p);
        AssetFolder::Search s = Search(c.program);
        // The folder is named only when the case asks for it; its mere presence on disk would not
        // make it a candidate.
        if (c.env) s.fromEnvironment = root_ / "env";
        EXPECT_EQ(AssetFolder::Find(s), root_ / c.expected);
    }
}

// A wrong setting must not stop the game from finding its assets, but the warning names the
// variable so that the user can correct it.
TEST_F(AssetFolderTest, AnEnvironmentFolderWithoutDataIsPassedOverWithAWarning) {
    MakeAssets("prefix/share/tessera/assets");
    fs::create_directories(root_ / "env");  // exists, but holds no Data folder
    AssetFolder::Search s = Search("prefix/bin");
    s.fromEnvironment = root_ / "env";
    engine::LogCapture log;
    EXPECT_EQ(AssetFolder::Find(s), root_ / "prefix/share/tessera/assets");
    EXPECT_TRUE(log.Contains("TESSERA_ASSETS", engine::LogLevel::Warning));
}

TEST_F(AssetFolderTest, NoFolderFoundLogsWhatWasTriedAndFallsBackToTheSource) {
    AssetFolder::Search s = Search("build");
    // Both the folder beside the program and the prefix are worked out from this one, so only the
    // source tree is left to try.
    s.programFolder.reset();  // the system did not tell where the program is
    engine::LogCapture log;
    // The source assets were not created in this tree, so the path returned does not exist; the
    // error in the log is what tells the user.
    EXPECT_EQ(AssetFolder::Find(s), root_ / "source/assets");
    EXPECT_TRUE(log.Contains("No assets folder found", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains((root_ / "source/assets").string()));
}

TEST(AssetFolder, ThisRunFindsTheAssetsOfTheBuild) {
    // Test programs run from the build folder, so the source tree's assets are found.
    EXPECT_TRUE(AssetFolder::HoldsAssets(AssetFolder::Path())) << AssetFolder::Path();
    // Stops the test here if there is no value, since the next line dereferences it.
    ASSERT_TRUE(AssetFolder::ProgramFolder().has_value());
    EXPECT_TRUE(fs::is_directory(*AssetFolder::ProgramFolder()));
}

}  // namespace
