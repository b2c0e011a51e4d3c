/*
 * Supplies the starting values of the saved records, answers progress questions about modes and
 * levels, and holds the strict value readers and text writers for JSON fields. Progress is worked
 * out from the level ticks on each call. Readers either store a value that fits or throw
 * RecordFormatError with the field's place in the message, leaving the target untouched.
 */
#include "game/foundation/model/SavedRecords.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/foundation/model/GameConst.h"

// Done means that no level is locked, so any other tick counts and an empty list answers true.
bool GAME_MODE_DATA::IsAllLevelsDone() const {
    for (const LevelInfo& l : lstLevelInfos)
        if (l.tickBox == kTickLocked) return false;
    return true;
}

bool GAME_MODE_DATA::IsFirstLevelDone() const {
    return !lstLevelInfos.empty() && lstLevelInfos.front().tickBox != kTickLocked;
}

// Uses the locked record's own level number, not its place in the list: with levels 1 to 4 ticked
// and 5 locked the answer is 4. If none is locked it is levelCount, one past the last index.
int GAME_MODE_DATA::GetFirstOpenLevelIndex() const {
    for (const LevelInfo& l : lstLevelInfos)
        if (l.tickBox == kTickLocked) return l.level - 1;
    return GameConst::levelCount;
}

// Moves on only while a mode is finished and the next has its first level ticked; with mode 0
// finished and mode 1 still locked, the answer stays 0. An empty list also gives 0, so fill the
// list before indexing with the result.
int DATA::GetCurrentModeIndex() const {
    int index = 0;
    while (index + 1 < static_cast<int>(lstGameModeDatas.size()) &&
           lstGameModeDatas[index].IsAllLevelsDone() && lstGameModeDatas[index + 1].IsFirstLevelDone())
        ++index;
    return index;
}

DATA DATA::Default() {
    DATA d;
    // Must come before the next line, which indexes the first mode and its first level.
    d.FillMissing();
    d.lstGameModeDatas[0].lstLevelInfos[0].tickBox = kTickUnlocked;
    return d;
}

// Only appends, so existing progress is kept, and lists longer than the counts are not cut. True
// means that something was added.
bool DATA::FillMissing() {
    bool added = false;
    if (static_cast<int>(lstGameModeDatas.size()) < GameConst::modeCount) {
        lstGameModeDatas.resize(GameConst::modeCount);
        added = true;
    }
    for (GAME_MODE_DATA& mode : lstGameModeDatas) {
        // Numbering continues from the list's length: with three records present, the first one
        // added is level 4.
        for (int n = static_cast<int>(mode.lstLevelInfos.size()) + 1; n <= GameConst::levelCount; ++n) {
            mode.lstLevelInfos.push_back(LevelInfo{n, kTickLocked});
            added = true;
        }
    }
    return added;
}

DailyDataList DailyDataList::Default() {
    DailyDataList d;
    d.lstDailyDatas.push_back(DailyData{1, 1, false, 0, 0});
    return d;
}

GemMonth GemMonth::Default() {
    // The round brackets matter: they make twelve zeros, where braces would make a vector of the
    // two values 12 and 0.
    return GemMonth{std::vector<int>(12, 0)};
}

DBCollection DBCollection::Default() {
    DBCollection c;
    for (int id = 0; id < GameConst::journeyCollectionCount; ++id)
        c.data.push_back(CollectionModel{id, false, 1});
    return c;
}

RandomOfferBundle RandomOfferBundle::Default() {
    return RandomOfferBundle{{0, 1, 2, 3}};
}

IapItemCount IapItemCount::Default() {
    IapItemCount c;
    for (const char* id :
         {"daily_bundle_1", "daily_bundle_2", "daily_bundle_3", "daily_bundle_4", "coin_pack_1500",
          "coin_pack_3200", "coin_pack_7000", "coin_pack_15000", "coin_pack_35000"})
        c.lstIapItemTracks.push_back(IapItemTrack{id, 0, 3});
    c.lstIapItemTracks.push_back(IapItemTrack{"is_no_ads", 0, 5});
    return c;
}

namespace saved_records_detail {

void Read(const engine::Json& j, int& out, const std::string& where) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        // An unsigned value too big for int64_t turns negative in the conversion above:
        // 18446744073709551615 becomes -1 and would pass the signed range test, so it is compared
        // unsigned first.
        if (j.is_number_unsigned() &&
            j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            throw RecordFormatError(where + " is out of range");
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw RecordFormatError(where + " is out of range");
        out = static_cast<int>(v);
        return;
    }
    // Some writers put whole numbers as 3.0.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Takes 3.0 but not 3.5. NaN fails the equality and infinity fails the range, so the cast
        // below sees only values an int can hold.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return;
        }
    }
    throw RecordFormatError(where + " is not a whole number");
}

void Read(const engine::Json& j, bool& out, const std::string& where) {
    if (!j.is_boolean()) throw RecordFormatError(where + " is not true or false");
    out = j.get<bool>();
}

void Read(const engine::Json& j, std::string& out, const std::string& where) {
    if (!j.is_string()) throw RecordFormatError(where + " is not a string");
    out = j.get<std::string>();
}

void AppendText(std::string& out, int v) {
    out += std::to_string(v);
}

// A bare string literal passed as the value would pick this overload, since a pointer converts to
// bool before it converts to std::string. Pass a std::string.
void AppendText(std::string& out, bool v) {
    out += v ? "true" : "false";
}

// Escapes as the JSON library's dump() does, so both writers give the same bytes.
void AppendText(std::string& out, const std::string& v) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Reading as unsigned keeps bytes from 0x80 up from looking negative and falling under the
    // 0x20 test, so UTF-8 text is copied unchanged.
    for (unsigned char c : v) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    // The high half of the byte gives the first digit and the low half the second:
                    // 0x1f is written as 1 then f.
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace saved_records_detail
