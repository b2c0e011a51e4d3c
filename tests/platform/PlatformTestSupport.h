// Helpers for the platform tests: a hand-driven clock on a private queue, and
// a fresh data folder per test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/MainThreadQueue.h"

namespace platform::testing {

class ManualQueue {
public:
    ManualQueue() {
        queue.SetClock([this] { return now; });
    }
    // Advances the clock and pumps once, as one frame would.
    void Frame(double seconds = 0.0) {
        now += seconds;
        queue.Pump();
    }
    // Runs frames of `step` seconds until `seconds` have passed.
    void RunFor(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds; t += step) Frame(step);
        Frame(0);
    }
    MainThreadQueue queue;
    double now = 0;
};

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() / "tessera-platform-tests" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::filesystem::path path;
};

}  // namespace platform::testing
