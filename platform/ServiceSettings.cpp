/*
 * Builds the service settings by laying the JSON over a default-constructed ServiceSettings. Load
 * reads and parses the file and passes the result to FromJson, which goes through it section by
 * section. The Read helpers write to a field only when the key is present with the right type, so
 * whatever the field held before acts as its default. Absent keys and sections are skipped
 * silently, while wrong ones are logged and do not stop the rest from being read.
 */
#include "platform/ServiceSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace platform {
namespace {

void ReadText(const engine::Json& object, const char* key, std::string& out, const std::string& where) {
    // Indexing a const object can not add a missing key, so presence must be checked before the
    // lookup.
    if (!object.contains(key)) return;
    const auto& value = object[key];
    if (value.is_string()) {
        out = value.get<std::string>();
    } else {
        engine::Log::Warning("services.json: " + where + "." + key + " is not a text; using the default");
    }
}

// Only the JSON literals true and false count; 1 or "true" is logged and leaves `out` as it was.
void ReadBool(const engine::Json& object, const char* key, bool& out, const std::string& where) {
    if (!object.contains(key)) return;
    const auto& value = object[key];
    if (value.is_boolean()) {
        out = value.get<bool>();
    } else {
        engine::Log::Warning("services.json: " + where + "." + key +
                             " is not true or false; using the default");
    }
}

// A number outside lo..hi is not dropped but moved to the nearer bound: a fillRate of 1.5 becomes
// 1.0. lo must not exceed hi, or std::clamp is undefined.
void ReadNumber(const engine::Json& object, const char* key, double& out, double lo, double hi,
                const std::string& where) {
    if (!object.contains(key)) return;
    const auto& value = object[key];
    // NaN compares false with both bounds and would slip through the clamp, so non-finite values
    // are refused here.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        engine::Log::Warning("services.json: " + where + "." + key + " is not a number; using the default");
        return;
    }
    const double v = value.get<double>();
    if (v < lo || v > hi) {
        engine::Log::Warning("services.json: " + where + "." + key + " is out of range; clamped");
    }
    out = std::clamp(v, lo, hi);
}

// Gives null both for an absent section and for one that is not an object, so callers need a
// single test. The pointer leads into `json` and is valid only while that lives unchanged.
const engine::Json* Section(const engine::Json& json, const char* key) {
    if (!json.contains(key)) return nullptr;
    if (!json[key].is_object()) {
        engine::Log::Warning(std::string("services.json: ") + key + " is not an object; ignored");
        return nullptr;
    }
    return &json[key];
}

// Keys the object lacks keep what `sim` already holds; FromJson relies on this to layer one set of
// values over another.
void ReadSimulation(const engine::Json& object, AdSimulation& sim, const std::string& where) {
    ReadNumber(object, "fillRate", sim.fillRate, 0.0, 1.0, where);
    ReadNumber(object, "loadDelay", sim.loadDelaySeconds, 0.0, 3600.0, where);
    ReadNumber(object, "displayFailRate", sim.displayFailRate, 0.0, 1.0, where);
    ReadNumber(object, "showSeconds", sim.showSeconds, 0.0, 3600.0, where);
}

void ReadStore(const engine::Json& object, StoreSimulation& store) {
    if (object.contains("outcomes")) {
        // A single outcome may be written as plain text: "success" is treated as ["success"].
        engine::Json list =
            object["outcomes"].is_string() ? engine::Json::array({object["outcomes"]}) : object["outcomes"];
        std::vector<std::string> outcomes;
        // Anything that is neither text nor a list becomes an empty list here and ends in the
        // warning below.
        for (const auto& v : list.is_array() ? list : engine::Json::array()) {
            // Entries that are not text are dumped to JSON so that the warning can show them; no
            // such dump equals one of the four words.
            const std::string o = v.is_string() ? v.get<std::string>() : v.dump();
            if (o == "sheet" || o == "success" || o == "failure" || o == "cancel") {
                outcomes.push_back(o);
            } else {
                engine::Log::Warning("services.json: store.outcomes holds \"" + o + "\"; left out");
            }
        }
        // The default list is replaced only when at least one entry survives, so reading never
        // leaves it empty: ["cancel", "typo"] gives just "cancel", while ["typo"] keeps the
        // default.
        if (outcomes.empty()) {
            engine::Log::Warning("services.json: store.outcomes names no outcome; using the default");
        } else {
            store.outcomes = std::move(outcomes);
        }
    }
    ReadNumber(object, "delay", store.delaySeconds, 0.0, 3600.0, "store");
    ReadText(object, "failureMessage", store.failureMessage, "store");
}

}  // namespace

