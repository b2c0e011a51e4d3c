// The game's service objects over the local stand-in services, as the running
// game has them: settings, remote values and the event file in a fresh data
// folder, ads drawn on the headless engine's screen by the EngineAdPresenter.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/FirebaseAnalyticController.h"
#include "platform/EngineAdPresenter.h"
#include "platform/EngineQueuePump.h"
#include "platform/JsonLinesFile.h"
#include "platform/Services.h"
#include "scenes/ServiceObjects.h"

namespace servicestack {

// Quick local units, so a test reaches loaded ads within a second of game time.
inline const char* kQuickServices = R"({
    "adMediation": {
        "bannerAdUnitId": "local-banner", "interstitialAdUnitId": "local-inter",
        "rewardAdUnitId": "local-reward", "openAdUnitId": "local-open", "mrecAdUnitId": "local-mrec",
        "initDelay": 0.2
    },
    "collapsibleBanner": { "adUnitId": "local-collapsible" },
    "simulation": { "default": { "loadDelay": 0.3, "showSeconds": 2.0 }, "revenue": 0.0005 }
})";

class ServiceStack {
public:
    // remoteConfig: the text of remote_config.json, none for no file.
    explicit ServiceStack(const std::string& servicesJson = kQuickServices,
                          const std::optional<std::string>& remoteConfig = std::nullopt) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::temp_directory_path() /
            ("tessera-" + std::string(test ? test->name() : "stack") + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "services.json") << servicesJson;
        if (remoteConfig) std::ofstream(folder_ / "remote_config.json") << *remoteConfig;

        Kel::Ad::ApplovinMaxController::ResetForTests();
        FirebaseAnalyticController::ResetForTests();
        local_ = std::make_unique<platform::LocalServices>(folder_, queue_, &presenter);
        scoped_ = std::make_unique<platform::ScopedServices>(local_->View());
        harness_ = std::make_unique<engine::Harness>(1080, 1920);
        pump_ = platform::PumpWithEngine(harness_->engine(), queue_);
        engine::UISystem::Install(harness_->engine());
        engine::EventSystem::current().Reset();
        harness_->engine().RegisterProjectContext([](engine::Scene&) { scenes::BuildServiceObjects(); });
        harness_->engine().RegisterScene("Empty", [](engine::Scene&) {});
    }
    ~ServiceStack() {
        harness_->engine().onFrameStart.Unsubscribe(pump_);
        harness_.reset();
        scoped_.reset();
        local_.reset();
        Kel::Ad::ApplovinMaxController::ResetForTests();
        FirebaseAnalyticController::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ServiceStack(const ServiceStack&) = delete;
    ServiceStack& operator=(const ServiceStack&) = delete;

    engine::Harness& h() { return *harness_; }
    // Loads a scene with nothing in it; the first load builds the project context.
    bool LoadEmptyScene() { return harness_->LoadScene("Empty"); }

    // The records of analytics.jsonl whose top-level members equal every pair given.
    std::vector<engine::OrderedJson> Records(
        const std::vector<std::pair<std::string, engine::OrderedJson>>& match) const {
        std::vector<engine::OrderedJson> found;
        for (auto& record : platform::JsonLinesFile::ReadAll(local_->AnalyticsFile())) {
            bool all = true;
            for (const auto& [key, value] : match) all = all && record.contains(key) && record[key] == value;
            if (all) found.push_back(record);
        }
        return found;
    }
    size_t Count(const std::vector<std::pair<std::string, engine::OrderedJson>>& match) const {
        return Records(match).size();
    }

    // The centre of a UI object in screen pixels, after laying out the frame.
    static engine::Vector2 ScreenCentre(engine::GameObject& object) {
        engine::UISystem::UpdateLayout();
        engine::Vector3 corners[4];
        engine::RectOf(object)->GetWorldCorners(corners);
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        return engine::Camera::main().WorldToScreenPoint(middle).xy();
    }
    // Presses and releases one finger on the point, a frame each.
    void Tap(engine::Vector2 screen) {
        engine::EventSystem& es = engine::EventSystem::current();
        es.PointerDown(screen);
        harness_->Step();
        es.PointerUp(screen);
        harness_->Step();
    }

    // Declared before the services, which draw their ads through it.
    platform::EngineAdPresenter presenter;

private:
    std::filesystem::path folder_;
    platform::MainThreadQueue queue_;
    std::unique_ptr<platform::LocalServices> local_;
    std::unique_ptr<platform::ScopedServices> scoped_;
    std::unique_ptr<engine::Harness> harness_;
    engine::EventToken pump_ = 0;
};

}  // namespace servicestack
