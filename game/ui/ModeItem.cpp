/*
 * Draws one level mode from the saved progress and lets the player choose it. InitMode compares
 * the item's id with the highest open mode and the chosen one, then sets the closed or open look,
 * the highlight and the bar. The bar is either filled at once or animated after a delay by two
 * chains of tweens, one for the marker and one for the fills. A click stores the mode and pushes
 * an event that each listening item answers by reading the store again.
 */
#include "game/ui/ModeItem.h"

#include "engine/core/Injection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIObject.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/ui/ScreenController.h"

using engine::Ref;
using engine::Tween;

void ModeItem::Inject(engine::DiContainer& container) {
    soundController_ = container.TryResolveRef<SoundController>();
    screenController_ = container.TryResolveRef<ScreenController>();
}

void ModeItem::Awake() {
    Ref<ModeItem> self(this);
    changeToken_ = EventHub::AddListener(EventId::ChangeStateModeUI, [self](const std::any&) {
        if (self) self->ChangeStateMode();
    });
    listening_ = true;
}

void ModeItem::OnDestroy() {
    KillBar();
    // The flag keeps a token that Awake never obtained from being handed to the hub.
    if (listening_) EventHub::RemoveListener(EventId::ChangeStateModeUI, changeToken_);
    listening_ = false;
}

void ModeItem::InitSpriteMode(const std::string& sprite) {
    if (btnMode) {
        if (auto* image = dynamic_cast<engine::Image*>(btnMode->targetGraphic.Get()))
            image->SetSprite(sprite);
    }
}

// Returns null for an index outside the list as well as for an empty slot, so callers need only
// one check.
engine::Image* ModeItem::Segment(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= lstFill.size()) return nullptr;
    return lstFill[static_cast<size_t>(index)].Get();
}

// Measures the segments along the marker's path: the height of 0, the width of 1 and the height of
// 2. A missing segment counts as zero length.
mode_rules::BarGeometry ModeItem::Geometry() const {
    auto size = [&](int i) {
        engine::Image* seg = Segment(i);
        engine::RectTransform* rect = seg ? engine::RectOf(seg->gameObject()) : nullptr;
        return rect ? rect->size() : engine::Vector2{0.f, 0.f};
    };
    return {size(0).y, size(1).x, size(2).y};
}

void ModeItem::SetHighlights(bool on) {
    if (gobjHighLightSelect) gobjHighLightSelect->SetActive(on);
    if (gobjHighLightMode) gobjHighLightMode->SetActive(on);
}

void ModeItem::InitMode(const std::vector<std::string>& names, engine::Color lockColour) {
    // An id with no entry in the list leaves the label as it was.
    if (txtModeName && idMode >= 0 && static_cast<size_t>(idMode) < names.size())
        txtModeName->SetText(names[static_cast<size_t>(idMode)]);
    const DBController* db = DBController::Instance().Get();
    const int highest = db ? db->HIGHEST_MODE_UNLOCK : 0;
    const int cur = db ? db->CUR_MODE.Get() : 0;
    const mode_rules::ModeItemState state = mode_rules::StateOf(idMode, highest, cur);
    auto selectImage = [&]() -> engine::Image* {
        return btnSelectMode ? dynamic_cast<engine::Image*>(btnSelectMode->targetGraphic.Get()) : nullptr;
    };
    if (state == mode_rules::ModeItemState::Closed) {
        // Emptying the bar also cancels a delayed start, so an item laid out as closed cannot
        // begin to fill a moment later.
        ProgressModeLock();
        if (gobjModeLock) gobjModeLock->SetActive(true);
        if (engine::Image* img = selectImage()) img->SetSprite(sprLockMode);
        if (btnMode) btnMode->SetInteractable(false);
        if (btnSelectMode) btnSelectMode->SetInteractable(false);
        SetHighlights(false);
        if (imgBlockMode) imgBlockMode->SetColor(lockColour);
    } else {
        if (gobjModeLock) gobjModeLock->SetActive(false);
        if (engine::Image* img = selectImage()) img->SetSprite(sprUnlockMode);
        if (btnMode) btnMode->SetInteractable(true);
        if (btnSelectMode) btnSelectMode->SetInteractable(true);
        if (imgBlockMode) imgBlockMode->SetColor(engine::Color::white());
        SetHighlights(state == mode_rules::ModeItemState::Highlighted);
        if (mode_rules::BarFor(idMode, highest) == mode_rules::BarShow::Animated) {
            // A second layout within the delay replaces the first wait, so only one run begins.
            pendingProgress_.Cancel();
            Ref<ModeItem> self(this);
            pendingProgress_ = Invoke(
                [self] {
                    // The level is read when the delay ends, not when it is set up, so the bar
                    // uses the value stored by then, or 1 without a store.
                    const DBController* store = DBController::Instance().Get();
                    if (self) self->ProgressMode(store ? store->LEVEL.Get() : 1);
                },
                kProgressDelay, true);
        } else {
            ProgressModeFullLevel();
        }
    }
    // Ids count from 0, so the last mode is the one whose id plus one equals the count: id 7 when
    // there are eight.
    if (gobjLockEnd) gobjLockEnd->SetActive(idMode + 1 == GameConst::modeCount);
}

