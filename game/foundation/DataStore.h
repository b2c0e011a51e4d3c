// The player's saved state: every saved key with its default, kept in memory
// and written through to the key-value store by each setter. RunStartUp() is the
// start-up sequence: defaults for missing keys, then loading, the upgrade from
// the older progress layout, and the journey position.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/foundation/model/DailyRewardDays.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/foundation/model/SavedRecords.h"

class DataStore;

// One saved key of the table: what start-up needs to know about any row.
class SavedSlot {
public:
    explicit SavedSlot(std::string key) : key_(std::move(key)) {}
    virtual ~SavedSlot() = default;
    SavedSlot(const SavedSlot&) = delete;
    SavedSlot& operator=(const SavedSlot&) = delete;

    const std::string& Key() const { return key_; }
    // The row's default, set through its setter (so it is saved).
    virtual void SetDefault() = 0;
    // The stored value, straight into memory (nothing is saved, except a
    // record that cannot be read, which falls back to its default).
    virtual void Load() = 0;

private:
    std::string key_;
};

// A typed saved value: read from memory, written through to the store at once.
template <class T>
class SavedProperty final : public SavedSlot {
public:
    using Default = std::function<T()>;
    // Runs inside the setter after memory changed and before the value is saved.
    using Hook = std::function<void(const T&)>;
    // Whether a value read back from the store can be used (unset: any value of the type).
    using Check = std::function<bool(const T&)>;

    SavedProperty(DataStore& owner, std::string key, Default makeDefault, Hook onSet = {}, Check valid = {})
        : SavedSlot(std::move(key)),
          owner_(owner),
          default_(std::move(makeDefault)),
          onSet_(std::move(onSet)),
          valid_(std::move(valid)) {}

    const T& Get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }

    SavedProperty& operator=(const T& value) {
        Set(value);
        return *this;
    }
    void Set(const T& value);
    // Changes a copy and stores it: `db.DAILY_DATA.Modify([](DailyDataList& d) { ... });`
    template <class Fn>
    void Modify(Fn&& change) {
        T copy = value_;
        change(copy);
        Set(copy);
    }
    // Whole numbers saturate at the ends of their type (logged) instead of wrapping round.
    SavedProperty& operator+=(const T& delta) requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>) {
        Set(Added(delta, false));
        return *this;
    }
    SavedProperty& operator-=(const T& delta) requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>) {
        Set(Added(delta, true));
        return *this;
    }

    T DefaultValue() const { return default_(); }
    void SetDefault() override { Set(default_()); }
    void Load() override;

    // A value read back from the store that can be used but not as it stands (a negative
    // balance): answers the value to use instead, or nothing to keep it.
    using Mend = std::function<std::optional<T>(const T&)>;
    void SetMend(Mend mend) { mend_ = std::move(mend); }

private:
    T Added(const T& delta, bool subtract) const;

    DataStore& owner_;
    Default default_;
    Hook onSet_;
    Check valid_;
    Mend mend_;
    T value_{};
};

// What LoadDataByKey answers: the value itself for plain types, an optional record otherwise.
template <class T>
inline constexpr bool kPlainSavedValue =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, float> || std::is_same_v<T, int64_t>;
template <class T>
using LoadResult = std::conditional_t<kPlainSavedValue<T>, T, std::optional<T>>;

class DataStore {
public:
    explicit DataStore(engine::KeyValueStore& store);
    virtual ~DataStore() = default;
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // The start-up sequence; run once per registration of the data store.
    void RunStartUp();
    // Recomputes the journey position: LEVEL (saved) and HIGHEST_MODE_UNLOCK.
    void SetUpInGameData();
    // A fresh copy of the level-mode progress read from the store, independent of GAME_DATA.
    DATA GetData();

    // Plain values go to the store's typed entries; any other type is saved as its JSON text.
    template <class T>
    void Save(const std::string& key, const T& value);
    // The stored value, or the type's default (no record) for a missing key. A record
    // whose text cannot be read is logged and answered as no record.
    template <class T>
    LoadResult<T> LoadDataByKey(const std::string& key);

    // A plain value as saved, or nothing when the key is missing or holds a value
    // that is not of this type (saved as another kind, or out of its range).
    template <class T>
    requires kPlainSavedValue<T> std::optional<T> ReadStored(const std::string& key);

    // Nothing in the game calls these; they leave the values in memory alone.
    void Delete(const std::string& key) { store_.DeleteKey(key); }
    void DeleteAll() { store_.DeleteAll(); }

