/*
 * Checks that a bitmap survives being saved as a PNG and read back byte for byte, that bad files
 * and impossible saves are refused with a log message, and that image comparison applies its
 * tolerance and allowance exactly. Bad files and comparisons run as parameterised tests, fed from
 * tables of cases whose first field becomes part of the test's name. Files are written under paths
 * from TempPath, and a test that looks for a message creates its LogCapture before the call
 * expected to log it.
 */
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"

namespace engine {
namespace {

// The process id keeps test processes running at the same time off each other's files; within one
// process the same name gives the same path.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tessera_bitmap_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(Bitmap, PngRoundTripKeepsEveryChannelIncludingAlpha) {
    Bitmap img(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            uint8_t* p = img.Pixel(x, y);
            // The factors give the channels different patterns, so swapped channels or axes would
            // show. Only blue overflows a byte: at (6, 4) it is 264, stored as 8.
            p[0] = static_cast<uint8_t>(x * 37);
            p[1] = static_cast<uint8_t>(y * 51);
            p[2] = static_cast<uint8_t>(x * y * 11);
            p[3] = static_cast<uint8_t>((x + y) * 23);  // includes fully transparent and partial alpha
        }
    const std::string path = TempPath("roundtrip.png");
    ASSERT_TRUE(img.SavePng(path));
    const auto back = Bitmap::LoadPng(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Width(), 7);
    ASSERT_EQ(back->Height(), 5);
    // std::equal gets no length for the second range, so the size checks above must stop the test
    // before 140 bytes are read from a smaller picture.
    EXPECT_TRUE(std::equal(img.Data(), img.Data() + 7 * 5 * 4, back->Data()));
    std::filesystem::remove(path);
}

struct BadFileCase {
    const char* name;
    std::string bytes;  // empty name of content means "no file at all"
    bool create;
    const char* logged;
};

class BitmapBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BitmapBadFile, IsRefusedWithALogLine) {
    const BadFileCase& c = GetParam();
    const std::string path = TempPath(std::string(c.name) + ".png");
    // A leftover file of this name would turn the "missing" case into a different one.
    std::filesystem::remove(path);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadPng opens the file.
    if (c.create) std::ofstream(path, std::ios::binary) << c.bytes;
    LogCapture log;
    EXPECT_FALSE(Bitmap::LoadPng(path).has_value());
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Warning));
    std::filesystem::remove(path);
}

// Runs while the case table is built, before the tests themselves run.
std::string TruncatedPng() {
    Bitmap img(16, 16, {1, 0, 0, 1});
    const std::string path = TempPath("full.png");
    img.SavePng(path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // The first half still begins with the PNG signature, so loading gets past the "not a PNG"
    // refusal and fails further in.
    return bytes.substr(0, bytes.size() / 2);
}

// A valid signature and header chunk that claims a picture far too large to allocate.
std::string HugeHeader() {
    // The length is given because the literal holds zero bytes, and a plain C string would end at
    // the first of them.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    return bytes + std::string(4, '\0');
}

INSTANTIATE_TEST_SUITE_P(Cases, BitmapBadFile,
                         ::testing::Values(BadFileCase{"missing", "", false, "cannot open"},
                                           BadFileCase{"text", "hello, not a picture", true, "not a PNG"},
                                           BadFileCase{"truncated", TruncatedPng(), true, "broken PNG"},
                                           BadFileCase{"huge", HugeHeader(), true, "unsupported PNG size"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, SavingToAnUnwritablePlaceFails) {
    LogCapture log;
    EXPECT_FALSE(Bitmap(2, 2).SavePng("/nonexistent-folder/x.png"));
    EXPECT_FALSE(Bitmap().SavePng(TempPath("empty.png")));
    EXPECT_TRUE(log.Contains("cannot write"));
}

struct CompareCase {
    const char* name;
    int changedPixels;  // of 100
    int delta;
    int tolerance;
    double allowed;
    bool match;
};

class BitmapCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(BitmapCompare, CountsPixelsBeyondTheTolerance) {
    const CompareCase& c = GetParam();
    const Bitmap expected(10, 10, {0.5f, 0.5f, 0.5f, 1});
    Bitmap actual = expected;
    // Walks row by row and touches each pixel once, so i = 37 changes (7, 3) and the count stays
    // exact.
    for (int i = 0; i < c.changedPixels; ++i)
        actual.Pixel(i % 10, i / 10)[1] += static_cast<uint8_t>(c.delta);
    const ImageCompareResult r = CompareImages(actual, expected, c.tolerance, c.allowed);
    EXPECT_EQ(r.match, c.match) << r.message;
    EXPECT_EQ(r.maxChannelDifference, c.changedPixels ? c.delta : 0);
    // Only a difference above the tolerance counts: 8 against 8 gives 0, while 9 against 8 in one
    // pixel gives 0.01.
    EXPECT_DOUBLE_EQ(r.differingFraction, c.delta > c.tolerance ? c.changedPixels / 100.0 : 0.0);
}

// The allowance is inclusive: 2 changed pixels of 100 equal 0.02 and match, 3 do not.
INSTANTIATE_TEST_SUITE_P(Cases, BitmapCompare,
                         ::testing::Values(CompareCase{"identical", 0, 0, 0, 0.0, true},
                                           CompareCase{"within_tolerance", 50, 8, 8, 0.0, true},
                                           CompareCase{"one_pixel_beyond", 1, 9, 8, 0.0, false},
                                           CompareCase{"few_pixels_allowed", 2, 40, 8, 0.02, true},
                                           CompareCase{"too_many_pixels", 3, 40, 8, 0.02, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, CompareRefusesDifferentSizes) {
    // This tolerance and allowance would accept any pixels, so only the size can cause the
    // refusal.
    const ImageCompareResult r = CompareImages(Bitmap(4, 4), Bitmap(4, 5), 255, 1.0);
    EXPECT_FALSE(r.match);
    EXPECT_NE(r.message.find("4x4"), std::string::npos);
}

}  // namespace
}  // namespace engine
