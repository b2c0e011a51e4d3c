/*
 * Implements a drop-down list built from UI objects when it opens, and a text field fed by static
 * typing calls. The open list exists only between Show and Hide, and picking an item sets the
 * value and closes it. Typing, Backspace and Submit act on the one focused field, and do nothing
 * when there is none. Focus is tied to the event system's selection, so losing the selection ends
 * the edit.
 */
#include "engine/ui/InputWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace engine {

// ---- Dropdown ----

void Dropdown::SetValueWithoutNotify(int v) {
    if (options.empty()) {
        value_ = 0;
    } else {
        // With three options, 7 becomes 2 and -1 becomes 0.
        value_ = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    }
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    int before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so asking for an index past the end while the last option is chosen
    // notifies nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (captionText && value_ >= 0 && value_ < static_cast<int>(options.size()))
        captionText->text = options[value_];
}

void Dropdown::Show() {
    if (isExpanded() || options.empty()) return;
    auto& list = CreateUIObject("Dropdown List", &transform());
    list_ = list;
    auto* self = ComponentCast<RectTransform>(&transform());
    float w = self ? self->size().x : 300.f, h = self ? self->size().y : 80.f;
    RectOf(list)->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    RectOf(list)->SetPivot({0.5f, 1.f});
    RectOf(list)->SetSizeDelta({w, h * static_cast<float>(options.size())});
    // Its own canvas, sorted above everything: the open list must cover (and take the
    // taps of) whatever lies below it, and escape the mask of a scrolling parent.
    auto& listCanvas = list.AddComponent<Canvas>();
    listCanvas.overrideSorting = true;
    listCanvas.sortingOrder = 30000;
    list.AddComponent<Image>().color = Color::FromHex(0x2b3557);
    for (size_t i = 0; i < options.size(); ++i) {
        auto& item = CreateUIObject("Item " + std::to_string(i), &list.transform());
        RectOf(item)->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        RectOf(item)->SetSizeDelta({w, h});
        // Items hang from the top edge of the list by their centres: with h = 80, item 0 sits 40
        // below the edge and item 2 sits 200 below.
        RectOf(item)->SetAnchoredPosition({0.f, -h * (static_cast<float>(i) + 0.5f)});
        item.AddComponent<Image>().color =
            i == static_cast<size_t>(value_) ? Color::FromHex(0x3f4d7a) : Color::clear();
        auto& label = CreateUIObject("Label", &item.transform());
        RectOf(label)->StretchToParent();
        auto& t = label.AddComponent<Text>();
        t.text = options[i];
        t.fontSize = h * 0.5f;
        auto& b = item.AddComponent<Button>();
        int index = static_cast<int>(i);
        b.onClick.Subscribe([this, index] {
            // The value is set first because Hide destroys the list that this button belongs to.
            SetValue(index);
            Hide();
        });
    }
}

void Dropdown::Hide() {
    if (list_) Destroy(list_);
    list_.Reset();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

// ---- InputField ----

namespace {
Ref<InputField> g_focused;

// Byte length of the first `limit` UTF-8 characters of `s` (all of it when shorter).
size_t Utf8Prefix(const std::string& s, int limit) {
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Only the first byte of a character is counted. For an "é" (two bytes) followed by "a", a
        // limit of 1 returns 2, which keeps both bytes of the "é".
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continuation byte
        if (count == limit) return i;
        ++count;
    }
    return s.size();
}
}  // namespace

InputField* InputField::focused() {
    return g_focused.Get();
}

void InputField::SetText(const std::string& t) {
    text_ = t;
    // Cut on a character boundary: half a character would leave invalid UTF-8 behind.
    if (characterLimit > 0) text_.resize(Utf8Prefix(text_, characterLimit));
    if (textComponent) textComponent->text = text_;
    // Fires even when the text is unchanged, for example when typing at the limit. A handler that
    // always calls SetText on the same field would recurse without end.
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled()) return;
    // The previous field ends its edit, with its onEndEdit, before this one takes the focus. The
    // OnDeselect it may get from the selection change below then finds it unfocused and does
    // nothing.
    if (InputField* f = focused(); f && f != this) f->DeactivateInputField();
    g_focused = this;
    // Selected too, so that a press anywhere else ends the edit.
    EventSystem::current().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (focused() != this) return;
    // Cleared before the event, so a handler that disables the field or submits again does not
    // cause a second onEndEdit.
    g_focused.Reset();
    onEndEdit.Invoke(text_);
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::TypeText(const std::string& utf8) {
    if (InputField* f = focused()) f->SetText(f->text_ + utf8);
}

void InputField::Backspace() {
    InputField* f = focused();
    if (!f || f->text_.empty()) return;
    std::string t = f->text_;
    // Drop a whole UTF-8 character.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    // For "n" followed by a two-byte "é", i has stepped back from 2 to 1, so both bytes go and "n"
    // remains.
    t.erase(i);
    f->SetText(t);
}

void InputField::Submit() {
    if (InputField* f = focused()) f->DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDestroy() {
    // Drops the focus without sending onEndEdit, unlike DeactivateInputField.
    if (focused() == this) g_focused.Reset();
}

}  // namespace engine
