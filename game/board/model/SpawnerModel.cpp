/*
 * Turns the state of a game into plain decisions about the next tray of pieces and how a booster
 * is paid. DecideSpawn picks the kind of tray and the gem flags, and its result tells which
 * planner applies, PlanRestore for a saved tray or PlanPresets for level pieces. Both planners
 * look shapes up in the probability asset and pass them through Fill, which alone turns a slot
 * from hidden to shown. Randomness comes from the caller's RandomSource, so the order of draws is
 * part of the behaviour.
 */
#include "game/board/model/SpawnerModel.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {
// Log text built by appending: g++ 12 warns falsely (-Wrestrict) on chains of
// literal + std::string in optimised builds.
std::string Text(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}
}  // namespace

GemFlags RandomGemSlots(engine::RandomSource& random) {
    GemFlags flags{false, false, false};
    const int count = random.RangeInt(2, 4);
    int flagged = 0;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (flagged >= count) break;
        if (random.RangeInt(0, 2) == 1) {
            flags[slot] = true;
            ++flagged;
        }
    }
    // Tops up when the coins fell short, which keeps the drawn count. With count 2 and coin draws
    // 0, 0, 1 only slot 2 is flagged above, so this pass adds slot 0 and stops.
    for (int slot = 0; slot < kTraySlots && flagged < count; ++slot) {
        if (!flags[slot]) {
            flags[slot] = true;
            ++flagged;
        }
    }
    return flags;
}

LayerSwitch DrawLayerSwitch(engine::RandomSource& random) {
    switch (random.RangeInt(0, 3)) {
        case 2:
            return {false, true};
        case 1:
            return {true, false};
        default:
            return {false, false};
    }
}

const ScriptableShapeData* FindShapeByStaticId(const ScriptableShapeProb& prob, int staticShapeId) {
    if (prob.lstShapeProb.empty()) return nullptr;
    for (const ShapeProb& e : prob.lstShapeProb) {
        if (e.shapeData && e.shapeData->staticShapeId == staticShapeId) return e.shapeData;
    }
    engine::Log::Warning(Text({"Tray: no shape with static id ", std::to_string(staticShapeId),
                               "; the first shape of the list is used"}));
    // The first entry may itself have no shape data, so callers must still be ready for null, as
    // Fill is.
    return prob.lstShapeProb.front().shapeData;
}

const ScriptableShapeData* FindShapeByTypeAndGroup(const ScriptableShapeProb& prob, int shapeType,
                                                   int shapeGroupId) {
    if (prob.lstShapeProb.empty()) return nullptr;
    for (const ShapeProb& e : prob.lstShapeProb) {
        if (e.shapeData && static_cast<int>(e.shapeData->shapeType) == shapeType &&
            e.shapeData->shapeGroupId == shapeGroupId) {
            return e.shapeData;
        }
    }
    engine::Log::Warning(Text({"Tray: no shape of type ", std::to_string(shapeType), " group ",
                               std::to_string(shapeGroupId), "; the first shape of the list is used"}));
    return prob.lstShapeProb.front().shapeData;
}

namespace {
// A rotation index read from a save or a layout, checked against the asset.
int CheckedRotation(const ScriptableShapeData* asset, int shapeId) {
    const int count = asset ? static_cast<int>(asset->lstShapeData.size()) : 0;
    // With 4 rotations, 0 to 3 pass while -1 and 4 become 0. Fill has already turned away assets
    // without rotations, so index 0 exists.
    if (shapeId >= 0 && shapeId < count) return shapeId;
    engine::Log::Warning(Text({"Tray: rotation ", std::to_string(shapeId), " of shape ",
                               asset ? std::string_view(asset->name) : std::string_view("(none)"),
                               " does not exist; rotation 0 is used"}));
    return 0;
}

SlotFill Fill(const ScriptableShapeData* asset, int shapeId, bool isGem) {
    SlotFill fill;
    // The untouched SlotFill still has hide set, and both planners rely on that to leave the slot
    // empty.
    if (!asset || asset->lstShapeData.empty()) {
        engine::Log::Error("Tray: no shape to show; the slot stays empty");
        return fill;
    }
    fill.hide = false;
    fill.asset = asset;
    fill.shapeId = CheckedRotation(asset, shapeId);
    fill.isGem = isGem;
    fill.record = {asset->staticShapeId, fill.shapeId, isGem};
    return fill;
}
}  // namespace

RestorePlan PlanRestore(std::span<const ShapeSpawned> saved, const ScriptableShapeProb& prob) {
    RestorePlan plan;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        const ShapeSpawned record = slot < static_cast<int>(saved.size()) ? saved[slot] : ShapeSpawned{};
        if (IsEmptySlot(record)) continue;
        SlotFill fill = Fill(FindShapeByStaticId(prob, record.shapeStaticId), record.shapeId, record.isGem);
        // A slot that Fill left hidden is not counted, so remaining matches the pieces shown and
        // can drive the refill test below.
        if (fill.hide) continue;
        fill.loadGem = record.isGem;
        plan.slots[slot] = fill;
        ++plan.remaining;
    }
    // An all-empty saved tray would leave the player with nothing to place
    // and no refill (the board refills only after a placement).
    plan.refill = plan.remaining == 0;
    return plan;
}