    engine::KeyValueStore& Store() { return store_; }
    // The one step every coin change goes through: the balance stays within 0 and the largest
    // int, and a change that would leave that range is logged (naming `source`) and clamped.
    // Answers the new balance, saved at once.
    int ChangeCoins(long long change, const std::string& source);

    // The rows in registration order (every saved key start-up gives a default).
    const std::vector<SavedSlot*>& RegistrationOrder() const { return registration_; }
    const std::vector<SavedSlot*>& LoadingOrder() const { return loading_; }

    // The earlier layout's level-mode progress, consumed by the upgrade step.
    static constexpr const char* kOldProgressKey = "TOTAL_MODE_UNLOCK";

private:
    engine::KeyValueStore& store_;
    std::vector<SavedSlot*> registration_;
    std::vector<SavedSlot*> loading_;

    void UpgradeOldProgress();

public:
    // The saved keys. Property names follow their keys; IS_REWARD_FIRST has a key of its own.
    SavedProperty<int> NUM_ROTATE_USE;
    SavedProperty<int> NUM_SHUFFLE_USE;
    SavedProperty<int> WATCH_REWARD_COUNT;
    SavedProperty<IapItemCount> IAP_ITEM_COUNT;
    SavedProperty<bool> UNLOCK_DAILY;
    SavedProperty<bool> UNLOCK_CLASSIC;
    SavedProperty<int> COIN;
    SavedProperty<int> ROTATE_STOCK;
    SavedProperty<int> SUFFLE_STOCK;
    SavedProperty<int> CUR_MODE;
    SavedProperty<int> DAILY_GAME_PLAY_COUNT;
    SavedProperty<bool> IS_SOUND;
    SavedProperty<bool> IS_VIBRATE;
    SavedProperty<bool> IS_SHOW_TUTORIAL;
    SavedProperty<int> BEST_SCORE;  // before CUR_SCORE_CLASSIC, whose setter raises it
    SavedProperty<int> CUR_SCORE_CLASSIC;
    SavedProperty<int> LEVEL_CLASSIC;
    SavedProperty<int> EXP_CURRENT_CLASSIC;
    SavedProperty<bool> FIRST_OPEN;
    SavedProperty<int64_t> START_DATE;
    SavedProperty<int64_t> DATE_OPEN_APP;
    SavedProperty<DailyDataList> DAILY_DATA;
    SavedProperty<GemMonth> GEM_MONTH;
    SavedProperty<SaveBoardModel> SAVE_BOARD;
    SavedProperty<RandomOfferBundle> RANDOM_OFFER_BUNDLE;
    SavedProperty<TutoModeWatch> TUTO_MODE_WATCH;
    SavedProperty<DBCollection> DB_COLLECTION;
    SavedProperty<bool> IS_INTER_FIRST;
    SavedProperty<bool> IS_REWARD_FIRST;
    SavedProperty<bool> IS_OPEN_ADS_FIRST;
    SavedProperty<bool> IS_DAILY_OFFER;
    SavedProperty<bool> IS_NO_ADS;
    SavedProperty<bool> IS_DAILY_REWARD;
    SavedProperty<int> LEVEL;       // recomputed by SetUpInGameData, never read back
    SavedProperty<DATA> GAME_DATA;  // key "DATA"
    // The days the daily reward was offered on. Saves from before it lack the key: it is read when
    // present and otherwise starts empty, without a default being written.
    SavedProperty<DailyRewardDays> DAILY_REWARD_DAYS;

    // The mode the player stands in; memory only.
    int HIGHEST_MODE_UNLOCK = 0;
};

// ---- how records become text and back ----

namespace data_store_detail {

template <SavedRecord T>
std::string ToText(const T& record) {
    return RecordToJsonText(record);
}
inline std::string ToText(const SaveBoardModel& board) {
    return ToJsonText(board);
}

template <SavedRecord T>
std::optional<T> FromText(const std::string& text, const std::string& key) {
    try {
        return RecordFromJsonText<T>(text, key);
    } catch (const RecordFormatError& e) {
        engine::Log::Error("Saved record \"" + key + "\" cannot be read: " + e.what());
        return std::nullopt;
    }
}
std::optional<SaveBoardModel> SaveBoardFromText(const std::string& text, const std::string& key);
template <class T>
requires std::is_same_v<T, SaveBoardModel> std::optional<T> FromText(const std::string& text,
                                                                     const std::string& key) {
    return SaveBoardFromText(text, key);
}

// Saved progress from an older or damaged save may lack modes or levels.
inline void AfterLoad(DATA& data, const std::string& key) {
    if (data.FillMissing())
        engine::Log::Warning("Saved record \"" + key + "\" lacked level modes or levels; added them locked");
}
template <class T>
void AfterLoad(T&, const std::string&) {}

}  // namespace data_store_detail

