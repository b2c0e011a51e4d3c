// The progress records the data store keeps as JSON text: level-mode progress,
// the daily calendar, gems per month, journey collections, offer bundles, mode
// tutorials seen and purchase counts. Members are written in declaration order,
// and reading keeps the default of every member the text lacks.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

// Tick box values of a level: unlocked (reached) or locked.
inline constexpr const char* kTickUnlocked = "isPushOnTick";
inline constexpr const char* kTickLocked = "isNoPushOnTick";

// The eight level modes, in saved order.
enum class GameModeName { EASY = 0, NORMAL, ADVANCED, MASTER, EXPERT, NIGHTMARE, EXTREME, GOD };

// Each record lists its members once, in declaration order, through Fields();
// the JSON writer and reader below walk that list.
struct LevelInfo {
    int level = 0;
    std::string tickBox = kTickLocked;

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("level", s.level);
        f("tickBox", s.tickBox);
    }
    bool operator==(const LevelInfo&) const = default;
};

struct GAME_MODE_DATA {
    std::vector<LevelInfo> lstLevelInfos;
    bool isShoot = false;

    // No level still locked (a mode without levels counts as done).
    bool IsAllLevelsDone() const;
    // The first level is unlocked, so the mode is open. A mode without levels is not open.
    bool IsFirstLevelDone() const;
    // level - 1 of the first locked level in list order; the number of levels per mode when none is locked.
    int GetFirstOpenLevelIndex() const;

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("lstLevelInfos", s.lstLevelInfos);
        f("isShoot", s.isShoot);
    }
    bool operator==(const GAME_MODE_DATA&) const = default;
};

struct DATA {
    std::vector<GAME_MODE_DATA> lstGameModeDatas;

    // The mode the player stands in: walks on while a mode is all done and the next one is open.
    int GetCurrentModeIndex() const;

    // Eight modes of 100 locked levels, level 1 of EASY unlocked.
    static DATA Default();
    // Adds the modes and levels a saved record lacks (locked), so that every mode and level
    // number the game uses exists. True when something was added.
    bool FillMissing();

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("lstGameModeDatas", s.lstGameModeDatas);
    }
    bool operator==(const DATA&) const = default;
};

struct DailyData {
    int Month = 0;
    int Year = 0;
    bool IsFinished = false;
    int DailyMap = 0;
    int totalWin = 0;

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("Month", s.Month);
        f("Year", s.Year);
        f("IsFinished", s.IsFinished);
        f("DailyMap", s.DailyMap);
        f("totalWin", s.totalWin);
    }
    bool operator==(const DailyData&) const = default;
};

struct DailyDataList {
    std::vector<DailyData> lstDailyDatas;
    int LastGenerateMap = 0;

    // One entry of month 1, year 1.
    static DailyDataList Default();

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("lstDailyDatas", s.lstDailyDatas);
        f("LastGenerateMap", s.LastGenerateMap);
    }
    bool operator==(const DailyDataList&) const = default;
};

struct GemMonth {
    std::vector<int> lstGemMonth;

    // Twelve zeros, January to December.
    static GemMonth Default();

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("lstGemMonth", s.lstGemMonth);
    }
    bool operator==(const GemMonth&) const = default;
};

struct CollectionModel {
    int id = 0;
    bool isUnlock = false;
    int level = 0;

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("id", s.id);
        f("isUnlock", s.isUnlock);
        f("level", s.level);
    }
    bool operator==(const CollectionModel&) const = default;
};

struct DBCollection {
    std::vector<CollectionModel> data;

    // One locked collection per journey collection, ids in order, level 1.
    static DBCollection Default();

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("data", s.data);
    }
    bool operator==(const DBCollection&) const = default;
};

struct RandomOfferBundle {
    std::vector<int> lstOfferBundleAvailable;

    // Bundles 0, 1, 2 and 3.
    static RandomOfferBundle Default();

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("lstOfferBundleAvailable", s.lstOfferBundleAvailable);
    }
    bool operator==(const RandomOfferBundle&) const = default;
};

struct TutoModeWatch {
    bool isTutoClassic = false;
    bool isTutoPoint = false;
    bool isSpawnGem = false;
    bool isCollectGem = false;
    bool isHiddenGem = false;
    bool isComQuest = false;
    bool isWoodSpawn = false;
    bool isCollectingGem = false;

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("isTutoClassic", s.isTutoClassic);
        f("isTutoPoint", s.isTutoPoint);
        f("isSpawnGem", s.isSpawnGem);
        f("isCollectGem", s.isCollectGem);
        f("isHiddenGem", s.isHiddenGem);
        f("isComQuest", s.isComQuest);
        f("isWoodSpawn", s.isWoodSpawn);
        f("isCollectingGem", s.isCollectingGem);
    }
    bool operator==(const TutoModeWatch&) const = default;
};

