// Thin forwarders of design, progression and resource events to the game
// analytics service. Every game-side event to that service goes through here;
// without an installed service the events are dropped.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "platform/GameAnalyticsService.h"

class AnalyticsEventSender {
public:
    using ProgressionStatus = platform::GAProgressionStatus;
    using ResourceFlow = platform::GAResourceFlow;

    static void TrackDesignEvent(const std::string& eventId);
    // fields: a JSON object of field name -> value, in the order they are sent.
    static void TrackDesignEventFields(const std::string& eventId, const engine::OrderedJson& fields);
    // One to three parts become the progression's levels; more send the first
    // three; none sends nothing and logs "Progression event param is empty.".
    static void TrackProgressionEventScore(ProgressionStatus status, int score,
                                           const std::vector<std::string>& parts);
    static void TrackProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts);
    static void TrackResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                   const std::string& itemType, const std::string& itemId);
};
