#include "engine/ui/EventSystem.h"

#include "engine/ui/Camera.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// The first object from `go` upwards with an active handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        GameObject& obj = t->gameObject();
        for (size_t i = 0; i < obj.componentCount(); ++i) {
            Component* c = obj.GetComponentAt(i);
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return &obj;
        }
    }
    return nullptr;
}

// Calls `f` on every active handler of type H on the object.
template <class H, class F>
void Send(GameObject* go, F&& f) {
    if (!go || !go->IsAlive()) return;
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (dynamic_cast<H*>(c)) targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        f(*dynamic_cast<H*>(c));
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

void EventSystem::Reset() {
    queue_.clear();
    down_ = false;
    activePointer_ = -1;
    press_.Reset();
    drag_.Reset();
    data_ = {};
}

void EventSystem::Process() {
    while (!queue_.empty()) {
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
        }
    }
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    Vector3 world = Camera::main().ScreenToWorldPoint({screen.x, screen.y, 0.f});
    auto hits = UISystem::RaycastTargets({world.x, world.y});
    return {hits.rbegin(), hits.rend()};
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::HandleDown(const Input& in) {
    if (down_) {
        if (singlePointer || in.pointerId == activePointer_) return;
        return;
    }
    down_ = true;
    activePointer_ = in.pointerId;
    data_ = {};
    data_.pointerId = in.pointerId;
    data_.position = in.position;
    data_.pressPosition = in.position;
    data_.eligibleForClick = true;
    GameObject* hit = RaycastTop(in.position);
    data_.pointerCurrentRaycast = hit;

    GameObject* pressObj = HandlerObject<IPointerDownHandler>(hit);
    if (!pressObj) pressObj = HandlerObject<IPointerClickHandler>(hit);
    GameObject* dragObj = HandlerObject<IDragHandler>(hit);
    press_ = pressObj;
    drag_ = dragObj;
    data_.pointerPress = pressObj;
    data_.pointerDrag = dragObj;
    SetSelectedGameObject(pressObj);
    Send<IPointerDownHandler>(press_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

// The press and drag objects of an earlier frame may be gone by now.
void EventSystem::RefreshTargets() {
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    data_.pointerCurrentRaycast = nullptr;
}

void EventSystem::HandleMove(const Input& in) {
    if (!down_ || in.pointerId != activePointer_) return;
    data_.delta = in.position - data_.position;
    data_.position = in.position;
    RefreshTargets();
    GameObject* dragObj = drag_.Get();
    if (!dragObj) return;
    if (!data_.dragging) {
        if ((in.position - data_.pressPosition).magnitude() < pixelDragThreshold) return;
        data_.dragging = true;
        data_.pointerCurrentRaycast = RaycastTop(in.position);
        Send<IBeginDragHandler>(dragObj, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // A press handled by another object than the drag ends here, without a click.
        if (press_.Get() && press_.Get() != dragObj) {
            Send<IPointerUpHandler>(press_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            press_.Reset();
            data_.pointerPress = nullptr;
        }
        data_.eligibleForClick = false;
    }
    data_.pointerCurrentRaycast = RaycastTop(in.position);
    Send<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::HandleUp(const Input& in) {
    if (!down_ || in.pointerId != activePointer_) return;
    data_.delta = in.position - data_.position;
    data_.position = in.position;
    RefreshTargets();
    GameObject* hit = RaycastTop(in.position);
    data_.pointerCurrentRaycast = hit;
    GameObject* pressObj = press_.Get();
    Send<IPointerUpHandler>(pressObj, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (pressObj && data_.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == pressObj) {
        data_.clickCount = 1;
        Send<IPointerClickHandler>(pressObj, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging) {
        Send<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    down_ = false;
    activePointer_ = -1;
    press_.Reset();
    drag_.Reset();
    data_.dragging = false;
}

}  // namespace engine
