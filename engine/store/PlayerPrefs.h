// Static access to the game's current key-value store, in the shape the game
// code was written against. Every setter is written through at once.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Installs the store used from now on (not owned; nullptr goes back to the built-in memory store).
    static void SetStore(KeyValueStore* store);
    // Opens prefs.db in the data folder (DataFolder::Path() when empty) and installs it;
    // a damaged file is set aside and a fresh one used (see SqliteKeyValueStore::OpenOrRecover).
    static void OpenDefault(const std::filesystem::path& folder = {});
    // The store in use. Until one is installed this is a memory store, and the first use says so in the log.
    static KeyValueStore& Store();

    static int GetInt(const std::string& key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static bool GetBool(const std::string& key, bool fallback = false) {
        return Store().GetBool(key, fallback);
    }
    static float GetFloat(const std::string& key, float fallback = 0.f) {
        return Store().GetFloat(key, fallback);
    }
    static int64_t GetLong(const std::string& key, int64_t fallback = 0) {
        return Store().GetInt64(key, fallback);
    }
    static std::string GetString(const std::string& key, const std::string& fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static std::optional<Json> GetJson(const std::string& key) { return Store().GetJson(key); }

    static bool SetInt(const std::string& key, int value) { return Store().SetInt(key, value); }
    static bool SetBool(const std::string& key, bool value) { return Store().SetBool(key, value); }
    static bool SetFloat(const std::string& key, float value) { return Store().SetFloat(key, value); }
    static bool SetLong(const std::string& key, int64_t value) { return Store().SetInt64(key, value); }
    static bool SetString(const std::string& key, std::string value) {
        return Store().SetString(key, std::move(value));
    }
    static bool SetJson(const std::string& key, const Json& value) { return Store().SetJson(key, value); }

    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static bool DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    // Every write is already committed; this folds the store's write log into its file, as the app
    // does at pause and quit.
    static void Save();
};

}  // namespace engine
