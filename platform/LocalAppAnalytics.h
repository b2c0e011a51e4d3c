// The app analytics service as it runs on this machine: events go to the
// shared analytics.jsonl; the dependency check answers from a worker thread,
// as the real one may.
#pragma once
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AppAnalyticsService.h"
#include "platform/JsonLinesFile.h"

namespace platform {

class LocalAppAnalytics : public AppAnalyticsService {
public:
    LocalAppAnalytics(std::shared_ptr<JsonLinesFile> file,
                      DependencyStatus answer = DependencyStatus::Available);
    ~LocalAppAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) override;
    void LogEvent(const std::string& name, const engine::OrderedJson& parameters) override;

private:
    std::shared_ptr<JsonLinesFile> file_;
    DependencyStatus answer_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

}  // namespace platform
