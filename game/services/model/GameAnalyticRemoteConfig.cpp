/*
 * Fills the record of tuned values from remote texts and passes its ad switches on. The field list
 * macro is expanded here into the descriptions returned by Fields and into a map from field name
 * to conversion and text functions. An update fetches a text for each field that has a key,
 * converts the texts in the order of Groups through that map, and ends with OnAdSDKInit. The
 * self-test dump reads the record back through the same descriptions and map, so field names are
 * the link between all the tables.
 */
#include "game/services/model/GameAnalyticRemoteConfig.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "engine/base/Log.h"

namespace Kel::Analytic::RemoteConfig {
namespace {

using Self = GameAnalyticRemoteConfig;

// Left without a body, so a field type needs its own specialization below before the field list
// can use it.
template <class T>
constexpr Self::FieldType TypeOf();
template <>
constexpr Self::FieldType TypeOf<int>() {
    return Self::FieldType::Int;
}
template <>
constexpr Self::FieldType TypeOf<bool>() {
    return Self::FieldType::Bool;
}
template <>
constexpr Self::FieldType TypeOf<float>() {
    return Self::FieldType::Float;
}

// The overloads let the field list macro ask for the text of any field without knowing its type.
std::string ValueText(int v) {
    return std::to_string(v);
}
std::string ValueText(bool v) {
    return v ? "True" : "False";
}
std::string ValueText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

// The most coins one remote amount may pay at once (a win, a cleared gem, a chest's ratio): a
// wrong value must not drive the balance to the end of its range in one game.
constexpr int kMaxRemoteCoins = 1'000'000;
constexpr float kMaxRemoteCoinRatio = 1000.f;

// These are field names as spelled in the field list, not remote keys. A field renamed there must
// be renamed here too, or it loses its limit.
bool IsCoinAmount(std::string_view field) {
    return field == "_coinFirst" || field == "_coinLast" || field == "_coinDaily" ||
           field == "_coinAddClearGem";
}

// Coin amounts are bounded as they are read; every other value is kept as it converted.
void Bound(const char* field, const char* key, int& value) {
    // A value out of range is replaced by the nearest bound rather than refused, so the update
    // goes on: -5 becomes 0 and 2500000 becomes 1000000.
    if (!IsCoinAmount(field) || (value >= 0 && value <= kMaxRemoteCoins)) return;
    const int bounded = value < 0 ? 0 : kMaxRemoteCoins;
    engine::Log::Warning(std::string("Remote value \"") + key + "\" = " + std::to_string(value) +
                         " is not a coin amount between 0 and " + std::to_string(kMaxRemoteCoins) +
                         "; using " + std::to_string(bounded));
    value = bounded;
}
// Only the coin ratio is limited; _exp_ratio passes through unchanged.
void Bound(const char* field, const char* key, float& value) {
    if (std::string_view(field) != "_coin_exp_ratio") return;
    if (std::isfinite(value) && value >= 0.f && value <= kMaxRemoteCoinRatio) return;
    // Finite values go to the nearest bound, so -0.5 becomes 0 and 5000 becomes 1000. Positive
    // infinity also becomes 1000, while NaN and negative infinity become the neutral ratio 1.
    const float bounded = !std::isfinite(value) ? (std::isinf(value) && value > 0 ? kMaxRemoteCoinRatio : 1.f)
                                                : (value < 0.f ? 0.f : kMaxRemoteCoinRatio);
    engine::Log::Warning(std::string("Remote value \"") + key + "\" = " + ValueText(value) +
                         " is not a coin ratio between 0 and " + ValueText(kMaxRemoteCoinRatio) + "; using " +
                         ValueText(bounded));
    value = bounded;
}
// Does nothing, but must exist because the macro below calls Bound for bool fields as well.
void Bound(const char*, const char*, bool&) {}

}  // namespace

// Field access by name for the group table.
struct FieldAccess {
    // Converts the text and stores it. A CastError leaves the field as it was, since the
    // conversion throws before the assignment.
    std::function<void(Self&, const std::string&)> assign;
    std::function<std::string(const Self&)> text;
};

// Built once on the first call, in the order of the field list, which is therefore also the order
// of fetching and of the self-test dump.
const std::vector<Self::FieldInfo>& Self::Fields() {
    static const std::vector<FieldInfo> fields = {
#define TESSERA_REMOTE_INFO(type, field, property, key, def, start) \
    FieldInfo{#field, #property, TypeOf<type>(), key, def},
        TESSERA_REMOTE_CONFIG_FIELDS(TESSERA_REMOTE_INFO)
#undef TESSERA_REMOTE_INFO
    };
    return fields;
}

// Each name must match a field that has a key, because the update looks it up with at(). A field
// with a key that is missing here would be fetched but never stored, so a new field needs an entry
// in both lists.
const std::vector<Self::GroupInfo>& Self::Groups() {
    // The order in which an update converts and stores the values, and the
    // texts of the error raised when a group does not convert. The word is
    // part of the message and does not follow the fields' types.
    static const std::vector<GroupInfo> groups = {
        {{"_spawnWoodMax", "numShowLogoAd"}, "int", "_spawnWoodMax"},
        {{"_numShowJourney"}, "int", "_numShowJourney"},
        {{"_spawnGemMax"}, "int", "_spawnGemMax"},
        {{"_probSpawnGemLayer"}, "int", "_probSpawnGemLayer"},
        {{"_probSpawnWood"}, "int", "_probSpawnWood"},
        {{"_probSpawnGemLevel"}, "int", "_probSpawnGemLevel"},
        {{"_probSpawnGemDaily"}, "int", "_probSpawnGemDaily"},
        {{"_probSpawnGemClassic"}, "int", "_probSpawnGemClassic"},
        {{"_probSpawnGemJourney"}, "int", "_probSpawnGemJourney"},
        {{"_coin_exp_ratio"}, "int", "_coin_exp_ratio"},
        {{"_exp_ratio"}, "int", "_exp_ratio"},
        {{"_levelUnlockClassic"}, "int", "_exp_ratio, _levelUnlockClassic"},
        {{"_levelUnlockDaily"}, "int", "_levelUnlockDaily"},
        {{"_leveltStartInter"}, "int", "_leveltStartInter"},
        {{"_spawnGemProp"}, "int", "_spawnGemProp"},
        {{"_coinAddClearGem"}, "bool", "_coinAddClearGem"},
        {{"_shapePlaceCountToSpawnGem"}, "bool", "_shapePlaceCountToSpawnGem"},
        {{"_isStartMode"}, "bool", "_isStartMode"},
        {{"_coinFirst", "_coinLast"}, "int", "_coinFirst, _coinLast"},
        {{"_restart_1"}, "int", "_restart_1"},
        {{"_firstDataLoad"}, "int", "_firstDataLoad"},
        {{"_language"}, "int", "_language"},
        {{"gameplayToShowInterAd", "focusAd", "isAdOn", "numToShowReview", "_numShowInterAtPause"},
         "int",
         "gameplayToShowInterAd, focusAd, isAdOn, numToShowReview"},
        {{"_interHome"}, "int", "_interHome"},
        {{"_easyProb", "_ezProb10"}, "int", "_easyProb"},
        {{"_mode_0_limit", "_mode_1_limit", "_mode_2_limit", "_mode_3_limit", "_mode_4_limit",
          "_mode_5_limit"},
         "int",
         "_mode_0_limit"},
        {{"_mode_0_turn", "_mode_1_turn", "_mode_2_turn", "_mode_3_turn", "_mode_4_turn", "_mode_5_turn"},
         "int",
         "_mode_0_turn"},
        {{"_isTutorial"}, "int", "_isTutorial"},
        {{"_daily_limit", "_daily_turn"}, "int", "_daily_limit"},
        {{"_jour_limit", "_jour_turn"}, "int", "_jour_limit"},
        {{"_isAutoBoard", "_isAutoSpawnField"}, "int", "_isAutoBoard"},
        {{"_gemPerMis", "_gemPerDai", "_gemPerClass", "_gemPerJour"}, "int", "_gemPerMis"},
        {{"_willSpawnGem"}, "int", "_willSpawnGem"},
        {{"_lim_index_1", "_lim_index_2", "_scoreChange"}, "int", "_lim_index_1"},
        {{"_blackShapeCount"}, "int", "_blackShapeCount"},
        {{"_showEasy"}, "bool", "_showEasy"},
        {{"_showGemPer"}, "bool", "_showGemPer"},
        {{"_coinDaily"}, "bool", "_coinDaily"},
        {{"gemLayer", "_showLayer", "_showLayerB"}, "bool", "gemLayer"},
    };
    return groups;
}

// The switches are borrowed, not owned: they must stay alive while set here, and null means that
// no ad service is told.
Self::GameAnalyticRemoteConfig(ValueLookup lookup, RemoteAdSwitches* adSwitches)
    : lookup_(std::move(lookup)), adSwitches_(adSwitches) {}

// A friend of the record, which lets the generated functions write its private fields.
struct GameAnalyticRemoteConfigAccess {
    static std::unordered_map<std::string, FieldAccess> Build() {
        std::unordered_map<std::string, FieldAccess> map;
// Makes one pair of functions per field, with the field's declared type choosing the conversion.
// The limit is applied right after storing: "-3" for _coinLast is stored as -3 and then corrected
// to 0.
#define TESSERA_REMOTE_ACCESS(type, field, property, key, def, start)   \
    map[#field] = FieldAccess{[](Self& self, const std::string& text) { \
                                  self.field = CastVale<type>(text);    \
                                  Bound(#field, key, self.field);       \
                              },                                        \
                              [](const Self& self) { return ValueText(self.field); }};
        TESSERA_REMOTE_CONFIG_FIELDS(TESSERA_REMOTE_ACCESS)
#undef TESSERA_REMOTE_ACCESS
        return map;
    }
};

namespace {

// Built on first use and then shared by updates and dumps. It holds no record; each function
// receives the one to work on.
const std::unordered_map<std::string, FieldAccess>& Access() {
    static const auto map = GameAnalyticRemoteConfigAccess::Build();
    return map;
}

}  // namespace

void Self::MyOnRemoteConfigsUpdateFunction() {
    // Every text is fetched before anything converts, so a failing value
    // cannot change what the service is asked for.
    std::unordered_map<std::string, std::string> texts;
    for (const FieldInfo& info : Fields()) {
        // Fields without a key also have a null default text, from which no string may be built.
        if (info.key == nullptr) continue;
        // Without a lookup the default texts are used, and these can differ from the start values:
        // _mode_0_limit starts at 10 but is 12 after such an update.
        texts[info.field] = lookup_ ? lookup_(info.key, info.defaultText) : std::string(info.defaultText);
    }
    const auto& access = Access();
    for (const GroupInfo& group : Groups()) {
        for (const char* field : group.fields) {
            try {
                // Values are stored one at a time and not rolled back. If _spawnGemMax fails,
                // _spawnWoodMax, numShowLogoAd and _numShowJourney already hold their new values.
                access.at(field).assign(*this, texts.at(field));
            } catch (const CastError&) {
                // Raised as a plain runtime_error that names the group, not the exact field or the
                // text that failed.
                throw std::runtime_error(std::string("Can not cast string to ") + group.word +
                                         " \n Detail: " + group.detail);
            }
        }
    }
    OnAdSDKInit();
}

// Uses only the values already in the record, so it can be called again without another fetch.
void Self::OnAdSDKInit() {
    if (adSwitches_ == nullptr) return;
    adSwitches_->SetTurnOnAd(isAdOn);
    adSwitches_->SetCollapsibleAdOn(isAdOn);
    // With ads off, both services have been told so by now. The focus setting is not sent and no
    // banner call is made.
    if (!isAdOn) return;
    adSwitches_->SetFocusAd(focusAd);
    adSwitches_->HideCollapsibleBanner();
    adSwitches_->ShowBanner();
}

// Covers fields without a key too, which show their start values.
std::vector<PropertyEntry> Self::UnitTest() const {
    std::vector<PropertyEntry> entries;
    for (const std::string& property : PropertyDumper::GetPropertyList()) {
        entries.push_back({property, PropertyDumper::GetPropertyValueText(*this, property)});
    }
    return entries;
}

std::vector<std::string> PropertyDumper::GetPropertyList() {
    std::vector<std::string> names;
    for (const auto& info : Self::Fields()) names.push_back(info.property);
    return names;
}

std::string PropertyDumper::GetPropertyValueText(const GameAnalyticRemoteConfig& record,
                                                 const std::string& property) {
    // Maps the public name to the field name that the map uses: "CoinLast" leads to _coinLast,
    // which gives "15" before any update.
    for (const auto& info : Self::Fields()) {
        if (property == info.property) return Access().at(info.field).text(record);
    }
    return {};
}

}  // namespace Kel::Analytic::RemoteConfig
