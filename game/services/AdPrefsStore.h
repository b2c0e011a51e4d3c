// The ads controller's saved values: ads watched over the game's whole life,
// whether the consent dialog was shown, and the player's random user id
// handed to the ad service.
#pragma once
#include <string>
#include <type_traits>

#include "engine/base/Json.h"
#include "engine/store/KeyValueStore.h"

struct AdPrefsKeys {
    static inline const std::string WatchAdCount = "WATCH_AD_NUM_ALL_GAME_LIFE";
    static inline const std::string HasShownConsentDialog = "HAS_SHOW_CONSENT_DIALOG";
    static inline const std::string Uuid = "UUID";
};

class AdPrefsStore {
public:
    // Loads the three values, first writing a default for each missing one
    // (0, false, a new random id). Uses the game's store unless given another.
    explicit AdPrefsStore(engine::KeyValueStore* store = nullptr);

    int watchAdCount = 0;
    std::string uuid;
    bool hasShownConsentDialog = false;

    void SetWatchAdCount(int count);
    void SetUuid(const std::string& id);
    void SetHasShownConsentDialog(bool shown);

    // Writes a value by its type: int as int, text as text, bool as 1 or 0,
    // float as float, anything else as its JSON text.
    template <class T>
    void Save(const std::string& key, const T& value);

    // A random version-4 id: 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
    static std::string NewGuid();
    static bool IsWellFormedGuid(const std::string& text);

private:
    engine::KeyValueStore& store_;
};

template <class T>
void AdPrefsStore::Save(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        store_.SetInt(key, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, int>) {
        store_.SetInt(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
        store_.SetFloat(key, value);
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        store_.SetString(key, std::string(value));
    } else {
        store_.SetString(key, engine::Json(value).dump());
    }
}
