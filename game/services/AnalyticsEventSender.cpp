/*
 * Passes game events on to the installed game analytics service, which is looked up again for each
 * event. Both progression methods meet in SendProgression, which checks and trims the parts;
 * design and resource events go straight through.
 */
#include "game/services/AnalyticsEventSender.h"

#include <optional>

#include "engine/base/Log.h"
#include "platform/Services.h"

namespace {

platform::GameAnalyticsService* Service() {
    return platform::Services::Current().gameAnalytics;
}

// An empty score means that none was given, which keeps it distinct from a real score of 0.
void SendProgression(AnalyticsEventSender::ProgressionStatus status, std::optional<int> score,
                     const std::vector<std::string>& parts) {
    // Tested before the service lookup, so the warning appears even when no service is installed.
    if (parts.empty()) {
        engine::Log::Warning("Progression event param is empty.");
        return;
    }
    // The minimum keeps the end iterator within the list: two parts give two levels, five give the
    // first three.
    std::vector<std::string> levels(parts.begin(), parts.begin() + std::min<size_t>(parts.size(), 3));
    if (auto* service = Service()) service->NewProgressionEvent(status, levels, score);
}

}  // namespace

void AnalyticsEventSender::TrackDesignEvent(const std::string& eventId) {
    // A null in place of the fields marks an event without any.
    if (auto* service = Service()) service->NewDesignEvent(eventId, nullptr);
}

void AnalyticsEventSender::TrackDesignEventFields(const std::string& eventId,
                                                  const engine::OrderedJson& fields) {
    if (auto* service = Service()) service->NewDesignEvent(eventId, fields);
}

void AnalyticsEventSender::TrackProgressionEventScore(ProgressionStatus status, int score,
                                                      const std::vector<std::string>& parts) {
    SendProgression(status, score, parts);
}

void AnalyticsEventSender::TrackProgressionEvent(ProgressionStatus status,
                                                 const std::vector<std::string>& parts) {
    SendProgression(status, std::nullopt, parts);
}

void AnalyticsEventSender::TrackResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                              const std::string& itemType, const std::string& itemId) {
    if (auto* service = Service()) service->NewResourceEvent(flow, currency, amount, itemType, itemId);
}
