/*
 * Queues raw input and, in Process, turns it into handler calls on scene objects. A press picks
 * the objects that will receive the press and the drag and stores them in a Pointer record; later
 * moves and the release look that record up by id and go to the same objects, wherever the pointer
 * is by then. Input for an id with no record is dropped. Handlers may destroy objects or reset the
 * system, so targets are held as Refs and read again between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Camera.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// The first object from `go` upwards with an active handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    // A disabled handler does not stop the search, which goes on to the parents.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        GameObject& obj = t->gameObject();
        for (size_t i = 0; i < obj.componentCount(); ++i) {
            Component* c = obj.GetComponentAt(i);
            if (ComponentCast<H>(c) && c->isActiveAndEnabled()) return &obj;
        }
    }
    return nullptr;
}

// Calls `f` on every active handler of type H on the object.
template <class H, class F>
void Send(GameObject* go, F&& f) {
    if (!go || !go->IsAlive()) return;
    // The targets are collected before the first call because a handler may add or remove
    // components, which would upset a walk by index. Each one is checked again just before its
    // turn, so a component that an earlier handler destroyed or disabled is skipped.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (ComponentCast<H>(c)) targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        f(*ComponentCast<H>(c));
    }
}

}  // namespace

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Stored before OnDeselect is sent, so a handler that reads the selection sees the new one,
    // and selecting the same object again returns early.
    selected_ = go;
    Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::PointerDown(Vector2 s, int id) {
    queue_.push_back({Input::Down, s, id});
}
void EventSystem::PointerMove(Vector2 s, int id) {
    queue_.push_back({Input::Move, s, id});
}
void EventSystem::PointerUp(Vector2 s, int id) {
    queue_.push_back({Input::Up, s, id});
}

void EventSystem::Wheel(Vector2 s, Vector2 notches) {
    queue_.push_back({Input::Wheel, s, 0, notches});
}

void EventSystem::Back() {
    queue_.push_back({Input::Back, {}, 0});
}

void EventSystem::HandleWheel(const Input& in) {
    GameObject* hit = RaycastTop(in.position);
    GameObject* target = HandlerObject<IScrollHandler>(hit);
    if (!target) return;
    PointerEventData data;
    data.position = in.position;
    data.scrollDelta = in.scroll;
    data.pointerCurrentRaycast = hit;
    Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Reset() {
    // The objects being pressed or dragged get no release or end-drag event from this, and the
    // selection stays as it is.
    queue_.clear();
    pointers_.clear();
}

std::shared_ptr<EventSystem::Pointer> EventSystem::Find(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return p;
    return nullptr;
}

void EventSystem::Forget(const std::shared_ptr<Pointer>& p) {
    pointers_.erase(std::remove(pointers_.begin(), pointers_.end(), p), pointers_.end());
}

bool EventSystem::IsDraggedByAnother(const GameObject* go, const Pointer* self) const {
    if (!go) return false;
    for (const auto& p : pointers_)
        if (p.get() != self && p->drag.Get() == go) return true;
    return false;
}

void EventSystem::Process() {
    while (!queue_.empty()) {
        // Copied and removed before it is handled, so a handler may call Reset or queue more
        // input. Whatever it queues is handled in this same call, since the loop runs until the
        // queue is empty.
        Input in = queue_.front();
        queue_.pop_front();
        switch (in.kind) {
            case Input::Down:
                HandleDown(in);
                break;
            case Input::Move:
                HandleMove(in);
                break;
            case Input::Up:
                HandleUp(in);
                break;
            case Input::Wheel:
                HandleWheel(in);
                break;
            case Input::Back:
                onBack.Invoke();
                break;
        }
    }
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    Vector3 world = Camera::main().ScreenToWorldPoint({screen.x, screen.y, 0.f});
    auto hits = UISystem::RaycastTargets({world.x, world.y});
    // RaycastTargets gives the top-most target last, so the order is turned round here.
    return {hits.rbegin(), hits.rend()};
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::HandleDown(const Input& in) {
    // A second press of a pointer already down (a lost release) changes nothing.
    if (Find(in.pointerId)) return;
    // In single-pointer mode a finger that lands while another is down is not followed at all.
    if (singlePointer && !pointers_.empty()) return;
    auto p = std::make_shared<Pointer>();
    PointerEventData& data = p->data;
    data.pointerId = in.pointerId;
    data.position = in.position;
    data.pressPosition = in.position;
    data.eligibleForClick = true;
    GameObject* hit = RaycastTop(in.position);
    data.pointerCurrentRaycast = hit;

    // An object that handles only clicks still becomes the press object, otherwise HandleUp would
    // have nothing to click. The drag object is searched for separately: a press on a button
    // inside a scrolling list can press the button and drag the list.
    GameObject* pressObj = HandlerObject<IPointerDownHandler>(hit);
    if (!pressObj) pressObj = HandlerObject<IPointerClickHandler>(hit);
    GameObject* dragObj = HandlerObject<IDragHandler>(hit);
    // An object already carried by another finger is not picked up a second time.
    if (IsDraggedByAnother(dragObj, p.get())) dragObj = nullptr;
    p->press = pressObj;
    p->drag = dragObj;
    data.pointerPress = pressObj;
    data.pointerDrag = dragObj;
    // Added before any event goes out, so handlers already see this pointer as down.
    pointers_.push_back(p);
    // A press on nothing passes null, which clears the selection; this is how a tap beside an
    // InputField ends its edit.
    SetSelectedGameObject(pressObj);
    // The Ref is read again because the OnDeselect just sent may have destroyed the pressed
    // object.
    Send<IPointerDownHandler>(p->press.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

// The press and drag objects of an earlier frame may be gone by now.
void EventSystem::RefreshTargets(Pointer& p) {
    p.data.pointerPress = p.press.Get();
    p.data.pointerDrag = p.drag.Get();
    p.data.pointerCurrentRaycast = nullptr;
}

std::shared_ptr<EventSystem::Pointer> EventSystem::Follow(const Input& in) const {
    std::shared_ptr<Pointer> p = Find(in.pointerId);
    if (!p) return nullptr;
    // Must come before the position is overwritten, or the delta would be zero.
    p->data.delta = in.position - p->data.position;
    p->data.position = in.position;
    RefreshTargets(*p);
    return p;
}

void EventSystem::HandleMove(const Input& in) {
    std::shared_ptr<Pointer> p = Follow(in);
    if (!p) return;
    PointerEventData& data = p->data;
    GameObject* dragObj = p->drag.Get();
    if (!dragObj) return;
    if (!data.dragging) {
        // Measured from where the press began, not from the last move, so slow motion adds up:
        // three moves of 4 pixels in one direction make 12 and pass a threshold of 10. Once
        // dragging is set, the distance no longer matters.
        if ((in.position - data.pressPosition).magnitude() < pixelDragThreshold) return;
        data.dragging = true;
        data.pointerCurrentRaycast = RaycastTop(in.position);
        Send<IBeginDragHandler>(dragObj, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A press handled by another object than the drag ends here, without a click.
        if (p->press.Get() && p->press.Get() != dragObj) {
            Send<IPointerUpHandler>(p->press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // With the press cleared, HandleUp sends this object neither a second release nor a
            // click.
            p->press.Reset();
            data.pointerPress = nullptr;
        }
        // Applies also when one object takes both press and drag: it keeps its press and gets the
        // release later, but no click.
        data.eligibleForClick = false;
    }
    data.pointerCurrentRaycast = RaycastTop(in.position);
    // The move that crosses the threshold sends begin-drag and then this first drag. The Ref is
    // read again in case a begin-drag or release handler destroyed the object.
    Send<IDragHandler>(p->drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleUp(const Input& in) {
    std::shared_ptr<Pointer> p = Follow(in);
    if (!p) return;
    PointerEventData& data = p->data;
    GameObject* hit = RaycastTop(in.position);
    data.pointerCurrentRaycast = hit;
    GameObject* pressObj = p->press.Get();
    Send<IPointerUpHandler>(pressObj, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The release must land on the pressed object or on something below it that bubbles up to it.
    // Without a drag object the pointer may wander off and come back, and it still clicks.
    if (pressObj && data.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == pressObj) {
        data.clickCount = 1;
        Send<IPointerClickHandler>(pressObj, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Send<IEndDragHandler>(p->drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Removed last, so the pointer still counts as down while the release handlers run. If one of
    // them called Reset, there is nothing left to erase.
    Forget(p);
}

}  // namespace engine
