// The classic experience bar as plain rules: the marks of a level, which segment an experience
// value fills, which chest it opens and what that chest pays, and the saved chest record.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The experience ratio the remote configuration ships with.
inline constexpr float kDefaultExpRatio = 1.2f;
// A ratio below 1 would shrink the need level after level (every move a level-up and three
// chests); above this the need outgrows any game within a few levels.
inline constexpr float kMinExpRatio = 1.f;
inline constexpr float kMaxExpRatio = 3.f;
// The need is kept below this so that the marks stay finite and fit an int when cut.
inline constexpr float kMaxExpNeed = 1.0e9f;

// A remote ratio made safe: not finite or <= 0 reads the default, the rest is clamped to
// [kMinExpRatio, kMaxExpRatio]. `changed` tells the caller to log it.
float SaneExpRatio(float ratio, bool* changed = nullptr);

// Need, mark 30 and mark 70 of level `level`, in single precision as the bar compares them:
// need = ratio^level * base, mark 30 = need * 0.3, mark 70 = need - mark 30.
struct ExpMarks {
    float need = 0.f;
    float mark30 = 0.f;
    float mark70 = 0.f;
};
ExpMarks ClassicExpMarks(int level, float ratio, int base);

// A mark as the bar's label shows it: cut to an int, never overflowing.
int MarkLabel(float mark);

enum class Chest { None = 0, C30 = 30, C70 = 70, C100 = 100 };

// The chests opened in this level.
struct ChestFlags {
    bool open30 = false;
    bool open70 = false;
    bool open100 = false;
    bool IsOpen(Chest chest) const;
    uint8_t Mask() const;
    static ChestFlags FromMask(uint8_t mask);
    bool operator==(const ChestFlags&) const = default;
};

// What one update of the bar does: the segment filled (1, 2 or 3) and how far, the chest it
// opens, and whether the level is finished.
struct ExpUpdatePlan {
    int segment = 1;
    float fill = 0.f;
    Chest chest = Chest::None;
    bool levelUp = false;
    bool operator==(const ExpUpdatePlan&) const = default;
};
ExpUpdatePlan PlanExpUpdate(int exp, const ExpMarks& marks, const ChestFlags& opened);

// Opens `chest`: sets its flag and answers the experience it pays (30; 60 or 90; 120, 180 or
// 210), so that a whole level pays 210 whatever chests one update passes at once. A chest
// already open pays nothing.
int OpenChest(Chest chest, ChestFlags& flags);

// The chest state saved with the experience: the level it belongs to, the experience it was
// written with, the chests opened in that level and the reward still owed (its wait or its
// popup had not ended), 0 when none.
struct ClassicChestSave {
    int level = 1;
    int exp = 0;
    ChestFlags opened;
    int pendingReward = 0;
    bool operator==(const ClassicChestSave&) const = default;
};
std::string EncodeChestSave(const ClassicChestSave& save);
// nullopt for text that is not a record written by EncodeChestSave.
std::optional<ClassicChestSave> DecodeChestSave(std::string_view text);
