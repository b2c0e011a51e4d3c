/*
 * Fills the tray with pieces and keeps lstShapeSpawned as the record of what each slot holds.
 * SpawnShapeWithCondition gathers the inputs, lets DecideSpawn choose between restoring,
 * refilling, presets and a new tray, and carries out the plan. ReSpawnByGem settles how a shuffle
 * is paid for and then builds a tray through the same SpawnNewTray. After either change the board
 * is asked whether the game is lost. Awake must run before the first spawn, as it sizes the
 * records.
 */
#include "game/board/SpawnerController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "game/board/BoardController.h"
#include "game/board/DifficultyController.h"
#include "game/board/EffectStockUse.h"
#include "game/board/IDataCondition.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/SpawnUI.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/Tracking.h"
#include "game/services/model/TrackingEvents.h"

void SpawnerController::Inject(engine::DiContainer& container) {
    boardController = container.TryResolve<BoardController>();
    rotateController = container.TryResolve<RotateController>();
    // From here on a reference that is already set is kept and the container only fills the gaps;
    // the two controllers above are always taken from the container.
    if (!effectStockUse) effectStockUse = container.TryResolve<EffectStockUse>();
    if (!popUpController) popUpController = container.TryResolveRef<IPopUpOpener>();
    if (!soundController) soundController = container.TryResolve<SoundController>();
    if (!difficultyController) difficultyController = container.TryResolve<DifficultyController>();
}

// An own table wins over the library's. Awake, restores and presets all read it through here, so
// they work from the same shapes.
const ScriptableShapeProb& SpawnerController::ShapeProbOriginal() const {
    return shapeProbOriginal ? *shapeProbOriginal : ShapeLibrary::Shipped().TrayProbability();
}

void SpawnerController::Awake() {
    // A view's id is its place in lstShape, so lstShape[1] gets id 1.
    for (size_t i = 0; i < lstShape.size(); ++i)
        if (lstShape[i]) lstShape[i]->SetId(static_cast<int>(i));
    // Sized once to the fixed number of slots. The spawning code writes records by slot index and
    // relies on this size.
    lstShapeSpawned.assign(static_cast<size_t>(kTraySlots), ShapeSpawned{});
    workingList_.Init(ShapeProbOriginal(), probCount);
    if (!difficultyController) {
        // A scene without its own difficulty object gets one here: a tray cannot be made without.
        DifficultyController* own = gameObject().GetComponent<DifficultyController>();
        if (!own) own = &gameObject().AddComponent<DifficultyController>();
        difficultyController = own;
    }
    if (difficultyController) {
        // The links back are set only where they are empty, so a difficulty object wired in the
        // scene keeps its own.
        if (!difficultyController->boardController) difficultyController->boardController = boardController;
        if (!difficultyController->spawnerController) difficultyController->spawnerController = this;
    }
}