// Purchases counted per store product (the data store's IapItemTrack / IapItemCount).
struct IapItemTrack {
    std::string itemNam;
    int currentCount = 0;
    int limitTrack = 0;

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("itemNam", s.itemNam);
        f("currentCount", s.currentCount);
        f("limitTrack", s.limitTrack);
    }
    bool operator==(const IapItemTrack&) const = default;
};

struct IapItemCount {
    std::vector<IapItemTrack> lstIapItemTracks;

    // The ten products, each with its limit and a count of 0.
    static IapItemCount Default();

    template <class Self, class F>
    static void Fields(Self& s, F&& f) {
        f("lstIapItemTracks", s.lstIapItemTracks);
    }
    bool operator==(const IapItemCount&) const = default;
};

// Thrown by the readers when a member holds the wrong kind of value; `what` names the member.
struct RecordFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace saved_records_detail {

template <class T>
concept Record = requires(T& t) {
    T::Fields(t, [](const char*, auto&) {});
};

inline engine::OrderedJson Write(int v) {
    return v;
}
inline engine::OrderedJson Write(bool v) {
    return v;
}
inline engine::OrderedJson Write(const std::string& v) {
    return v;
}

template <Record T>
engine::OrderedJson Write(const T& record);

template <class T>
engine::OrderedJson Write(const std::vector<T>& list) {
    engine::OrderedJson a = engine::OrderedJson::array();
    for (const auto& v : list) a.push_back(Write(v));
    return a;
}

template <Record T>
engine::OrderedJson Write(const T& record) {
    engine::OrderedJson j = engine::OrderedJson::object();
    T::Fields(record, [&](const char* name, const auto& member) { j[name] = Write(member); });
    return j;
}

void Read(const engine::Json& j, int& out, const std::string& where);
void Read(const engine::Json& j, bool& out, const std::string& where);
void Read(const engine::Json& j, std::string& out, const std::string& where);

template <Record T>
void Read(const engine::Json& j, T& out, const std::string& where);

template <class T>
void Read(const engine::Json& j, std::vector<T>& out, const std::string& where) {
    if (!j.is_array()) throw RecordFormatError(where + " is not a list");
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T item{};
        Read(j[i], item, where + "[" + std::to_string(i) + "]");
        out.push_back(std::move(item));
    }
}

template <Record T>
void Read(const engine::Json& j, T& out, const std::string& where) {
    if (!j.is_object()) throw RecordFormatError(where + " is not an object");
    T::Fields(out, [&](const char* name, auto& member) {
        auto it = j.find(name);
        // A member the text lacks keeps its default; a null one too.
        if (it != j.end() && !it->is_null()) Read(*it, member, where + "." + name);
    });
}

}  // namespace saved_records_detail

template <class T>
concept SavedRecord = saved_records_detail::Record<T>;

template <SavedRecord T>
engine::OrderedJson RecordToJson(const T& record) {
    return saved_records_detail::Write(record);
}

namespace saved_records_detail {

// Appends compact JSON text straight to a string: the progress record is
// stored on every win, and building a JSON tree first costs most of that.
void AppendText(std::string& out, int v);
void AppendText(std::string& out, bool v);
void AppendText(std::string& out, const std::string& v);

template <Record T>
void AppendText(std::string& out, const T& record);

template <class T>
void AppendText(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        AppendText(out, list[i]);
    }
    out += ']';
}

template <Record T>
void AppendText(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    T::Fields(record, [&](const char* name, const auto& member) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
        AppendText(out, member);
    });
    out += '}';
}

}  // namespace saved_records_detail

// Compact JSON text, members in declaration order (the same text RecordToJson(record).dump() gives).
template <SavedRecord T>
std::string RecordToJsonText(const T& record) {
    std::string out;
    saved_records_detail::AppendText(out, record);
    return out;
}

// Throws RecordFormatError for a member of the wrong kind.
template <SavedRecord T>
T RecordFromJson(const engine::Json& j, std::string_view name = "record") {
    T out{};
    saved_records_detail::Read(j, out, std::string(name));
    return out;
}

// Throws RecordFormatError for text that is not JSON as well.
template <SavedRecord T>
T RecordFromJsonText(const std::string& text, std::string_view name = "record") {
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw RecordFormatError(std::string(name) + " is not valid JSON");
    return RecordFromJson<T>(j, name);
}