// Stops all three sources of movement: the delayed start, the marker's tween and the tween on each
// segment. Anything that sets the bar directly calls this first, or a running tween would
// overwrite the new values.
void ModeItem::KillBar() {
    pendingProgress_.Cancel();
    if (btnDotMode) Tween::KillTarget(Ref<engine::Transform>(&btnDotMode->transform()));
    for (const Ref<engine::Image>& seg : lstFill) {
        if (seg) Tween::KillTarget(seg);
    }
}

void ModeItem::ProgressModeFullLevel() {
    KillBar();
    for (const Ref<engine::Image>& seg : lstFill) {
        if (seg) seg->SetFillAmount(1.f);
    }
}

void ModeItem::ProgressModeLock() {
    KillBar();
    for (const Ref<engine::Image>& seg : lstFill) {
        if (seg) seg->SetFillAmount(0.f);
    }
    if (!btnDotMode) return;
    // The marker's position is local to a segment, so it is hung on its starting segment before
    // the position is set.
    const mode_rules::BarPoint start = mode_rules::MarkerStart(Geometry());
    if (engine::Image* seg = Segment(start.segment))
        btnDotMode->transform().SetParent(&seg->transform(), false);
    btnDotMode->transform().SetLocalPosition({start.x, start.y, 0.f});
}

void ModeItem::ProgressMode(int level) {
    // Every run starts from the empty bar, so its absolute waypoints are the whole story.
    ProgressModeLock();
    if (btnDotMode) btnDotMode->gameObject().SetActive(true);
    const mode_rules::ProgressPlan plan = mode_rules::PlanProgress(level, Geometry());
    // The two chains run side by side and advance independently. Each receives its own copy of the
    // plan, because their callbacks outlive this call.
    RunMarkerLeg(0, plan);
    RunFillLeg(0, plan);
}

// Plays one leg of the marker's walk and starts the next from the completion callback. Running
// past the last leg ends the chain, so an empty plan does nothing.
void ModeItem::RunMarkerLeg(size_t index, mode_rules::ProgressPlan plan) {
    if (!btnDotMode || index >= plan.marker.size()) return;
    const mode_rules::MarkerLeg leg = plan.marker[index];
    engine::Transform& dot = btnDotMode->transform();
    // A leg may start on another segment than the last one ended on. The marker changes parent
    // before its local position is set, since the same numbers mean a different place under each
    // segment.
    if (engine::Image* seg = Segment(leg.from.segment)) {
        if (dot.parent() != &seg->transform()) dot.SetParent(&seg->transform(), false);
    }
    dot.SetLocalPosition({leg.from.x, leg.from.y, 0.f});
    Ref<engine::Transform> dotRef(&dot);
    Ref<ModeItem> self(this);
    // Segment 1 runs sideways, the other two upwards.
    Tween move = leg.to.segment == 1 ? Tween::MoveLocalX(dotRef, leg.to.x, leg.seconds)
                                     : Tween::MoveLocalY(dotRef, leg.to.y, leg.seconds);
    move.SetEase(engine::Ease::Linear).OnComplete([self, index, plan] {
        if (self) self->RunMarkerLeg(index + 1, plan);
    });
}

void ModeItem::RunFillLeg(size_t index, mode_rules::ProgressPlan plan) {
    // Ends the chain after the last leg, in the same way as the marker's.
    if (index >= plan.fills.size()) return;
    const mode_rules::FillLeg leg = plan.fills[index];
    engine::Image* seg = Segment(leg.segment);
    if (!seg) return;
    Ref<engine::Image> segRef(seg);
    Ref<ModeItem> self(this);
    // The tween drives a bare number, so the segment is named as its target; without that KillBar
    // could not find it. It starts from the present fill, which ProgressModeLock has just set to 0
    // for the first leg.
    Tween fill = Tween::Value(seg->fillAmount, leg.to, leg.seconds, [segRef](float v) {
                     if (segRef) segRef->SetFillAmount(v);
                 }).SetTarget(segRef);
    if (!leg.defaultEase) fill.SetEase(engine::Ease::Linear);
    fill.OnComplete([self, index, plan] {
        if (self) self->RunFillLeg(index + 1, plan);
    });
}

// Leaves items above the highest open mode untouched, as InitMode has already turned their
// highlights off. With highest 3 and chosen mode 2, item 2 lights up, items 0, 1 and 3 go dark,
// and 4 upwards keep their look.
void ModeItem::ChangeStateMode() {
    const DBController* db = DBController::Instance().Get();
    const int highest = db ? db->HIGHEST_MODE_UNLOCK : 0;
    const int cur = db ? db->CUR_MODE.Get() : 0;
    if (idMode == cur) {
        SetHighlights(true);
    } else if (idMode <= highest) {
        SetHighlights(false);
    }
}

void ModeItem::OnSelectModeClick() {
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
    // Stored before the event is pushed, because the listeners take the chosen mode from the store
    // and not from the event.
    if (DBController* db = DBController::Instance().Get()) db->CUR_MODE = idMode;
    EventHub::PushEvent(EventId::ChangeStateModeUI);
    if (screenController_) screenController_->LoadLevelScreen();
}
