// The tray spawner's decisions as plain functions: how the next tray is
// filled (saved tray, preset pieces or new pieces), which slots carry gems,
// the working list the rules draw from, and how a shuffle is paid. The
// spawner component carries them out on the piece views.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/board/model/GenerationRules.h"
#include "game/foundation/model/ShapeData.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

inline constexpr int kTraySlots = 3;
using GemFlags = std::array<bool, kTraySlots>;

// One record per tray slot, saved with the board as it stands (the saved
// board's record is the same type).
using ShapeSpawned = SavedShapeSpawned;
// A static id of -1 marks an empty slot.
inline bool IsEmptySlot(const ShapeSpawned& s) {
    return s.shapeStaticId == -1;
}
using TrayRecords = std::array<ShapeSpawned, kTraySlots>;

// 2 or 3 slots flagged: a fair coin per slot in order while short, then the
// first unflagged slots.
GemFlags RandomGemSlots(engine::RandomSource& random);

struct LayerSwitch {
    bool is2Layer = false;
    bool is3Layer = false;
    bool operator==(const LayerSwitch&) const = default;
};
// a = 0..2: 0 neither, 1 two layers, 2 three layers.
LayerSwitch DrawLayerSwitch(engine::RandomSource& random);

// The asset lookups over the probability asset; entry 0 when nothing
// matches (logged), null only for an empty asset.
const ScriptableShapeData* FindShapeByStaticId(const ScriptableShapeProb& prob, int staticShapeId);
const ScriptableShapeData* FindShapeByTypeAndGroup(const ScriptableShapeProb& prob, int shapeType,
                                                   int shapeGroupId);

// One slot of a restored or preset tray.
struct SlotFill {
    bool hide = true;  // the slot stays empty
    const ScriptableShapeData* asset = nullptr;
    int shapeId = -1;
    bool isGem = false;
    bool loadGem = false;  // restore the saved board's gem record into this view
    ShapeSpawned record;
};

struct RestorePlan {
    std::array<SlotFill, kTraySlots> slots;
    int remaining = 0;    // the board's remaining-piece count
    bool refill = false;  // nothing to restore: spawn a new tray instead
};
// A saved tray: missing records count as empty; a tray with no piece at all
// is refilled. A saved rotation outside its shape's rotations restores
// rotation 0, and the record is rewritten to what is really shown.
RestorePlan PlanRestore(std::span<const ShapeSpawned> saved, const ScriptableShapeProb& prob);

// The first three preset pieces (removed from `presets`) with the gem flags.
// Only called while more than two presets are left.
std::array<SlotFill, kTraySlots> PlanPresets(std::vector<HardSpawnShape>& presets, const GemFlags& gems,
                                             const ScriptableShapeProb& prob);

// The records of a freshly spawned tray.
TrayRecords RecordsForTray(std::span<const ShapeResult> results, const GemFlags& gems);

enum class SpawnKind {
    Restore,        // fill from the saved tray (PlanRestore)
    RestoreRefill,  // restoring, but the saved tray was empty: a new tray
    Preset,         // the level's preset pieces (PlanPresets)
    NewTray,        // a new tray from the difficulty rules
};

struct SpawnInputs {
    PlayMode playMode = PlayMode::ClassicNew;
    bool outOfGem = false;
    bool isAutoSpawnField = false;
    int willSpawnGem = 0;
    bool isLoadFromClient = false;
    std::span<const ShapeSpawned> savedTray;
    int presetCount = 0;
};

struct SpawnPlan {
    SpawnKind kind = SpawnKind::NewTray;
    GemFlags gems{false, false, false};
    std::optional<LayerSwitch> layers;  // new layer switches for the level data
    int willSpawnGem = 0;               // the countdown after this tray
    // NewTray only: count the tray, recheck the rotate booster, refill the working list.
    bool countsTray = false;
};
// Random draws, in order: the layer switch (when due), then the gem slots.
SpawnPlan DecideSpawn(const SpawnInputs& in, engine::RandomSource& random);

// The working list the rules draw from: copies of the first probCount
// entries of the probability asset.
class TrayWorkingList {
public:
    static constexpr int kDefaultProbCount = 27;
    void Init(const ScriptableShapeProb& original, int probCount = kDefaultProbCount);
    // Rebuilds from the asset when 5 or fewer indices are in use.
    void Refill();
    const std::vector<ShapeProb>& LstShapeProb() const { return lstShapeProb_; }
    const std::vector<int>& LstUseIndex() const { return lstUseIndex_; }

private:
    const ScriptableShapeProb* original_ = nullptr;
    int probCount_ = kDefaultProbCount;
    std::vector<ShapeProb> lstShapeProb_;
    std::vector<int> lstUseIndex_;
};

enum class BoosterType { Rotate = 0, Suffle = 1 };
enum class BoosterButtonMode { Stock = 0, Coin = 1, RewardAds = 2 };

struct BoosterWallet {
    int coin = 0;
    int rotateStock = 0;
    int shuffleStock = 0;
    int rotatePrice = 100;
    int shufflePrice = 100;
};
BoosterButtonMode GetButtonModeByItemType(BoosterType type, const BoosterWallet& wallet);

// What a booster button shows: its stock ("x{0}") when there is one, else
// its price with a coin icon when affordable, else the watch-ad offer.
struct BoosterButtonLook {
    bool showStock = false;
    std::string stockText;  // "x{0}" when showStock
    bool adIcon = false;    // the price part shows the ad icon and the watch-ad text
    std::string priceText;  // "{0}" with the price when !adIcon
};
BoosterButtonLook LookForBooster(int stock, int coin, int price);

enum class ShufflePayment {
    None,        // ignored: game over or a rotation is running
    RewardedAd,  // open the reward popup; the ad's reward shuffles for free
    Coins,       // shuffle, then pay the price in coins
    Stock,       // shuffle, then spend one shuffle stock
};
struct ShuffleInputs {
    bool isGameOver = false;
    bool isLockFunc = false;
    bool isTutorialGame = false;
    int coin = 0;
    int shuffleStock = 0;
    int shufflePrice = 100;
};
// The guided first game pays in coins even with stock, but never with
// coins it does not have.
ShufflePayment DecideShufflePayment(const ShuffleInputs& in);
