#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Restores the console settings that a test changes.
class LogConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { level_ = Log::ConsoleLevel(); }
    void TearDown() override {
        Log::SetConsoleLevel(level_);
        Log::SetConsoleEnabled(true);
    }

    // What one line of each level writes to stderr.
    static std::string ConsoleOf(LogLevel level, const std::string& text) {
        ::testing::internal::CaptureStderr();
        Log::Write(level, text);
        return ::testing::internal::GetCapturedStderr();
    }

    LogLevel level_ = LogLevel::Warning;
};

TEST_F(LogConsoleTest, TheConsoleShowsWarningsAndErrorsByDefault) {
    EXPECT_EQ(Log::ConsoleLevel(), LogLevel::Warning);
    EXPECT_EQ(ConsoleOf(LogLevel::Info, "==========> 0"), "");
    EXPECT_EQ(ConsoleOf(LogLevel::Warning, "a warning"), "[warn] a warning\n");
    EXPECT_EQ(ConsoleOf(LogLevel::Error, "an error"), "[error] an error\n");
}

TEST_F(LogConsoleTest, VerboseShowsInfoLinesToo) {
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(ConsoleOf(LogLevel::Info, "==========> 0"), "[info] ==========> 0\n");
}

TEST_F(LogConsoleTest, ErrorLevelHidesWarnings) {
    Log::SetConsoleLevel(LogLevel::Error);
    EXPECT_EQ(ConsoleOf(LogLevel::Warning, "a warning"), "");
    EXPECT_EQ(ConsoleOf(LogLevel::Error, "an error"), "[error] an error\n");
}

TEST_F(LogConsoleTest, CapturesSeeInfoLinesWhateverTheConsoleShows) {
    engine::LogCapture capture;
    ::testing::internal::CaptureStderr();
    Log::Info("shape matrix");
    Log::Banner("start");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "");
    EXPECT_TRUE(capture.Contains("shape matrix", LogLevel::Info));
    EXPECT_TRUE(capture.Contains("===== start =====", LogLevel::Info));
}

// The developers' debug log off: the tracing goes, a warning or an error still reaches every sink.
TEST_F(LogConsoleTest, WithTheDebugLogOffWarningsAndErrorsAreStillWritten) {
    engine::LogCapture capture;
    Log::SetDebugEnabled(false);
    Log::Info("tracing");
    const std::string console = ConsoleOf(LogLevel::Warning, "bad value");
    Log::Error("bad file");
    Log::SetDebugEnabled(true);
    EXPECT_FALSE(capture.Contains("tracing"));
    EXPECT_NE(console.find("bad value"), std::string::npos);
    EXPECT_TRUE(capture.Contains("bad value", LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("bad file", LogLevel::Error));
}

TEST_F(LogConsoleTest, TheSilenceSwitchSilencesEverything) {
    engine::LogCapture capture;
    Log::SetEnabled(false);
    const std::string console = ConsoleOf(LogLevel::Error, "hidden");
    Log::SetEnabled(true);
    EXPECT_EQ(console, "");
    EXPECT_FALSE(capture.Contains("hidden"));
}

}  // namespace
