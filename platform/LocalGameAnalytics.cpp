/*
 * Turns game events into JSON lines that pass through Write, and serves remote values read from a
 * local file. Initialize loads those values at once but reports them ready from the queue, so a
 * listener added right after the call still hears the update. Callbacks that may outlast the
 * object check its life token before they touch it.
 */
#include "platform/LocalGameAnalytics.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"
#include "platform/AdMediation.h"

namespace platform {

LocalGameAnalytics::LocalGameAnalytics(std::shared_ptr<JsonLinesFile> file,
                                       std::filesystem::path remoteConfigFile, MainThreadQueue& queue)
    : file_(std::move(file)), remoteConfigFile_(std::move(remoteConfigFile)), queue_(queue) {}

// Puts service and time first, then copies the record's fields in their order. A field named
// "service" or "time" would replace the common one. Without a file the line is dropped.
void LocalGameAnalytics::Write(engine::OrderedJson record) {
    engine::OrderedJson line = engine::OrderedJson::object();
    line["service"] = "game_analytics";
    line["time"] = WallClockSeconds();
    for (auto& [key, value] : record.items()) line[key] = value;
    if (file_) file_->Append(line);
}

std::map<std::string, std::string> LocalGameAnalytics::ReadRemoteValues(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    const engine::FileRead read = engine::ReadRegularFile(file);
    // Having no file is a normal state and is not logged; a file that is there but can not be read
    // is an error. Both give an empty map, so lookups fall back to their defaults.
    if (read.status == engine::FileRead::Status::Missing) return values;
    if (!read.Ok()) {
        engine::Log::Error("Can not read " + file.string() + ": it " + read.problem + "; no remote values");
        return values;
    }
    auto json = engine::Json::parse(read.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("Can not read " + file.string() + " (not a JSON object); no remote values");
        return values;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // The JSON text of the value is kept: 3 becomes "3" and true becomes "true". Strings
            // go through get instead, because dump would put quotes around them.
            values[key] = value.dump();
        } else {
            engine::Log::Warning("remote_config.json: \"" + key + "\" is not a text; skipped");
        }
    }
    return values;
}

// SetEnabledManualSessionHandling has to be called before this for its value to show in the
// session_start line.
void LocalGameAnalytics::Initialize() {
    remote_ = ReadRemoteValues(remoteConfigFile_);
    Write({{"event", "session_start"}, {"manualSessions", manualSessions_}});
    std::weak_ptr<int> life = life_;
    queue_.Post([this, life] {
        if (life.expired()) return;
        // The values can be looked up as soon as Initialize returns; only this flag and the event
        // wait for the queue. The flag is set first, so a listener that asks IsRemoteConfigsReady
        // gets true.
        remoteReady_ = true;
        RaiseRemoteConfigsUpdated();
    });
}

void LocalGameAnalytics::NewDesignEvent(const std::string& eventId, const engine::OrderedJson& fields) {
    engine::OrderedJson record = {{"event", "design"}, {"id", eventId}};
    if (!fields.is_null()) record["fields"] = fields;
    Write(std::move(record));
}

void LocalGameAnalytics::NewProgressionEvent(GAProgressionStatus status,
                                             const std::vector<std::string>& levels,
                                             std::optional<int> score) {
    engine::OrderedJson record = {
        {"event", "progression"}, {"status", GAProgressionStatusName(status)}, {"levels", levels}};
    // A missing score leaves the key out, which keeps it apart from a score of 0.
    if (score) record["score"] = *score;
    Write(std::move(record));
}

void LocalGameAnalytics::NewResourceEvent(GAResourceFlow flow, const std::string& currency, float amount,
                                          const std::string& itemType, const std::string& itemId) {
    Write({{"event", "resource"},
           {"flow", GAResourceFlowName(flow)},
           {"currency", currency},
           {"amount", amount},
           {"itemType", itemType},
           {"itemId", itemId}});
}

void LocalGameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                                    const std::string& adUnitId) {
    Write({{"event", "ad"},
           {"action", GAAdActionName(action)},
           {"type", GAAdTypeName(type)},
           {"sdk", sdkName},
           {"adUnitId", adUnitId}});
}

std::string LocalGameAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                              const std::string& defaultValue) const {
    // A key that is present with an empty text returns that empty text, not the default. Before
    // Initialize the map is empty and the default is returned.
    auto it = remote_.find(key);
    return it == remote_.end() ? defaultValue : it->second;
}

void LocalGameAnalytics::SubscribeAdImpressions(AdMediationService& ads) {
    std::weak_ptr<int> life = life_;
    // The handler is not removed when this object goes away; the expired token then turns it into
    // a no-op.
    ads.onImpressionRevenue.Subscribe([this, life](AdKind kind, const AdInfo& info) {
        if (life.expired()) return;
        Write({{"event", "impression"},
               {"mediation", "max"},
               {"format", AdFormatLabel(kind)},
               {"adUnitId", info.adUnitIdentifier},
               {"network", info.networkName},
               {"revenue", info.revenue},
               {"precision", info.revenuePrecision}});
    });
}

}  // namespace platform