// Each section is independent of the others, but inside "simulation" the order of the steps
// matters.
ServiceSettings ServiceSettings::FromJson(const engine::Json& json) {
    ServiceSettings s;
    if (!json.is_object()) {
        engine::Log::Error("services.json is not a JSON object; using the defaults");
        return s;
    }
    if (const auto* ads = Section(json, "adMediation")) {
        const std::string w = "adMediation";
        ReadText(*ads, "sdkKey", s.sdkKey, w);
        ReadText(*ads, "bannerAdUnitId", s.bannerAdUnitId, w);
        ReadText(*ads, "interstitialAdUnitId", s.interstitialAdUnitId, w);
        ReadText(*ads, "rewardAdUnitId", s.rewardAdUnitId, w);
        ReadText(*ads, "openAdUnitId", s.openAdUnitId, w);
        ReadText(*ads, "mrecAdUnitId", s.mrecAdUnitId, w);
        ReadText(*ads, "bannerPlacement", s.bannerPlacement, w);
        ReadText(*ads, "mrecPlacement", s.mrecPlacement, w);
        ReadNumber(*ads, "initDelay", s.initDelaySeconds, 0.0, 3600.0, w);
        // The check only logs: a malformed key is still kept in the settings.
        if (!s.sdkKey.empty() && !IsWellFormedSdkKey(s.sdkKey)) {
            engine::Log::Warning("services.json: adMediation.sdkKey is not 86 URL-safe base64 characters");
        }
    }
    if (const auto* banner = Section(json, "collapsibleBanner")) {
        ReadText(*banner, "adUnitId", s.collapsibleBannerAdUnit, "collapsibleBanner");
    }
    if (const auto* sim = Section(json, "simulation")) {
        // Three layers: the built-in values, then "default", then the kind's own section. With a
        // default fillRate of 0.5 and a banner section holding only loadDelay 2, the banner gets
        // 0.5 and 2. The fill must come before the loop, or it would wipe the values of the single
        // kinds.
        AdSimulation base;
        if (const auto* def = Section(*sim, "default")) ReadSimulation(*def, base, "simulation.default");
        s.ads.fill(base);
        s.collapsibleBanner = base;
        // A new ad kind must be added to this list to be read, and its enum value must be a valid
        // index into the `ads` array.
        for (AdKind kind :
             {AdKind::Banner, AdKind::MRec, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
            if (const auto* one = Section(*sim, AdKindName(kind))) {
                ReadSimulation(*one, s.ads[static_cast<int>(kind)],
                               std::string("simulation.") + AdKindName(kind));
            }
        }
        if (const auto* one = Section(*sim, "collapsibleBanner")) {
            ReadSimulation(*one, s.collapsibleBanner, "simulation.collapsibleBanner");
        }
        ReadNumber(*sim, "revenue", s.revenuePerImpression, 0.0, 1000.0, "simulation");
        ReadBool(*sim, "grantReward", s.grantReward, "simulation");
    }
    if (const auto* consent = Section(json, "consent")) {
        const std::string w = "consent";
        // Read into a copy first, since ReadText accepts any text; the setting changes only if the
        // word is known. The comparison is case-sensitive, so "Required" is refused.
        std::string status = s.consentStatus;
        ReadText(*consent, "status", status, w);
        if (status == "unknown" || status == "not_required" || status == "required" || status == "obtained") {
            s.consentStatus = status;
        } else {
            engine::Log::Warning("services.json: consent.status \"" + status +
                                 "\" is unknown; using the default");
        }
        ReadBool(*consent, "formAvailable", s.consentFormAvailable, w);
        ReadText(*consent, "updateError", s.consentUpdateError, w);
        ReadText(*consent, "formError", s.consentFormError, w);
    }
    if (const auto* store = Section(json, "store")) {
        ReadStore(*store, s.store);
    }
    if (const auto* app = Section(json, "appAnalytics")) {
        // Taken as it stands: no list of known words is checked here.
        ReadText(*app, "dependencyStatus", s.appAnalyticsDependency, "appAnalytics");
    }
    if (const auto* update = Section(json, "appUpdate")) {
        ReadBool(*update, "available", s.updateAvailable, "appUpdate");
        ReadBool(*update, "immediateAllowed", s.immediateUpdateAllowed, "appUpdate");
        ReadText(*update, "error", s.updateError, "appUpdate");
    }
    if (const auto* review = Section(json, "review")) {
        ReadText(*review, "error", s.reviewError, "review");
    }
    if (const auto* audio = Section(json, "audioAd")) {
        const std::string w = "audioAd";
        ReadText(*audio, "apiKey", s.audioAdApiKey, w);
        ReadNumber(*audio, "initDelay", s.audioAdInitDelaySeconds, 0.0, 3600.0, w);
        ReadNumber(*audio, "fillDelay", s.audioAdFillDelaySeconds, 0.0, 3600.0, w);
        // The lower bound is above zero, so a configured 0 becomes 0.1 and the ad always has some
        // length.
        ReadNumber(*audio, "adSeconds", s.audioAdSeconds, 0.1, 600.0, w);
        ReadNumber(*audio, "revenue", s.audioAdRevenue, 0.0, 1000.0, w);
        // Checked through a copy like the consent status, so an unknown word leaves the default in
        // place.
        std::string regulation = s.audioAdRegulation;
        ReadText(*audio, "regulation", regulation, w);
        if (regulation == "none" || regulation == "gdpr" || regulation == "ccpa") {
            s.audioAdRegulation = regulation;
        } else {
            engine::Log::Warning("services.json: audioAd.regulation \"" + regulation +
                                 "\" is unknown; using the default");
        }
        ReadText(*audio, "initError", s.audioAdInitError, w);
    }
    if (const auto* net = Section(json, "network")) {
        const std::string w = "network";
        ReadText(*net, "ntpHost", s.ntpHost, w);
        // ReadNumber works on doubles, so the port goes through one. It is clamped before the
        // cast, which therefore always fits an int: 70000 becomes 65535, and a fraction is cut
        // off, 123.9 to 123.
        double port = s.ntpPort;
        ReadNumber(*net, "ntpPort", port, 1, 65535, w);
        s.ntpPort = static_cast<int>(port);
        ReadText(*net, "timeApiUrl", s.timeApiUrl, w);
        ReadNumber(*net, "timeout", s.networkTimeoutSeconds, 0.1, 60.0, w);
        // Again a copy, so that only one of the five known sources can reach the setting.
        std::string source = s.reachabilitySource;
        ReadText(*net, "reachability", source, w);
        if (source == "system" || source == "probe" || source == "online" || source == "offline" || source == "file") {
            s.reachabilitySource = source;
        } else {
            engine::Log::Warning("services.json: network.reachability \"" + source +
                                 "\" is unknown; using the default");
        }
        ReadText(*net, "reachabilityHost", s.reachabilityHost, w);
        double probePort = s.reachabilityPort;
        ReadNumber(*net, "reachabilityPort", probePort, 1, 65535, w);
        s.reachabilityPort = static_cast<int>(probePort);
        ReadNumber(*net, "reachabilityInterval", s.reachabilityIntervalSeconds, 0.1, 3600.0, w);
    }
    return s;
}

// Always returns usable settings: each failure is logged and answered with the defaults, so the
// caller gets no sign of it beyond the log.
ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    const engine::FileRead read = engine::ReadRegularFile(file);
    // An absent file is a normal way to run and is logged as information; a file that is there but
    // can not be read is an error.
    if (read.status == engine::FileRead::Status::Missing) {
        engine::Log::Info("No " + file.string() + "; outside services use their defaults");
        return {};
    }
    if (!read.Ok()) {
        engine::Log::Error("Can not read " + file.string() + ": it " + read.problem +
                           "; outside services use their defaults");
        return {};
    }
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // has to be tested for.
    auto json = engine::Json::parse(read.text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("Can not read " + file.string() +
                           " (broken JSON); outside services use their defaults");
        return {};
    }
    // Valid JSON of the wrong shape, such as a list at the top level, gets this far and is turned
    // into defaults by FromJson.
    return FromJson(json);
}

// Checks the form only, not whether the ad service knows the key. Padding with '=' and the '+' and
// '/' of ordinary base64 are refused.
bool IsWellFormedSdkKey(const std::string& key) {
    if (key.size() != 86) return false;
    // Plain range comparisons keep the result independent of the locale, which isalnum would not.
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

}  // namespace platform