// Works in three steps: collect SpawnInputs, get a SpawnPlan, then act on its kind. The Preset
// case saves and checks for a loss itself and returns; the other kinds share the two calls at the
// end.
void SpawnerController::SpawnShapeWithCondition() {
    IDataCondition* conditions = IDataCondition::Current();
    SpawnInputs in;
    in.playMode = GameState::playMode;
    if (conditions) {
        // Reset on each spawn, before the inputs are read, so the count starts over with every
        // tray.
        conditions->ResetBlackShapeCount();
        in.outOfGem = conditions->OutOfGem();
        in.isAutoSpawnField = conditions->IsAutoSpawnField();
        in.willSpawnGem = conditions->WillSpawnGem();
        in.isLoadFromClient = conditions->IsLoadFromClient();
    } else {
        // Without level conditions no gems are handed out.
        in.outOfGem = true;
    }
    // Null unless the conditions hold a level. The saved board and the presets are read only
    // through this pointer, never from conditions without a level.
    IDataCondition* level = conditions && conditions->HoldsLevel() ? conditions : nullptr;
    const SaveBoardModel* saved = nullptr;
    if (in.isLoadFromClient) {
        // A source that is set wins even when it returns null; the level's own board is then not
        // tried.
        if (savedBoardSource)
            saved = savedBoardSource();
        else if (level)
            saved = &level->SaveBoard();
        // The span only points into the saved board. That board must stay unchanged until the
        // restore below is finished, which is why the data is saved only at the end.
        if (saved) in.savedTray = std::span<const ShapeSpawned>(saved->lstShapeSpawned);
    }
    std::vector<HardSpawnShape>* presets = nullptr;
    if (hardSpawnSource)
        presets = hardSpawnSource();
    else if (level)
        presets = &level->BoardData().lstHardSpawn;
    // The decision sees only the number of presets; the list itself is used when the plan is
    // carried out.
    in.presetCount = presets ? static_cast<int>(presets->size()) : 0;

    const SpawnPlan plan = DecideSpawn(in, engine::Random::Source());
    if (conditions) {
        // Layer switches are optional in the plan. When it has none, the current ones stay as they
        // are.
        if (plan.layers) conditions->SetLayerSwitches(plan.layers->is2Layer, plan.layers->is3Layer);
        conditions->SetWillSpawnGem(plan.willSpawnGem);
    }

    switch (plan.kind) {
        case SpawnKind::Restore: {
            // Each slot gets either an order to hide or a full description of its piece, so a tray
            // saved half used comes back half used.
            const RestorePlan restore = PlanRestore(in.savedTray, ShapeProbOriginal());
            for (int slot = 0; slot < kTraySlots; ++slot) {
                const SlotFill& fill = restore.slots[static_cast<size_t>(slot)];
                if (fill.hide) {
                    HideShapeByIndex(slot);
                    continue;
                }
                FillSlot(slot, fill);
                if (fill.loadGem && saved && slot < static_cast<int>(lstShape.size()) &&
                    lstShape[static_cast<size_t>(slot)]) {
                    // Gems are loaded after FillSlot, because that call gives the view its shape
                    // and gem state anew; loading them earlier would put them on the previous
                    // piece.
                    lstShape[static_cast<size_t>(slot)]->LoadGem(saved->GemsOfSlot(slot));
                    lstShape[static_cast<size_t>(slot)]->SpawnAnimation();
                }
                // FillSlot has already written a record; this replaces it with the one from the
                // plan.
                lstShapeSpawned[static_cast<size_t>(slot)] = fill.record;
            }
            // Takes the plan's own count rather than a full tray, since slots hidden above hold no
            // piece to place.
            if (boardController) boardController->SetShapeRemain(restore.remaining);
            if (conditions) conditions->ResetNoLoadFromClient();
            break;
        }
        // Builds new pieces but, unlike NewTray, does not raise blockCount, recheck the rotation
        // or refill the working list.
        case SpawnKind::RestoreRefill:
            SpawnNewTray(plan.gems);
            if (conditions) conditions->ResetNoLoadFromClient();
            break;
        case SpawnKind::Preset: {
            // presets is dereferenced here, so this kind may be chosen only when presetCount is
            // above 0.
            const auto fills = PlanPresets(*presets, plan.gems, ShapeProbOriginal());
            for (int slot = 0; slot < kTraySlots; ++slot) {
                const SlotFill& fill = fills[static_cast<size_t>(slot)];
                if (fill.hide) {
                    HideShapeByIndex(slot);
                    continue;
                }
                FillSlot(slot, fill);
                lstShapeSpawned[static_cast<size_t>(slot)] = fill.record;
            }
            if (boardController) boardController->SetShapeRemain(GameConst::trayShapeCount);
            if (conditions) conditions->SaveDataToPref();
            CheckLoseAfterTrayChange();
            return;
        }
        case SpawnKind::NewTray:
            // Counted before the pieces are generated, so anything reading blockCount during
            // generation sees the new tray's number.
            GameState::blockCount += 1;
            SpawnNewTray(plan.gems);
            if (rotateController) rotateController->RecheckRotate();
            workingList_.Refill();
            break;
    }
    if (conditions) conditions->SaveDataToPref();
    CheckLoseAfterTrayChange();
}

void SpawnerController::FillSlot(int slot, const SlotFill& fill) {
    SpawnByIndex(slot, fill.asset, fill.shapeId, fill.isGem);
}

// Resets the views' images first, so marks from the old pieces do not carry over, then generates,
// records and shows one piece per slot. Without a difficulty controller the results stay empty and
// each slot ends up hidden.
void SpawnerController::SpawnNewTray(const GemFlags& gems) {
    for (auto& view : lstShape)
        if (view && view->GetShapeUI()) view->GetShapeUI()->ChangeAllImgToNormal();
    std::vector<ShapeResult> results;
    if (difficultyController) results = difficultyController->GenerateShapeByDifficulty();
    const TrayRecords records = RecordsForTray(results, gems);
    for (int slot = 0; slot < kTraySlots; ++slot) {
        // With two results, slots 0 and 1 are filled and slot 2 is hidden with both record ids at
        // -1.
        if (slot >= static_cast<int>(results.size()) || !results[static_cast<size_t>(slot)].rawData ||
            !results[static_cast<size_t>(slot)].shapeData) {
            // Only an empty shape list gets here; the slot stays empty rather than showing nothing.
            engine::Log::Error("SpawnerController: no piece for tray slot " + std::to_string(slot));
            HideShapeByIndex(slot);
            continue;
        }
        const ShapeResult& result = results[static_cast<size_t>(slot)];
        if (slot < static_cast<int>(lstShape.size()) && lstShape[static_cast<size_t>(slot)]) {
            ShapeSpawnByData& view = *lstShape[static_cast<size_t>(slot)];
            view.SetDataShape(result.shapeData, result.rawData);
            view.ActiveSpawnGem(gems[static_cast<size_t>(slot)]);
            view.SpawnAnimation();
        }
        // Written even when the slot has no view, so the record follows the generated tray and not
        // the scene.
        lstShapeSpawned[static_cast<size_t>(slot)] = records[static_cast<size_t>(slot)];
    }
    if (boardController) boardController->SetShapeRemain(GameConst::trayShapeCount);
}

