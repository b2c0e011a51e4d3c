// The one record of remotely tuned values (ad frequencies and switches, unlock
// levels, coin rewards, gem and wood spawning, classic experience ratios ...).
// The analytics controller owns the only instance; every reader goes through it
// and nobody but the update handler writes it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/services/model/CastVale.h"

namespace Kel::Analytic::RemoteConfig {

// Every field of the record, in declaration order:
// X(type, field, property, remote key, default text, start value).
// A field without a key keeps its start value for the whole run.
#define TESSERA_REMOTE_CONFIG_FIELDS(X)                                                  \
    X(int, gameplayToShowInterAd, GameplayToShowInterAd, "inter_end", "2", 2)            \
    X(bool, focusAd, FocusAd, "focus_ad", "false", false)                                \
    X(int, numToShowReview, NumToShowReview, "show_review", "5", 5)                      \
    X(bool, isAdOn, IsAdOn, "turn_on_ads", "false", false)                               \
    X(int, _interHome, InterHome, "inter_home", "0", 0)                                  \
    X(int, _numShowInterAtPause, NumShowInterAtPause, "inter_pause", "3", 3)             \
    X(int, _restart_1, Restart_1, "restart_1 ", "1", 1)                                  \
    X(int, _language, Language, "language", "1", 0)                                      \
    X(int, _coinFirst, CoinFirst, "new_lvl_coin", "30", 30)                              \
    X(int, _coinLast, CoinLast, "old_lvl_coin", "15", 15)                                \
    X(int, _firstDataLoad, FirstDataLoad, "first_data", "0", 0)                          \
    X(int, _mode_0_limit, Mode_0_Limit, "mode_0_limit", "12", 10)                        \
    X(int, _mode_1_limit, Mode_1_Limit, "mode_1_limit", "13", 10)                        \
    X(int, _mode_2_limit, Mode_2_Limit, "mode_2_limit", "14", 10)                        \
    X(int, _mode_3_limit, Mode_3_Limit, "mode_3_limit", "15", 10)                        \
    X(int, _mode_4_limit, Mode_4_Limit, "mode_4_limit", "16", 10)                        \
    X(int, _mode_5_limit, Mode_5_Limit, "mode_5_limit", "17", 10)                        \
    X(int, _daily_limit, DailyLimit, "daily_limit", "17", 10)                            \
    X(int, _jour_limit, JourLimit, "jour_limit", "17", 10)                               \
    X(int, _mode_0_turn, Mode_0_Turn, "mode_0_turn", "4", 5)                             \
    X(int, _mode_1_turn, Mode_1_Turn, "mode_1_turn", "4", 5)                             \
    X(int, _mode_2_turn, Mode_2_Turn, "mode_2_turn", "4", 5)                             \
    X(int, _mode_3_turn, Mode_3_Turn, "mode_3_turn", "4", 5)                             \
    X(int, _mode_4_turn, Mode_4_Turn, "mode_4_turn", "4", 5)                             \
    X(int, _mode_5_turn, Mode_5_Turn, "mode_5_turn", "4", 5)                             \
    X(int, _daily_turn, Daily_Turn, "daily_turn", "5", 5)                                \
    X(int, _jour_turn, Jour_Turn, "jour_turn", "5", 5)                                   \
    X(bool, _isTutorial, IsTutorial, "tutorial_on", "true", true)                        \
    X(bool, _isStartMode, IsStartMode, "start_mode", "false", false)                     \
    X(bool, _isAutoBoard, IsAutoBoard, "auto_board", "true", true)                       \
    X(bool, _isAutoSpawnField, IsAutoSpawnField, "auto_spawn", "false", true)            \
    X(int, _gemPerMis, GemPerMis, "per_mis", "50", 70)                                   \
    X(int, _gemPerDai, GemPerDai, "per_dai", "50", 70)                                   \
    X(int, _gemPerClass, GemPerClass, "per_class", "50", 70)                             \
    X(int, _gemPerJour, GemPerJour, "per_jour", "50", 70)                                \
    X(int, _willSpawnGem, WillSpawnGem, "will_spawn", "0", 1)                            \
    X(int, _scoreChange, ScoreChange, "score_change", "200", 200)                        \
    X(int, _lim_index_1, LimIndex1, "lim_index_1", "5", 5)                               \
    X(int, _lim_index_2, LimIndex2, "lim_index_2", "15", 15)                             \
    X(int, _coinDaily, CoinDaily, "coin_daily ", "100", 100)                             \
    X(int, _blackShapeCount, BlackShapeCount, "black_shape", "1", 1)                     \
    X(bool, _showEasy, ShowEasy, "show_easy", "true", true)                              \
    X(int, _showGemPer, ShowGemPer, "show_gem_per", "70", 70)                            \
    X(int, _shapePlaceCountToSpawnGem, ShapePlaceCountToSpawnGem, "shape_count", "2", 2) \
    X(int, _coinAddClearGem, CoinAddClearGem, "coin_add", "2", 2)                        \
    X(int, _leveltStartInter, LevelStartInter, "lv_on_inter", "3", 3)                    \
    X(int, _spawnGemProp, SpawnGemProp, "spawn_prop", "70", 70)                          \
    X(int, _levelUnlockDaily, LevelUnlockDaily, "lv_daily", "5", 5)                      \
    X(int, _numShowJourney, NumShowJourney, "show_journey", "20", 20)                    \
    X(int, _levelUnlockClassic, LevelUnlockClassic, "lv_classic", "10", 10)              \
    X(int, gemLayer, GemLayer, "gem_layer", "70", 70)                                    \
    X(int, _easyProb, EasyProb, "easy_prob", "0", 0)                                     \
    X(int, _ezProb10, EzProb10, "ezprob10", "0", 0)                                      \
    X(int, _limit_10_1, Limit_10_1, nullptr, nullptr, 10)                                \
    X(int, _limit_10_2, Limit_10_2, nullptr, nullptr, 15)                                \
    X(float, _exp_ratio, ExpRatio, "exp_ratio", "1.2", 1.2f)                             \
    X(float, _coin_exp_ratio, Coin_Exp_Ratio, "coin_ratio", "1.0", 1.0f)                 \
    X(int, _probSpawnGemLevel, ProbSpawnGemLevel, "prob_level", "50", 50)                \
    X(int, _probSpawnGemClassic, ProbSpawnGemClassic, "prob_classic", "50", 50)          \
    X(int, _probSpawnGemDaily, ProbSpawnGemDaily, "prob_daily", "50", 50)                \
    X(int, _probSpawnGemJourney, ProbSpawnGemJourney, "prob_journey", "50", 50)          \
    X(int, _probSpawnWood, ProbSpawnWood, "prob_wood", "70", 70)                         \
    X(int, _probSpawnGemLayer, ProbSpawnGemLayer, "gem_layer_b", "30", 30)               \
    X(int, _spawnGemMax, SpawnGemMax, "max_gem_b", "4", 4)                               \
    X(int, _spawnWoodMax, SpawnWoodMax, "max_wood", "4", 4)                              \
    X(bool, _showLayer, ShowLayer, "showLayer", "false", false)                          \
    X(bool, _showLayerB, ShowLayerB, "showLayerB", "false", false)                       \
    X(int, numShowLogoAd, NumShowLogoAd, "logo_ad_num", "2", 2)

// One line of the self-test dump: a property's name and its value as text.
struct PropertyEntry {
    std::string name;
    std::string value;
    bool operator==(const PropertyEntry&) const = default;
};

// Where the ad switches of the record go: the ads controller and the
// collapsible banner service.
class RemoteAdSwitches {
public:
    virtual ~RemoteAdSwitches() = default;
    virtual void SetTurnOnAd(bool on) = 0;         // ads controller
    virtual void SetFocusAd(bool on) = 0;          // ads controller
    virtual void ShowBanner() = 0;                 // ads controller's banner
    virtual void SetCollapsibleAdOn(bool on) = 0;  // collapsible banner service
    virtual void HideCollapsibleBanner() = 0;      // collapsible banner service
};

class GameAnalyticRemoteConfig {
public:
    // The service's value of a key as text, or the given default text when it holds none.
    using ValueLookup = std::function<std::string(const std::string& key, const std::string& fallback)>;

