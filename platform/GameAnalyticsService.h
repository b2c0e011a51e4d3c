// The game analytics service: design, progression, resource and ad events,
// and the remote configuration whose values the game reads by key as text.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Json.h"

namespace platform {

class AdMediationService;

enum class GAProgressionStatus { Start, Complete, Fail };
enum class GAResourceFlow { Source, Sink };
enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GAAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };

const char* GAProgressionStatusName(GAProgressionStatus status);  // "Start", "Complete", "Fail"
const char* GAResourceFlowName(GAResourceFlow flow);              // "Source", "Sink"
const char* GAAdActionName(GAAdAction action);
const char* GAAdTypeName(GAAdType type);

class GameAnalyticsService {
public:
    virtual ~GameAnalyticsService() = default;

    virtual void SetEnabledManualSessionHandling(bool enabled) = 0;
    virtual void Initialize() = 0;

    // fields: a JSON object of field name -> value, or null for none.
    virtual void NewDesignEvent(const std::string& eventId, const engine::OrderedJson& fields) = 0;
    // levels: one to three progression levels.
    virtual void NewProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& levels,
                                     std::optional<int> score) = 0;
    virtual void NewResourceEvent(GAResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                            const std::string& adUnitId) = 0;

    // The remote value of a key, or the given default when the service holds none.
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& defaultValue) const = 0;
    virtual bool IsRemoteConfigsReady() const = 0;

    // Impression-level revenue of the ad mediation service goes into the game analytics too.
    virtual void SubscribeAdImpressions(AdMediationService& ads) = 0;

    // The "updated" notification of the remote configuration. A handler that
    // throws is logged; the other handlers still run.
    engine::EventToken SubscribeRemoteConfigsUpdated(std::function<void()> handler);
    void UnsubscribeRemoteConfigsUpdated(engine::EventToken token) {
        remoteConfigsUpdated_.Unsubscribe(token);
    }

protected:
    void RaiseRemoteConfigsUpdated() { remoteConfigsUpdated_.Invoke(); }

private:
    engine::Event<> remoteConfigsUpdated_;
};

}  // namespace platform
