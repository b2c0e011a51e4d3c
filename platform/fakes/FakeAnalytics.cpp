/*
 * Turns analytics calls into JSON records that tests can inspect, and plays back answers the test
 * has prepared. Each record names its kind or event under "event", and the helpers DesignIds and
 * Names read the records back in sending order. Remote values come from a plain table. Dependency
 * checks wait in a queue until AnswerCheck hands the oldest one a status.
 */
#include "platform/fakes/FakeAnalytics.h"

namespace platform {

void FakeGameAnalytics::SetEnabledManualSessionHandling(bool enabled) {
    calls.push_back(std::string("SetEnabledManualSessionHandling ") + (enabled ? "true" : "false"));
}

void FakeGameAnalytics::NewDesignEvent(const std::string& eventId, const engine::OrderedJson& fields) {
    engine::OrderedJson e = {{"event", "design"}, {"id", eventId}};
    // A null argument leaves the key out, while an empty object is still stored, so a test can
    // tell "no fields" from "fields without entries".
    if (!fields.is_null()) e["fields"] = fields;
    events.push_back(std::move(e));
}

void FakeGameAnalytics::NewProgressionEvent(GAProgressionStatus status,
                                            const std::vector<std::string>& levels,
                                            std::optional<int> score) {
    engine::OrderedJson e = {
        {"event", "progression"}, {"status", GAProgressionStatusName(status)}, {"levels", levels}};
    // Tests whether a score was given, not its value: a score of 0 is recorded, and a missing one
    // leaves no "score" key.
    if (score) e["score"] = *score;
    events.push_back(std::move(e));
}

void FakeGameAnalytics::NewResourceEvent(GAResourceFlow flow, const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId) {
    events.push_back({{"event", "resource"},
                      {"flow", GAResourceFlowName(flow)},
                      {"currency", currency},
                      {"amount", amount},
                      {"itemType", itemType},
                      {"itemId", itemId}});
}

void FakeGameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                                   const std::string& adUnitId) {
    events.push_back({{"event", "ad"},
                      {"action", GAAdActionName(action)},
                      {"type", GAAdTypeName(type)},
                      {"sdk", sdkName},
                      {"adUnitId", adUnitId}});
}

std::string FakeGameAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                             const std::string& defaultValue) const {
    // The table is read whether or not remoteReady is set, so a test can supply a value before
    // raising the update. A key that is present with an empty string returns that empty string,
    // not the default.
    auto it = remote.find(key);
    return it == remote.end() ? defaultValue : it->second;
}

std::vector<std::string> FakeGameAnalytics::DesignIds() const {
    std::vector<std::string> ids;
    for (const auto& e : events) {
        // The kind is checked first because only design records are written with an "id", and a
        // const record must not be indexed by a missing key.
        if (e["event"] == "design") ids.push_back(e["id"].get<std::string>());
    }
    return ids;
}

void FakeAppAnalytics::LogEvent(const std::string& name, const engine::OrderedJson& parameters) {
    engine::OrderedJson e = {{"event", name}};
    if (!parameters.is_null()) e["parameters"] = parameters;
    events.push_back(std::move(e));
}

bool FakeAppAnalytics::AnswerCheck(DependencyStatus status) {
    if (pendingChecks.empty()) return false;
    // Taken out of the queue before it runs, because the callback may ask for another check and so
    // grow the vector. With checks A and B waiting, the first call answers A and the second
    // answers B.
    auto answer = std::move(pendingChecks.front());
    pendingChecks.erase(pendingChecks.begin());
    // An empty callback is skipped but still counts as answered, so the result is true; false
    // means that nothing was waiting.
    if (answer) answer(status);
    return true;
}

std::vector<std::string> FakeAppAnalytics::Names() const {
    std::vector<std::string> names;
    // Repeated events stay repeated, so the result shows both order and number of sends.
    for (const auto& e : events) names.push_back(e["event"].get<std::string>());
    return names;
}

void FakeAttribution::TrackEvent(const std::string& name, const engine::OrderedJson& parameters) {
    engine::OrderedJson e = {{"event", name}};
    if (!parameters.is_null()) e["parameters"] = parameters;
    events.push_back(std::move(e));
}

void FakeAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
    // Goes into the same list as TrackEvent records, so Names reports it as "ad_revenue" in its
    // place among them. Unlike there, "parameters" is stored unconditionally.
    events.push_back({{"event", "ad_revenue"},
                      {"adPlatform", record.adPlatform},
                      {"currency", record.currency},
                      {"revenue", record.revenue},
                      {"parameters", record.parameters}});
}

std::vector<std::string> FakeAttribution::Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e["event"].get<std::string>());
    return names;
}

}  // namespace platform
