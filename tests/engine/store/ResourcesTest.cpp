/*
 * Runs the resource loader against a throwaway assets folder: reads by path, missing or malformed
 * files, paths that try to leave, and asynchronous requests. Text loads name files under Resources
 * without their extension, while data loads give the full name under Data. The loader's root and
 * its pending requests are shared by the whole process, so the fixture sets the root before each
 * case and clears both afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/store/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

// A small assets folder with a secret file beside it, outside.
class ResourcesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tessera-res-XXXXXX").string();
        base_ = mkdtemp(tmpl.data());
        root_ = base_ / "assets";
        fs::create_directories(root_ / "Resources" / "Mode 0");
        fs::create_directories(root_ / "Data" / "Shapes");
        Write(root_ / "Resources" / "Mode 0" / "1.json", "{\"level\":1}");
        Write(root_ / "Data" / "Shapes" / "library.json", "[1,2,3]");
        Write(root_ / "Data" / "broken.json", "[1,2");
        Write(base_ / "secret.json", "secret");
        fs::create_directories(base_ / "outside");
        Write(base_ / "outside" / "x.json", "outside");
        // One link leads out of the assets folder and the other stays within it. "Linked/x"
        // contains no "..", so only following the link shows that it leaves.
        fs::create_directory_symlink(base_ / "outside", root_ / "Resources" / "Linked");
        fs::create_directory_symlink(root_ / "Data", root_ / "Resources" / "DataAlias");
        Resources::SetRootForTests(root_);
    }
    void TearDown() override {
        // Requests a case left pending must not reach the next one, where PendingCount is compared
        // with an exact number.
        Resources::CancelAll();
        Resources::SetRootForTests(std::nullopt);
        fs::remove_all(base_);
    }
    static void Write(const fs::path& f, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(f, std::ios::binary) << text;
    }

    fs::path base_, root_;
};

}  // namespace

TEST_F(ResourcesFixture, TextAndDataByPath) {
    EXPECT_EQ(Resources::LoadText("Mode 0/1"), "{\"level\":1}");
    EXPECT_EQ(Resources::LoadData("Shapes/library.json"), "[1,2,3]");
    EXPECT_EQ(Resources::LoadDataJson("Shapes/library.json"), engine::Json::array({1, 2, 3}));
    // A link that stays inside the assets folder is fine.
    EXPECT_EQ(Resources::LoadText("DataAlias/Shapes/library"), "[1,2,3]");
}

TEST_F(ResourcesFixture, MissingAndMalformedAreLoggedNotFatal) {
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText("Mode 0/999"), std::nullopt);
    EXPECT_TRUE(log.Contains("no resource \"Mode 0/999\"", engine::LogLevel::Warning));
    EXPECT_EQ(Resources::LoadText("Mode 0"), std::nullopt);  // a folder is not a resource
    EXPECT_EQ(Resources::LoadDataJson("broken.json"), std::nullopt);
    EXPECT_TRUE(log.Contains("\"broken.json\" is not valid JSON", engine::LogLevel::Error));
}

TEST_F(ResourcesFixture, PathsLeavingTheAssetsFolderAreRefused) {
    // "../../secret" climbs from Resources through assets to base_, where secret.json really
    // exists. The log check matters because a merely missing file also gives nullopt.
    const char* texts[] = {"../../secret", "Mode 0/../../../secret", "/etc/passwd", "", "Linked/x", ".."};
    for (const char* p : texts) {
        engine::LogCapture log;
        EXPECT_EQ(Resources::LoadText(p), std::nullopt) << p;
        EXPECT_TRUE(log.Contains("Resources: refused path", engine::LogLevel::Error)) << p;
    }
    // "../secret.json" climbs only from Data to assets, where no such file exists, yet it must be
    // refused rather than reported missing.
    const char* data[] = {"../secret.json", "/tmp/x", "Shapes/../../../secret.json"};
    for (const char* p : data) {
        engine::LogCapture log;
        EXPECT_EQ(Resources::LoadData(p), std::nullopt) << p;
        EXPECT_TRUE(log.Contains("Resources: refused path", engine::LogLevel::Error)) << p;
    }
    engine::LogCapture log;
    // The length covers 8 characters, the NUL and 8 more, 17 in all. Without it the string would
    // end at the NUL and become the valid path "Mode 0/1".
    EXPECT_EQ(Resources::LoadText(std::string("Mode 0/1\0/../../x", 17)), std::nullopt);
    EXPECT_TRUE(log.Contains("NUL"));
}

TEST_F(ResourcesFixture, AsyncLoadCompletesOnlyAtTheNextPump) {
    auto found = Resources::LoadAsync("Mode 0/1");
    auto missing = Resources::LoadAsync("Mode 0/2");
    std::vector<std::string> order;
    std::shared_ptr<engine::ResourceRequest> chained;
    found->OnCompleted([&](const engine::ResourceRequest& r) {
        order.push_back(r.Path());
        // A request made while completing waits for the following frame.
        chained = Resources::LoadAsync("Mode 0/1");
    });
    missing->OnCompleted([&](const engine::ResourceRequest& r) { order.push_back(r.Path()); });
    EXPECT_FALSE(found->IsDone());
    EXPECT_EQ(found->Text(), std::nullopt);
    EXPECT_EQ(Resources::PendingCount(), 2u);

    // One Pump finishes both requests and runs their callbacks in the order the requests were
    // made. IsDone does not mean success: the missing file is done too, with no text. The request
    // made inside the callback stays pending until the second Pump.
    Resources::Pump();
    EXPECT_TRUE(found->IsDone());
    EXPECT_EQ(found->Text(), "{\"level\":1}");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Text(), std::nullopt);
    EXPECT_EQ(order, (std::vector<std::string>{"Mode 0/1", "Mode 0/2"}));
    ASSERT_NE(chained, nullptr);
    EXPECT_FALSE(chained->IsDone());
    Resources::Pump();
    EXPECT_TRUE(chained->IsDone());

    // A callback added to a request that is already done runs inside OnCompleted itself, with no
    // further Pump.
    bool late = false;
    found->OnCompleted([&](const engine::ResourceRequest&) { late = true; });
    EXPECT_TRUE(late);
}