    // Describes one field: its names, key and default text (key and default are
    // null for fields that are never fetched).
    enum class FieldType { Int, Bool, Float };
    struct FieldInfo {
        const char* field;
        const char* property;
        FieldType type;
        const char* key;
        const char* defaultText;
    };
    // One conversion group of the update; the first group that fails ends the update.
    struct GroupInfo {
        std::vector<const char*> fields;
        const char* word;  // the word in "Can not cast string to <word>"
        const char* detail;
    };

    // Holds the start values. Nothing is fetched until the first update.
    GameAnalyticRemoteConfig(ValueLookup lookup = {}, RemoteAdSwitches* adSwitches = nullptr);

    void SetLookup(ValueLookup lookup) { lookup_ = std::move(lookup); }
    void SetAdSwitches(RemoteAdSwitches* adSwitches) { adSwitches_ = adSwitches; }

    // The update handler: fetches every key, then converts group by group.
    // Throws std::runtime_error "Can not cast string to <word> \n Detail: <detail>"
    // at the first group that fails; groups before it keep their new values,
    // that group's later fields and all later groups keep their previous values,
    // and the ad switches are not applied.
    void MyOnRemoteConfigsUpdateFunction();
    // Applies the ad switches of the record to the ad services.
    void OnAdSDKInit();
    // Runs the update handler at once; a developer aid.
    void SimulateCallRemote() { MyOnRemoteConfigsUpdateFunction(); }

    template <class T>
    static T CastVale(const std::string& value) {
        return RemoteConfig::CastVale<T>(value);
    }

    // Every property with its current value, in declaration order ("True"/"False" for bools).
    std::vector<PropertyEntry> UnitTest() const;

    static const std::vector<FieldInfo>& Fields();
    static const std::vector<GroupInfo>& Groups();

#define TESSERA_REMOTE_PROPERTY(type, field, property, key, def, start) \
    type property() const {                                             \
        return field;                                                   \
    }
    TESSERA_REMOTE_CONFIG_FIELDS(TESSERA_REMOTE_PROPERTY)
#undef TESSERA_REMOTE_PROPERTY

private:
    friend struct GameAnalyticRemoteConfigAccess;
    ValueLookup lookup_;
    RemoteAdSwitches* adSwitches_ = nullptr;

#define TESSERA_REMOTE_MEMBER(type, field, property, key, def, start) type field = start;
    TESSERA_REMOTE_CONFIG_FIELDS(TESSERA_REMOTE_MEMBER)
#undef TESSERA_REMOTE_MEMBER
};

// Lists the record's properties and their values as text, for the self-test view.
struct PropertyDumper {
    // Every property name, in declaration order.
    static std::vector<std::string> GetPropertyList();
    // The ordinary text form of a property's value ("True"/"False" for bools);
    // empty for a name the record does not have.
    static std::string GetPropertyValueText(const GameAnalyticRemoteConfig& record,
                                            const std::string& property);
};

}  // namespace Kel::Analytic::RemoteConfig
