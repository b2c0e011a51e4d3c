// Selectable widgets: Button (click event), Toggle and ToggleGroup. A
// selectable reacts only while interactable, and while every CanvasGroup above
// it is interactable. Its target graphic shows the state by colour tint or by
// swapping sprites.
#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromHex(0xF5F5F5);
    Color pressedColor = Color::FromHex(0xC8C8C8);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1.f;
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    Transition transition = Transition::ColorTint;
    // Held weakly: a target destroyed before the widget simply stops showing the state.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // Sprite names for the sprite-swap transition (empty keeps the normal sprite).
    std::string pressedSprite;
    std::string disabledSprite;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override { RefreshState(); }
    void OnDisable() override;
    // Follows a canvas group above switching interactable on or off.
    void LateUpdate() override;

protected:
    void RefreshState();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool shownUsable_ = true;  // the state the target graphic shows
    std::string normalSprite_;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    // Presses the button from code (also what a click does).
    void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown while on: its object is activated and deactivated with the state.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData& eventData) override;
    ToggleGroup* group() const { return group_.Get(); }
    // Joins a group (nullptr leaves it); joining while on switches the others off.
    void SetGroup(ToggleGroup* g);
    void OnEnable() override;
    ~Toggle() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    void ShowGraphic();
    Ref<ToggleGroup> group_;
    bool isOn_ = true;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;
    // Switches every other toggle of the group off, notifying them when `notify` is set.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    bool AnyTogglesOn() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
