#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (auto* img = dynamic_cast<Image*>(targetGraphic)) normalSprite_ = img->spriteName();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    RefreshState();
}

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

void Selectable::RefreshState() {
    if (!targetGraphic || !targetGraphic->IsAlive()) return;
    bool usable = IsInteractable();
    if (transition == Transition::ColorTint) {
        Color c = !usable ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
        targetGraphic->color = c * colors.colorMultiplier;
    } else if (transition == Transition::SpriteSwap) {
        auto* img = dynamic_cast<Image*>(targetGraphic);
        if (!img) return;
        const std::string& name = !usable && !disabledSprite.empty() ? disabledSprite
                                  : pressed_ && !pressedSprite.empty() ? pressedSprite
                                                                       : normalSprite_;
        if (!name.empty() && img->spriteName() != name) img->SetSprite(name);
    }
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    Press();
}

void Button::Press() { onClick.Invoke(); }

Toggle::~Toggle() {
    if (group) group->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group) group->Unregister(*this);
    group = g;
    if (group) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::Apply(bool on, bool notify) {
    // In a group that must keep one toggle on, the lit one cannot be switched off directly.
    if (group && isOn_ && !on && !group->allowSwitchOff) return;
    bool changed = isOn_ != on;
    isOn_ = on;
    if (graphic) graphic->gameObject().SetActive(on);
    if (on && group) group->NotifyToggleOn(*this);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}
void ToggleGroup::Unregister(Toggle& t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &t), toggles_.end()); }

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (Toggle* t : toggles_)
        if (t != &on && t->isOn()) {
            ToggleGroup* saved = t->group;
            t->group = nullptr;  // switching it off here must not be refused by the group rule
            t->SetIsOn(false);
            t->group = saved;
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

}  // namespace engine
