// Dropdown (a caption and a list of options that opens on click) and
// InputField (a line of text typed while it has focus; end-edit fires when
// Enter is pressed or focus leaves: another field, a press elsewhere, or the
// field being disabled).
#pragma once
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    bool isExpanded() const { return list_.IsAlive(); }
    void Show();
    void Hide();
    void OnPointerClick(PointerEventData& e) override;

private:
    int value_ = 0;
    Ref<GameObject> list_;
};

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    Ref<Text> textComponent;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    bool isFocused() const { return focused() == this; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input for the focused field, fed by the app host.
    static InputField* focused();
    static void TypeText(const std::string& utf8);
    static void Backspace();
    static void Submit();

    void OnPointerClick(PointerEventData& e) override;
    // Pressing anywhere else, or hiding the field, ends the edit.
    void OnDeselect() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string text_;
};

}  // namespace engine
