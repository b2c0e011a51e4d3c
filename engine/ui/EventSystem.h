// The UI event system: turns pointer input (mouse or fingers) into press,
// begin-drag, drag, release, end-drag and click events sent to the top-most
// raycast target under the pointer, bubbling up to the first object that
// handles the event. On release, the release event comes before end-drag.
// Each pointer is followed on its own; in single-pointer mode only the first
// one down is. Input is queued and processed at the start of the next frame.
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, y up
    Vector2 pressPosition;  // where the press began
    Vector2 delta;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    // Valid while a handler runs; the event system refreshes them before every event.
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    GameObject* pointerCurrentRaycast = nullptr;
    // Wheel events only: notches turned, y positive away from the user.
    Vector2 scrollDelta;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Told when the event system's selection moves away from the object.
// The mouse wheel turned over the object (sent to the first handler up from the top-most target).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    static EventSystem& current();

    // Pixels the pointer must travel before a drag begins.
    float pixelDragThreshold = 10.f;
    // Only the first finger down drives the UI: a finger that comes down while another is down
    // is ignored for its whole touch (its moves and its release too), even after the first
    // lifts. When off, every finger presses and drags on its own, but one object is never
    // dragged by two fingers at once.
    bool singlePointer = true;

    // Input, in screen pixels with y up (queued until Process).
    void PointerDown(Vector2 screen, int pointerId = 0);
    void PointerMove(Vector2 screen, int pointerId = 0);
    void PointerUp(Vector2 screen, int pointerId = 0);
    // The mouse wheel turned by `notches` with the pointer at `screen`.
    void Wheel(Vector2 screen, Vector2 notches);
    // The back key (Escape, or the device's back button), sent as onBack in order with the rest.
    void Back();
    Event<> onBack;
    void Process();
    // Forgets any pointer in progress (a scene change or a lost focus).
    void Reset();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // A press selects the object it lands on (nothing, off any target); the
    // object losing the selection gets OnDeselect.
    void SetSelectedGameObject(GameObject* go);
    // Some followed pointer is down.
    bool IsPointerDown() const { return !pointers_.empty(); }
    // How many pointers are followed now (at most one in single-pointer mode).
    size_t ActivePointerCount() const { return pointers_.size(); }

    // The top-most raycast target under a screen point, or nullptr.
    static GameObject* RaycastTop(Vector2 screen);
    // Every raycast target under the point, top-most first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);

private:
    struct Input {
        enum Kind { Down, Move, Up, Wheel, Back } kind;
        Vector2 position;
        int pointerId;
        Vector2 scroll{};
    };
    // One pointer from its press to its release.
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press;
        Ref<GameObject> drag;
    };
    void HandleDown(const Input& in);
    void HandleMove(const Input& in);
    void HandleUp(const Input& in);
    void HandleWheel(const Input& in);
    // Held by shared pointer so that a handler that resets the system cannot pull the state
    // from under the event being sent.
    std::shared_ptr<Pointer> Find(int pointerId) const;
    void Forget(const std::shared_ptr<Pointer>& p);
    bool IsDraggedByAnother(const GameObject* go, const Pointer* self) const;
    static void RefreshTargets(Pointer& p);
    // The event's pointer moved to the event's position, targets refreshed; none when that
    // pointer is not down.
    std::shared_ptr<Pointer> Follow(const Input& in) const;

    std::deque<Input> queue_;
    std::vector<std::shared_ptr<Pointer>> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace engine