std::array<SlotFill, kTraySlots> PlanPresets(std::vector<HardSpawnShape>& presets, const GemFlags& gems,
                                             const ScriptableShapeProb& prob) {
    std::array<SlotFill, kTraySlots> slots;
    for (int slot = 0; slot < kTraySlots && !presets.empty(); ++slot) {
        // Copied before the erase, which would invalidate a reference to the front element.
        const HardSpawnShape preset = presets.front();
        presets.erase(presets.begin());
        slots[slot] = Fill(FindShapeByTypeAndGroup(prob, preset.shapeType, preset.shapeGroupId),
                           preset.shapeId, gems[slot]);
    }
    return slots;
}

TrayRecords RecordsForTray(std::span<const ShapeResult> results, const GemFlags& gems) {
    TrayRecords records;
    for (int slot = 0; slot < kTraySlots && slot < static_cast<int>(results.size()); ++slot) {
        const ShapeResult& r = results[slot];
        if (!r.rawData) continue;
        records[slot] = {r.rawData->staticShapeId, r.shapeID, gems[slot]};
    }
    return records;
}

SpawnPlan DecideSpawn(const SpawnInputs& in, engine::RandomSource& random) {
    SpawnPlan plan;
    if (!in.outOfGem) {
        const bool classic = in.playMode == PlayMode::ClassicContinue || in.playMode == PlayMode::ClassicNew;
        // Drawn before the gem slots: swapping the two would give different trays for the same
        // random sequence. A drawn {false, false} still fills the optional, which differs from no
        // draw at all.
        if (in.isAutoSpawnField && in.willSpawnGem <= 0 && classic) plan.layers = DrawLayerSwitch(random);
        plan.gems = RandomGemSlots(random);
    }
    // The countdown falls on each call, even when gems are out. Passing 1 returns 0, and a call
    // given 0 is then the first that can draw the layers.
    plan.willSpawnGem = in.willSpawnGem - 1;
    if (in.isLoadFromClient) {
        const bool anyPiece = std::any_of(in.savedTray.begin(), in.savedTray.end(),
                                          [](const ShapeSpawned& s) { return !IsEmptySlot(s); });
        plan.kind = anyPiece ? SpawnKind::Restore : SpawnKind::RestoreRefill;
    } else if (in.presetCount > 2) {
        // More than two presets means a full tray of three; one or two left over fall through to a
        // new tray.
        plan.kind = SpawnKind::Preset;
    } else {
        plan.kind = SpawnKind::NewTray;
        plan.countsTray = true;
    }
    return plan;
}

void TrayWorkingList::Init(const ScriptableShapeProb& original, int probCount) {
    // Only a pointer to the asset is kept, so the asset must outlive this list for Refill to work.
    original_ = &original;
    probCount_ = probCount;
    const int available = static_cast<int>(original.lstShapeProb.size());
    if (available < probCount) {
        engine::Log::Warning(
            Text({"Tray: the probability list holds ", std::to_string(available), " shapes, ",
                  std::to_string(probCount), " expected; all of them are used"}));
    }
    // Clamping allows for a short asset and a negative request: 27 asked of 20 gives 20, and -1
    // gives 0.
    const int count = std::clamp(probCount, 0, available);
    lstUseIndex_.clear();
    lstShapeProb_.clear();
    for (int i = 0; i < count; ++i) {
        lstUseIndex_.push_back(i);
        lstShapeProb_.push_back(original.lstShapeProb[i]);
    }
}

void TrayWorkingList::Refill() {
    if (original_ && lstUseIndex_.size() <= 5) Init(*original_, probCount_);
}

BoosterButtonMode GetButtonModeByItemType(BoosterType type, const BoosterWallet& wallet) {
    int stock = 1, price = 0;
    if (type == BoosterType::Rotate) {
        stock = wallet.rotateStock;
        price = wallet.rotatePrice;
    } else if (type == BoosterType::Suffle) {
        stock = wallet.shuffleStock;
        price = wallet.shufflePrice;
    }
    if (stock > 0) return BoosterButtonMode::Stock;
    // Exactly enough is affordable: at a price of 100, 100 coins give Coin and 99 give RewardAds.
    return wallet.coin < price ? BoosterButtonMode::RewardAds : BoosterButtonMode::Coin;
}

BoosterButtonLook LookForBooster(int stock, int coin, int price) {
    BoosterButtonLook look;
    if (stock >= 1) {
        look.showStock = true;
        look.stockText = Text({"x", std::to_string(stock)});
    } else if (coin >= price) {
        look.priceText = std::to_string(price);
        // Only the affordable branch returns early, so priceText is filled exactly when adIcon is
        // false.
        return look;
    }
    look.adIcon = true;
    return look;
}

ShufflePayment DecideShufflePayment(const ShuffleInputs& in) {
    if (in.isGameOver || in.isLockFunc) return ShufflePayment::None;
    // The later lines build on this test: past it, having no stock implies having enough coins.
    if (in.coin < in.shufflePrice && in.shuffleStock <= 0) return ShufflePayment::RewardedAd;
    if (in.shuffleStock <= 0) return ShufflePayment::Coins;
    // Stock is above zero here, so a guided game short of coins can fall back on it.
    if (in.isTutorialGame) return in.coin >= in.shufflePrice ? ShufflePayment::Coins : ShufflePayment::Stock;
    return ShufflePayment::Stock;
}