void SpawnerController::SpawnByIndex(int slot, const ScriptableShapeData* asset, int shapeId, bool gem) {
    // The empty list has to be refused here: the clamp below would get an upper bound of -1, under
    // its lower bound of 0, which is undefined.
    if (slot < 0 || slot >= static_cast<int>(lstShape.size()) || !lstShape[static_cast<size_t>(slot)] ||
        !asset || asset->lstShapeData.empty()) {
        engine::Log::Error("SpawnerController: SpawnByIndex(" + std::to_string(slot) +
                           ") without a view or a shape");
        return;
    }
    ShapeSpawnByData& view = *lstShape[static_cast<size_t>(slot)];
    // An index outside the list is pulled to its nearest end. With four entries, 6 becomes 3 and
    // -1 becomes 0.
    const int index = std::clamp(shapeId, 0, static_cast<int>(asset->lstShapeData.size()) - 1);
    view.SetDataShape(&asset->lstShapeData[static_cast<size_t>(index)], asset);
    view.ActiveSpawnGem(gem);
    view.SpawnAnimation();
    // Stores the clamped index, so the record names the shape really shown and not the one asked
    // for.
    if (slot < static_cast<int>(lstShapeSpawned.size()))
        lstShapeSpawned[static_cast<size_t>(slot)] = ShapeSpawned{asset->staticShapeId, index, gem};
}

// Hides the view and marks the slot empty with -1 in both ids. The record's gem flag is left
// alone, so test the ids to tell an empty slot.
void SpawnerController::HideShapeByIndex(int slot) {
    if (slot < 0 || slot >= static_cast<int>(lstShape.size())) return;
    if (lstShape[static_cast<size_t>(slot)]) lstShape[static_cast<size_t>(slot)]->HideShape();
    if (slot < static_cast<int>(lstShapeSpawned.size())) {
        lstShapeSpawned[static_cast<size_t>(slot)].shapeStaticId = -1;
        lstShapeSpawned[static_cast<size_t>(slot)].shapeId = -1;
    }
}

// Starts a shuffle by stock, coins or a rewarded ad. The first two shuffle at once; with the ad
// the tray changes only in the reward callback, possibly long after this method has returned.
void SpawnerController::ReSpawnByGem() {
    DBController* db = DBController::Instance().Get();
    ShuffleInputs in;
    in.isGameOver = boardController && boardController->IsGameOver();
    in.isLockFunc = rotateController && rotateController->IsLockFunc;
    in.isTutorialGame = GameConst::isTutorialGame;
    // Without a database both coins and stock count as 0.
    in.coin = db ? db->COIN.Get() : 0;
    in.shuffleStock = db ? db->SUFFLE_STOCK.Get() : 0;
    in.shufflePrice = GameConst::shufflePrice;
    const ShufflePayment payment = DecideShufflePayment(in);
    // A refused shuffle leaves before the click sound and the use counter, so it has no effect at
    // all.
    if (payment == ShufflePayment::None) return;

    if (soundController) soundController->PlaySound(SoundId::Click, false);
    if (db) {
        // Counts accepted requests: in the ad case it rises before the ad is shown.
        db->NUM_SHUFFLE_USE += 1;
        if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackUseShuffle(db->NUM_SHUFFLE_USE);
    }
    IDataCondition* conditions = IDataCondition::Current();

    if (payment == ShufflePayment::RewardedAd) {
        // The reward may come after this controller is gone, so the callback tests a reference,
        // and it looks the conditions up again instead of keeping the pointer from now.
        engine::Ref<SpawnerController> self(this);
        auto onReward = [self] {
            if (!self) return;
            if (self->popUpController) self->popUpController->HideRewardPopUp();
            if (IDataCondition* c = IDataCondition::Current()) c->ResetWillSpawn();
            self->Shuffle();
        };
        auto showAd = [onReward] {
            if (Kel::Ad::ApplovinMaxController* ads = Kel::Ad::ApplovinMaxController::Instance().Get())
                ads->ShowRewardedAd(onReward, {}, {}, "shuffle");
            else
                engine::Log::Warning("SpawnerController: no ads controller; the shuffle ad cannot be shown");
        };
        if (rewardWatchAdsButton) {
            // Cleared first, since otherwise each request would add a subscription and one click
            // would ask for several ads. This also drops any other listener on the button.
            rewardWatchAdsButton->onClick.Clear();
            rewardWatchAdsButton->onClick.Subscribe(showAd);
        }
        if (popUpController) popUpController->ShowRewardPopUp(1);
        // Without a watch-ads button the popup cannot offer the ad, so it is shown at once.
        if (!rewardWatchAdsButton) showAd();
    } else {
        // Done before the shuffle, in the same order as in the reward callback.
        if (conditions) conditions->ResetWillSpawn();
        Shuffle();
        if (payment == ShufflePayment::Coins) {
            // The payload is the change, not the new balance: a price of 100 is sent as -100.
            // Coins are not subtracted here directly.
            EventHub::PushEvent(EventId::CoinChange, -GameConst::shufflePrice);
        } else {
            if (db) db->SUFFLE_STOCK -= 1;
            if (effectStockUse) effectStockUse->ShowStockShuffleUse();
        }
        // Redrawn after the payment, so that a lowered stock shows on the button. Spent coins can
        // change the rotate button as well, hence both calls.
        if (spawnUI) {
            spawnUI->SetReSpawnOutOfMoney();
            spawnUI->SetRotOutOfMoney();
        }
        AnalyticsEventSender::TrackResourceEvent(AnalyticsEventSender::ResourceFlow::Sink, "COIN",
                                                 static_cast<float>(GameConst::shufflePrice), "ItemSpawn",
                                                 TrackingEvents::PlayModeName(GameState::playMode));
    }
    if (rotateController) rotateController->RecheckRotate();
    if (conditions) conditions->SaveDataToPref();
}

