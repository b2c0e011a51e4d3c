// The game analytics service as it runs on this machine: every event is
// appended as a JSON line to analytics.jsonl, and the remote configuration is
// read from remote_config.json (an object of key -> text) in the data folder.
#pragma once
#include <filesystem>
#include <map>
#include <memory>

#include "platform/GameAnalyticsService.h"
#include "platform/JsonLinesFile.h"
#include "platform/MainThreadQueue.h"

namespace platform {

class LocalGameAnalytics : public GameAnalyticsService {
public:
    LocalGameAnalytics(std::shared_ptr<JsonLinesFile> file, std::filesystem::path remoteConfigFile,
                       MainThreadQueue& queue = MainThreadQueue::Main());

    void SetEnabledManualSessionHandling(bool enabled) override { manualSessions_ = enabled; }
    // Reads the remote values and raises "updated" in a later frame.
    void Initialize() override;

    void NewDesignEvent(const std::string& eventId, const engine::OrderedJson& fields) override;
    void NewProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& levels,
                             std::optional<int> score) override;
    void NewResourceEvent(GAResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                    const std::string& adUnitId) override;

    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override;
    bool IsRemoteConfigsReady() const override { return remoteReady_; }
    void SubscribeAdImpressions(AdMediationService& ads) override;

    // Reads a remote values file; texts are taken as they are, numbers and
    // true/false as their JSON text, anything else is skipped with a warning.
    static std::map<std::string, std::string> ReadRemoteValues(const std::filesystem::path& file);

private:
    void Write(engine::OrderedJson record);

    std::shared_ptr<JsonLinesFile> file_;
    std::filesystem::path remoteConfigFile_;
    MainThreadQueue& queue_;
    std::map<std::string, std::string> remote_;
    bool remoteReady_ = false;
    bool manualSessions_ = true;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
