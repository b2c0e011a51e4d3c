/*
 * Keeps the object tree's names, components and active flags in step, and answers searches over
 * it. Parent and child links live in the Transforms, so walks go through transform_ and come back
 * with gameObject(). Flags and lists are settled here first, then the Engine is called to run
 * lifecycle callbacks, queue destroys or build templates. The tree searches take a plain match
 * function, so the header's typed templates share one walk.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    SetKind(Kind::GameObject);
}

// Popping from the back fixes the order: the component attached last is destroyed first.
GameObject::~GameObject() {
    // Components go first, while the object they point at still exists.
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateWith<Transform>(std::move(name), parent);
}

GameObject& GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
    return Engine::Instance().NewObject(std::move(name), std::move(transform), parent);
}

void GameObject::SetName(std::string name) {
    // Passed as a copy, not moved, because the loop below still needs the text.
    Object::SetName(name);
    for (auto& c : components_) c->SetName(name);
}

Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

// The back pointer, name, order and type slot are all set before the engine is told, since Awake
// and OnEnable may run inside that last call. The reference c stays valid after the move: only the
// owning pointer changes hands.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.SetName(name());
    // One counter for all objects, so a later attachment has the higher number whichever object it
    // lands on. FindComponentsOfType sorts by it.
    static std::uint64_t attached = 0;
    c.attachOrder_ = ++attached;
    if (c.type_) c.typeSlot_ = c.type_->AddInstance(&c);
    components_.push_back(std::move(component));
    ObjectTreeChanged();
    Engine::Instance().OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
    transform_->OnActiveSelfChanged();
}

// Stops early when the effective state is unchanged, as descendants depend on this object only
// through that state. Example: activating a child under an inactive parent sets activeSelf_ to
// true, but now stays false, so no flag below changes and no callback runs.
void GameObject::RefreshActive() {
    const Transform* parent = transform_->parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Flags first for the whole tree, so every callback sees the final state.
    struct Walk {
        static void Apply(GameObject& go, bool parentActive) {
            go.activeInHierarchy_ = go.activeSelf_ && parentActive;
            for (auto* child : go.transform_->children()) Apply(child->gameObject(), go.activeInHierarchy_);
        }
    };
    Walk::Apply(*this, parentActive);
    ObjectTreeChanged();
    // Current() rather than Instance(), which throws without an engine; the flags are updated
    // either way.
    if (Engine* engine = Engine::Current()) engine->ReconcileTree(*this, !now);
}

Component* GameObject::FindInTree(MatchFn match, bool includeInactive) const {
    // Skips the whole branch, since nothing below an inactive object can be active.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (auto& c : components_)
        if (match(c.get())) return c.get();
    for (auto* child : transform_->children())
        if (Component* found = child->gameObject().FindInTree(match, includeInactive)) return found;
    return nullptr;
}

void GameObject::CollectInTree(MatchFn match, bool includeInactive, std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (match(c.get())) out.push_back(c.get());
    for (auto* child : transform_->children()) child->gameObject().CollectInTree(match, includeInactive, out);
}

Component* GameObject::FindInParents(MatchFn match, bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        // Goes on upwards instead of giving up: an inactive object can still have active
        // ancestors.
        if (!includeInactive && !go.activeInHierarchy_) continue;
        for (auto& c : go.components_)
            if (match(c.get())) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_->Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Splits at the first slash: "Root/Panel/Title" gives first "Root" and rest "Panel/Title". A bare
// name matches at any depth. A candidate whose path is absent or leads to an inactive object is
// passed over, so a later object of the same name can still match.
GameObject* GameObject::FindWithName(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (GameObject* go : Engine::Instance().AllObjects()) {
        if (!go->IsAlive() || go->name() != first) continue;
        if (slash != std::string_view::npos && go->transform().parent()) continue;  // a path starts at a root
        GameObject* found = rest.empty() ? go : go->Find(rest);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

void Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    Engine& engine = Engine::Instance();
    if (delay > 0.f) {
        // The delayed call holds a Ref, not the raw pointer, because the object may be destroyed
        // by other means before the time is up; Get() then yields null and nothing happens.
        Ref<Object> ref(object);
        engine.delayedCalls().Schedule(
            [ref] {
                if (Object* o = ref.Get()) Destroy(o);
            },
            delay, false, nullptr, "Destroy");
        return;
    }
    engine.QueueDestroy(*object);
}

void DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* go = object->kind() == Object::Kind::GameObject ? static_cast<GameObject*>(object) : nullptr;
    // A component stands for the object it sits on; other kinds of Object are ignored.
    if (object->kind() == Object::Kind::Component) go = &static_cast<Component*>(object)->gameObject();
    if (!go) return;
    Engine::Instance().MarkDontDestroyOnLoad(*go);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the template is empty");
        throw std::invalid_argument("Instantiate: empty template");
    }
    return Engine::Instance().BuildObject([&]() -> GameObject& { return prefab(parent); }, nullptr);
}

std::vector<Component*> FindComponentsOfType(TypeId asked, void* (*cast)(Component*), bool includeInactive) {
    Engine::Instance();  // a search with no engine is refused, as a walk over its objects would be
    std::vector<Component*> out;
    for (const ComponentType* type : ComponentType::WithInstances()) {
        const auto& all = type->instances();
        // Also guards all.front() below, which needs at least one instance.
        if (all.empty()) continue;
        std::int32_t offset = type->id() == asked ? 0 : type->OffsetTo(asked);
        // One instance is enough to learn the answer, as all objects of one concrete type share
        // the same bases and layout.
        if (offset == ComponentType::kUnknown) offset = type->Learn(asked, all.front(), cast);
        if (offset == ComponentType::kNotA) continue;
        for (Component* c : all) {
            if (!c->IsAlive()) continue;
            const GameObject& go = c->gameObject();
            if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy())) continue;
            out.push_back(c);
        }
    }
    // Creation order: objects by their ids (handed out as they are made), then each object's
    // components in the order they were attached.
    std::sort(out.begin(), out.end(), [](const Component* a, const Component* b) {
        const int ia = a->gameObject().GetInstanceID(), ib = b->gameObject().GetInstanceID();
        return ia != ib ? ia < ib : a->attachOrder() < b->attachOrder();
    });
    return out;
}

// Asks match about each live component instead of using the type lists. match runs inside the
// engine's walk, so it must not make or destroy objects.
std::vector<Component*> FindComponents(bool (*match)(const Component*), bool includeInactive) {
    std::vector<Component*> out;
    Engine::Instance().ForEachLiveObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.GetComponentAt(i);
            if (c->IsAlive() && match(c)) out.push_back(c);
        }
    });
    return out;
}

}  // namespace engine
