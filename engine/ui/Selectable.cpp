/*
 * Keeps a widget's look in step with its pressed and usable state, and keeps at most one toggle of
 * a group lit as toggles change. State changes set their flag first and then call RefreshState,
 * which alone writes the target graphic. Toggle changes pass through Apply; switching one on makes
 * the group call Apply(false) on the others that are lit. The group and its toggles refer to each
 * other, so joining, leaving and destruction must update both sides.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (targetGraphic.IsEmpty()) targetGraphic = GetComponent<Graphic>();
    // The remembered sprite is what RefreshState returns to after a swap. It stays empty when the
    // target is not an Image, and the swap then has no normal sprite to restore.
    if (auto* img = ComponentCast<Image>(targetGraphic.Get())) normalSprite_ = img->spriteName();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    RefreshState();
}

// The walk starts at the widget's own object. A group with ignoreParentGroups is still tested
// itself before it ends the walk, so a blocked group further up no longer counts.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (auto* g = t->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshState();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshState();
}

// Canvas groups are polled here, and the graphic is rewritten only when the answer differs from
// the one last shown.
void Selectable::LateUpdate() {
    if (IsInteractable() != shownUsable_) RefreshState();
}

void Selectable::RefreshState() {
    bool usable = IsInteractable();
    // Recorded before the early return, or a widget without a target would refresh on every
    // LateUpdate once its usability changed.
    shownUsable_ = usable;
    if (!targetGraphic) return;
    if (transition == Transition::ColorTint) {
        Color c = !usable ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
        targetGraphic->color = c * colors.colorMultiplier;
    } else if (transition == Transition::SpriteSwap) {
        auto* img = ComponentCast<Image>(targetGraphic.Get());
        if (!img) return;
        // Unusable wins over pressed, but an empty sprite name falls through to the next choice.
        const std::string& name = !usable && !disabledSprite.empty()   ? disabledSprite
                                  : pressed_ && !pressedSprite.empty() ? pressedSprite
                                                                       : normalSprite_;
        if (!name.empty() && img->spriteName() != name) img->SetSprite(name);
    }
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    Press();
}

void Button::Press() {
    onClick.Invoke();
}

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = g;
    if (g) {
        g->Register(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    Graphic* g = graphic.Get();
    if (!g) return;
    // A check mark on the toggle's own object is hidden by disabling it: deactivating
    // the object would switch the toggle itself off.
    if (&g->gameObject() == &gameObject())
        g->SetEnabled(isOn_);
    else
        g->gameObject().SetActive(isOn_);
}

// The new state is stored before anyone is told, so handlers already read it. The others in the
// group go off first, then this toggle raises its own event. Setting the same value again raises
// no event here.
void Toggle::Apply(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    // In a group that must keep one toggle on, the lit one cannot be switched off directly.
    if (g && isOn_ && !on && !g->allowSwitchOff) return;
    bool changed = isOn_ != on;
    isOn_ = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(*this, notify);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle& t) {
    Ref<Toggle> ref(t);
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}
void ToggleGroup::Unregister(Toggle& t) {
    std::erase(toggles_, Ref<Toggle>(t));
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // A copy: a value-changed handler may join or leave toggles while we walk.
    std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& ref : toggles) {
        Toggle* t = ref.Get();
        if (!t || t == &on || !t->isOn()) continue;
        Ref<ToggleGroup> saved = t->group_;
        t->group_.Reset();  // switching it off here must not be refused by the group rule
        t->Apply(false, notify);
        t->group_ = saved;
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

}  // namespace engine
