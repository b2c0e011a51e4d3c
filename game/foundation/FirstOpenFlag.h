// Marks the app's first launch in the plain key-value store ("IS_FIRST_OPEN",
// int 1 or 0), independent of the data store.
#pragma once
#include <string>
#include <type_traits>

#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"

class FirstOpenFlag {
public:
    static constexpr const char* kKey = "IS_FIRST_OPEN";

    explicit FirstOpenFlag(engine::KeyValueStore& store = engine::PlayerPrefs::Store());

    // Set by the constructor; assigning it directly changes memory only, while SetFirstOpen also
    // saves it.
    bool isFirstOpen = false;

    void SetFirstOpen(bool value);

    // The exact type picks the branch at compile time: true is stored as int 1, which
    // RunFirstLaunchStep reads with GetInt, a string literal as text, and a type matching no
    // branch as its JSON dump.
    template <class T>
    void SaveValue(const std::string& key, const T& value) {
        if constexpr (std::is_same_v<T, int>)
            store_.SetInt(key, value);
        else if constexpr (std::is_convertible_v<T, std::string>)
            store_.SetString(key, std::string(value));
        else if constexpr (std::is_same_v<T, bool>)
            store_.SetInt(key, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, float>)
            store_.SetFloat(key, value);
        else
            store_.SetString(key, engine::Json(value).dump());
    }

private:
    void RunFirstLaunchStep();
    // Not owned; the store must outlive this object.
    engine::KeyValueStore& store_;
};