// Replaces all pieces, also in slots already used, and hands out no gems. Shared by paid shuffles
// and the ad reward.
void SpawnerController::Shuffle() {
    GameState::shuffleCount += 1;
    std::vector<bool> used;
    // Read before SpawnNewTray, which gives the views new pieces; the loop after it needs to know
    // which ones were in use before. One entry is added per view, even a null one, so the indexes
    // match lstShape.
    for (auto& view : lstShape) used.push_back(view && view->IsUse());
    SpawnNewTray(GemFlags{false, false, false});
    for (size_t i = 0; i < lstShape.size(); ++i)
        if (used[i] && lstShape[i]) lstShape[i]->RemoveRotateFuncAfterShuffle();
    if (rotateController) rotateController->RecheckRotate();
    workingList_.Refill();
    CheckLoseAfterTrayChange();
}

void SpawnerController::CheckLoseAfterTrayChange() {
    // A finished game is not judged again, and the guided game cannot be lost through a tray
    // change.
    if (GameConst::isTutorialGame || !boardController || boardController->IsGameOver()) return;
    boardController->CheckLose();
}

void SpawnerController::ReCheckCanPlaceShape() {
    for (auto& view : lstShape) {
        // A view scaled to zero shows no piece, so its status is left alone. Without a board the
        // visible pieces count as placeable.
        if (!view || view->transform().localScale().x == 0.f) continue;
        view->ChangeShapeStatus(boardController ? boardController->IsCanPlace(view->GetShapeData()) : true);
    }
}

engine::Routine SpawnerController::RotateShapeByIndex(int slot) {
    if (slot < 0 || slot >= static_cast<int>(lstShape.size()) || !lstShape[static_cast<size_t>(slot)])
        co_return;
    // A copy held across the waits. The view can be destroyed while it turns, so it is tested
    // again before its status is reset.
    engine::Ref<ShapeSpawnByData> view = lstShape[static_cast<size_t>(slot)];
    co_await view->RotateShape();
    if (view) co_await view->ResetStatus();
    // Released only after the turn and the reset, even if the view vanished on the way;
    // ReSpawnByGem passes this flag to its payment decision.
    if (rotateController) rotateController->IsLockFunc = false;
}

// Turns the pieces back together rather than one by one. The resets start only when the last turn
// has ended, and the lock is released after the last reset.
engine::Routine SpawnerController::AutoRotateBackShape() {
    std::vector<engine::Routine> turns;
    for (auto& view : lstShape)
        if (view) turns.push_back(view->AutoRotateBack());
    // Named waits, not temporaries (see engine/core/Routine.h).
    engine::WhenAll turned(std::move(turns));
    co_await turned;
    std::vector<engine::Routine> resets;
    for (auto& view : lstShape)
        if (view) resets.push_back(view->ResetStatus());
    engine::WhenAll reset(std::move(resets));
    co_await reset;
    if (rotateController) rotateController->IsLockFunc = false;
}
