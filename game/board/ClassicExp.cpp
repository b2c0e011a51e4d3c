/*
 * Runs the classic experience bar: three segments, a moving dot, three chests and the level they
 * belong to. InitUI restores the saved chest record and starts the first UpdateExp; each update
 * redraws the bar, opens a chest through RunChest, which pays through PayReward, and may end in
 * LevelUp. The opened flags and the owed reward live in a PlayerPrefs record, while experience and
 * level live in DBController, so the order of writes between the two decides what a restart can
 * recover.
 */
#include "game/board/ClassicExp.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "game/board/IPopUpOpener.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"

namespace {

void SetLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void ClassicExp::Inject(engine::DiContainer& container) {
    if (!popUpController) popUpController = container.TryResolveRef<IPopUpOpener>();
}

// Never below 1, even with no database or a stored level of 0.
int ClassicExp::Level() const {
    if (DBController* db = DBController::Instance().Get()) return std::max(1, db->LEVEL_CLASSIC.Get());
    return 1;
}

// Recomputes the marks for the current level, so it must run after the level or opened_ changes.
// Opened chests keep their blank labels, and an out-of-range ratio is logged once per object, not
// at every update.
void ClassicExp::RefreshMarks() {
    bool changed = false;
    const float remote = Kel::Analytic::GameAnalyticController::RemoteOrDefaults().ExpRatio();
    const float ratio = SaneExpRatio(remote, &changed);
    if (changed && !ratioLogged_) {
        engine::Log::Warning("ClassicExp: exp_ratio " + std::to_string(remote) + " is out of range; using " +
                             std::to_string(ratio));
        ratioLogged_ = true;
    }
    marks_ = ClassicExpMarks(Level(), ratio, GameConst::classicBaseExp);
    if (!opened_.open30) SetLabel(_txt30Threshold, std::to_string(MarkLabel(marks_.mark30)));
    if (!opened_.open70) SetLabel(_txt70Threshold, std::to_string(MarkLabel(marks_.mark70)));
    SetLabel(_txt100Threshold, std::to_string(MarkLabel(marks_.need)));
}

void ClassicExp::InitUI() {
    DBController* db = DBController::Instance().Get();
    const std::string text = engine::PlayerPrefs::GetString(kChestSaveKey);
    std::optional<ClassicChestSave> save = DecodeChestSave(text);
    if (!text.empty() && !save)
        engine::Log::Warning("ClassicExp: the saved chest record \"" + text +
                             "\" is damaged; it is left out");
    // Example: the record says level 5 and the database 4, so the experience goes to 0 and the
    // level to 5.
    if (save && db && save->level > db->LEVEL_CLASSIC.Get()) {
        // The game was killed inside a level-up: the record was written first, finish it.
        db->EXP_CURRENT_CLASSIC = 0;
        db->LEVEL_CLASSIC = save->level;
    }
    opened_ = {};
    restoredFromSave_ = false;
    // The record belongs to this level while the experience has not gone back below it.
    const int storedExp = db ? db->EXP_CURRENT_CLASSIC.Get() : 0;
    // Example: a record saved at 120 experience is accepted with 150 stored and refused with 90;
    // refused, all chests start closed.
    if (save && save->level == Level() && storedExp >= save->exp) {
        opened_ = save->opened;
        restoredFromSave_ = true;
    }
    // The debt is taken over even when the opened flags were refused, because it is owed whatever
    // the level.
    pending_ = save ? save->pendingReward : 0;
    SetLabel(_txtLevel, std::to_string(Level()));
    // A later chest being open implies the earlier ones are shown open too.
    ShowChest(Chest::C30, opened_.open30 || opened_.open70 || opened_.open100);
    ShowChest(Chest::C70, opened_.open70 || opened_.open100);
    ShowChest(Chest::C100, opened_.open100);
    if (opened_.open30 || opened_.open70) SetLabel(_txt30Threshold, "");
    if (opened_.open70) SetLabel(_txt70Threshold, "");

    // A reward the last run was still paying (its wait or its popup) is paid now.
    if (pending_ > 0) StartRoutine(PayReward(pending_, 0.f), "ClassicExp.PayReward");
    StartRoutine(UpdateExp(storedExp), "ClassicExp.UpdateExp");
}

// Segments before the current one are full and those after it empty; only the current one is
// animated. For segment 2 with fill 0.4, the first jumps to 1, the third to 0 and the second
// glides to 0.4. Old tweens are killed on all three, or they would overwrite these values.
void ClassicExp::MoveBar(int segment, float fill) {
    engine::Image* segments[3] = {_imgLineExp1.Get(), _imgLineExp2.Get(), _imgLineExp3.Get()};
    for (int i = 0; i < 3; ++i) {
        engine::Image* image = segments[i];
        if (!image) continue;
        engine::Tween::KillTarget(image);
        if (i + 1 < segment) image->SetFillAmount(1.f);
        if (i + 1 > segment) image->SetFillAmount(0.f);
        if (i + 1 == segment) engine::UITween::Fill(*image, fill, 1.f);
    }
}

engine::Routine ClassicExp::UpdateExp(int exp) {
    // Only the update that draws the stored progress is the first: one the board starts while
    // it still runs pays its chests.
    const bool first = _isFirstUpdate;
    _isFirstUpdate = false;
    RefreshMarks();
    exp_ = exp;
    // Copied before the waits, because marks_ may be recomputed by another update or a level-up
    // while this one is suspended.
    const float levelUpNeed = marks_.need;
    const ExpUpdatePlan plan = PlanExpUpdate(exp, marks_, opened_);
    MoveBar(plan.segment, plan.fill);
    engine::Image* segment = plan.segment == 1
                                 ? _imgLineExp1.Get()
                                 : (plan.segment == 2 ? _imgLineExp2.Get() : _imgLineExp3.Get());
    if (engine::RectTransform* dot = _rctDot.Get()) {
        engine::Tween::KillTarget(dot);
        if (segment) dot->SetParent(&segment->transform(), true);
        // The dot's target is measured along its segment: width 200 with fill 0.25 puts it at x =
        // 50.
        const float width = segment ? segment->rectTransform().rect().width : 0.f;
        engine::Tween move =
            engine::UITween::AnchorPos(*dot, {width * plan.fill, dot->anchoredPosition().y}, 0.8f);
        co_await move;
    }
    if (plan.segment == 1) engine::Log::Info("========== Fill 30 = " + std::to_string(plan.fill));
    // This ends once the popup has been asked for, not when it closes, so the level-up below can
    // run with the reward still owed.
    if (plan.chest != Chest::None) co_await RunChest(plan.chest, first);
    if (plan.segment == 3) {
        auto wait = engine::WaitForSeconds(1.f);
        co_await wait;
        // Reaching the mark exactly is enough. Experience above it is not carried over: LevelUp
        // restarts from 0.
        if (levelUpNeed <= static_cast<float>(exp)) LevelUp();
    }
}

void ClassicExp::ShowChest(Chest chest, bool open) {
    engine::Animator* animator = nullptr;
    engine::Image* image = nullptr;
    switch (chest) {
        case Chest::C30:
            animator = _animator30.Get(), image = _imgTreasure30.Get();
            break;
        case Chest::C70:
            animator = _animator70.Get(), image = _imgTreasure70.Get();
            break;
        case Chest::C100:
            animator = _animator100.Get(), image = _imgTreasure100.Get();
            break;
        case Chest::None:
            return;
    }
    if (animator) {
        animator->SetBool("IsOpen", open);
        animator->SetBool("IsClose", !open);
    }
    if (image) image->SetSprite(open ? _sprOpen : _sprClose);
}

// Tries the opening on a copy of the flags; a reward of 0 leaves opened_ and the chests untouched.
// Otherwise the chests up to this one are shown open and the record is saved before any payout
// wait begins.
engine::Routine ClassicExp::RunChest(Chest chest, bool firstUpdate) {
    ChestFlags flags = opened_;
    const int reward = OpenChest(chest, flags);
    if (reward == 0) co_return;
    opened_ = flags;
    ShowChest(Chest::C30, true);
    if (chest != Chest::C30) ShowChest(Chest::C70, true);
    if (chest == Chest::C100) ShowChest(Chest::C100, true);
    if (chest != Chest::C100) {
        SetLabel(_txt30Threshold, "");
        if (chest == Chest::C70) SetLabel(_txt70Threshold, "");
    }
    // Re-opening after a load pays nothing, unless the save shows this chest was never paid
    // (the game was killed between the gain and the chest).
    if (firstUpdate && !restoredFromSave_) {
        // Passes the current debt on, so that recording the flags does not erase a reward left
        // from the last run.
        SaveChests(pending_);
        co_return;
    }
    if (chest == Chest::C100) {
        SetLabel(_txt30Threshold, "");
        SetLabel(_txt70Threshold, "");
    }
    // Owed from now on: the save carries the reward until its popup closes.
    pending_ = reward;
    SaveChests(pending_);
    co_await PayReward(reward, 1.f);
}

// With no popup controller it returns before raising the showing flag, so the board does not wait
// for a popup that cannot open; a debt already saved stays in the record, and the next InitUI
// tries it again.
engine::Routine ClassicExp::PayReward(int reward, float wait) {
    if (!popUpController) {
        engine::Log::Error("ClassicExp: no popup controller to pay a chest of " + std::to_string(reward));
        co_return;
    }
    // Raised before the delay, so the board's wait covers the pause as well as the popup.
    _isPopUPRewardShowing = true;
    if (wait > 0.f) {
        auto delay = engine::WaitForSeconds(wait);
        co_await delay;
    }
    GameState::classicRewardExp = reward;
    // Tested again because the reference may have emptied during the delay.
    if (popUpController) popUpController->ShowClassicRewardPopUp();
}

// The board calls this with false when the reward popup closes, which settles the debt. RewardPaid
// settles it too; whichever comes first clears pending_, and the other then writes nothing.
void ClassicExp::SetIsPopUPRewardShowing(bool showing) {
    _isPopUPRewardShowing = showing;
    if (!showing && pending_ > 0) {
        pending_ = 0;
        SaveChests(0);
    }
}

void ClassicExp::RewardPaid() {
    if (pending_ <= 0) return;
    pending_ = 0;
    SaveChests(0);
}

// Stores the flags with the level and experience they were reached at, which InitUI compares
// before accepting them.
void ClassicExp::SaveChests(int pending) {
    ClassicChestSave save;
    save.level = Level();
    save.exp = exp_;
    save.opened = opened_;
    save.pendingReward = std::clamp(pending, 0, 210);
    engine::PlayerPrefs::SetString(kChestSaveKey, EncodeChestSave(save));
}

void ClassicExp::LevelUp() {
    DBController* db = DBController::Instance().Get();
    const int next = Level() + 1;
    // The record goes first: a kill inside the level-up finishes it at the next start.
    opened_ = {};
    exp_ = 0;
    ClassicChestSave save;
    save.level = next;
    // The reward of the chest just opened may still be unpaid, so the debt moves into the new
    // level's record.
    save.pendingReward = pending_;
    engine::PlayerPrefs::SetString(kChestSaveKey, EncodeChestSave(save));
    if (db) {
        db->EXP_CURRENT_CLASSIC = 0;
        db->LEVEL_CLASSIC = next;
    }
    restoredFromSave_ = false;
    SetLabel(_txtLevel, std::to_string(next));
    for (engine::Image* image : {_imgLineExp1.Get(), _imgLineExp2.Get(), _imgLineExp3.Get()}) {
        if (!image) continue;
        // A fill still running would raise the bar again after the reset.
        engine::Tween::KillTarget(image);
        image->SetFillAmount(0.f);
    }
    if (engine::RectTransform* dot = _rctDot.Get()) {
        engine::Tween::KillTarget(dot);
        if (_imgLineExp1) dot->SetParent(&_imgLineExp1->transform(), true);
        dot->SetAnchoredPosition({0.f, dot->anchoredPosition().y});
    }
    ShowChest(Chest::C30, false);
    ShowChest(Chest::C70, false);
    ShowChest(Chest::C100, false);
    // Comes after the new level is stored and opened_ is cleared, so the marks are the new level's
    // and all three labels are written again.
    RefreshMarks();
    engine::Log::Info("=========== LEVEL UP !!!!!!!!!!");
}

// Changes only the pictures; the opened flags, the animators and the saved record stay as they
// are.
void ClassicExp::ResetUIPopUp() {
    for (engine::Image* image : {_imgTreasure30.Get(), _imgTreasure70.Get(), _imgTreasure100.Get()})
        if (image) image->SetSprite(_sprClose);
}