template <class T>
void DataStore::Save(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, int>)
        store_.SetInt(key, value);
    else if constexpr (std::is_same_v<T, bool>)
        store_.SetBool(key, value);
    else if constexpr (std::is_same_v<T, std::string>)
        store_.SetString(key, value);
    else if constexpr (std::is_same_v<T, float>)
        store_.SetFloat(key, value);
    else if constexpr (std::is_same_v<T, int64_t>)
        store_.SetInt64(key, value);
    else
        store_.Put(key, engine::StoredValue{engine::ValueKind::Json, data_store_detail::ToText(value)});
}

template <class T>
LoadResult<T> DataStore::LoadDataByKey(const std::string& key) {
    if constexpr (std::is_same_v<T, int>)
        return store_.GetInt(key, 0);
    else if constexpr (std::is_same_v<T, bool>)
        return store_.GetBool(key, false);
    else if constexpr (std::is_same_v<T, std::string>)
        return store_.GetString(key, {});
    else if constexpr (std::is_same_v<T, float>)
        return store_.GetFloat(key, 0.f);
    else if constexpr (std::is_same_v<T, int64_t>)
        return store_.GetInt64(key, 0);
    else {
        auto stored = store_.Find(key);
        if (!stored) return std::nullopt;
        auto* text = std::get_if<std::string>(&stored->value);
        if (!text) {
            engine::Log::Error("Saved record \"" + key + "\" is not text");
            return std::nullopt;
        }
        std::optional<T> record = data_store_detail::FromText<T>(*text, key);
        if (record) data_store_detail::AfterLoad(*record, key);
        return record;
    }
}

template <class T>
requires kPlainSavedValue<T> std::optional<T> DataStore::ReadStored(const std::string& key) {
    std::optional<engine::StoredValue> stored = store_.Find(key);
    if (!stored) return std::nullopt;
    const int64_t* whole = std::get_if<int64_t>(&stored->value);
    if constexpr (std::is_same_v<T, int>) {
        if (whole && *whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max())
            return static_cast<int>(*whole);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (whole) return *whole != 0;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (whole) return *whole;
    } else if constexpr (std::is_same_v<T, float>) {
        if (const double* d = std::get_if<double>(&stored->value)) return static_cast<float>(*d);
        if (whole && stored->kind == engine::ValueKind::Int) return static_cast<float>(*whole);
    } else {
        if (const std::string* text = std::get_if<std::string>(&stored->value)) return *text;
    }
    return std::nullopt;
}

template <class T>
void SavedProperty<T>::Set(const T& value) {
    value_ = value;
    if (onSet_) onSet_(value_);
    owner_.Save(Key(), value_);
}

template <class T>
T SavedProperty<T>::Added(const T& delta, bool subtract) const {
    if constexpr (std::is_integral_v<T>) {
        T result{};
        const bool over = subtract ? __builtin_sub_overflow(value_, delta, &result)
                                   : __builtin_add_overflow(value_, delta, &result);
        if (!over) return result;
        // The sum lies past one end: the end it went past is the one the change points to.
        const bool up = subtract ? delta < 0 : delta > 0;
        const T kept = up ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        engine::Log::Warning("Saved key \"" + Key() + "\": " + std::to_string(value_) +
                             (subtract ? " - " : " + ") + std::to_string(delta) +
                             " leaves its range; kept at " + std::to_string(kept));
        return kept;
    } else {
        return static_cast<T>(subtract ? value_ - delta : value_ + delta);
    }
}

template <class T>
void SavedProperty<T>::Load() {
    if constexpr (kPlainSavedValue<T>) {
        std::optional<T> stored = owner_.template ReadStored<T>(Key());
        if (stored && (!valid_ || valid_(*stored))) {
            if (mend_) {
                if (std::optional<T> mended = mend_(*stored)) {
                    Set(*mended);
                    return;
                }
            }
            value_ = *stored;
            return;
        }
        // A value of the wrong kind or range (or one lost since registration) would
        // otherwise come back as 0 or false: no coins, sound off, a date in year 1.
        engine::Log::Error("Saved key \"" + Key() + "\" cannot be read; replaced by its default");
        SetDefault();
    } else {
        std::optional<T> record = owner_.template LoadDataByKey<T>(Key());
        if (record) {
            value_ = std::move(*record);
            return;
        }
        // Unreadable (already logged) or deleted since registration: the row's default, saved, so
        // the game goes on with a usable record.
        engine::Log::Error("Saved record \"" + Key() + "\" replaced by its default");
        SetDefault();
    }
}
