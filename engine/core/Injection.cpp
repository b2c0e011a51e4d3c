/*
 * Keeps each container's bindings under their type and answers a request from the nearest
 * container, going outward from the asking one through its parents. The found flag tells an
 * unbound type from a bound object that has died, as both give nullptr. For injection, Instantiate
 * hands the building of a new tree and this container to the engine, while InjectGameObject walks
 * an existing tree itself, parents before children.
 */
#include "engine/core/Injection.h"

#include "engine/core/Engine.h"

namespace engine {

DiContainer::DiContainer(DiContainer* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

DiContainer::~DiContainer() = default;

void DiContainer::Bind(std::type_index type, Binding binding, const std::string& typeName) {
    auto it = bindings_.find(type);
    if (it != bindings_.end()) {
        Log::Warning(name_ + ": " + typeName + " bound again; the new binding replaces the old one");
        // Overwriting also releases a factory the old binding owned, so a Factory pointer resolved
        // earlier must not be used after this.
        it->second = std::move(binding);
        return;
    }
    bindings_.emplace(type, std::move(binding));
}

void* DiContainer::Lookup(std::type_index type, bool& found, const std::string& typeName,
                          std::shared_ptr<ObjectControl>* control) const {
    for (const DiContainer* c = this; c; c = c->parent_) {
        auto it = c->bindings_.find(type);
        if (it == c->bindings_.end()) continue;
        found = true;
        const Binding& b = it->second;
        // A dead binding ends the search with found true, so it hides a parent's live binding of
        // the same type.
        if (b.control && !b.control->alive) {
            if (!typeName.empty()) Log::Error(name_ + ": the bound " + typeName + " has been destroyed");
            return nullptr;
        }
        if (control) *control = b.control;
        return b.ptr;
    }
    found = false;
    return nullptr;
}

GameObject& DiContainer::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error(name_ + ": Instantiate with an empty template");
        throw std::invalid_argument("Instantiate: empty template");
    }
    return Engine::Instance().BuildObject([&]() -> GameObject& { return prefab(parent); }, this);
}

namespace {
void InjectTree(GameObject& go, DiContainer& container, Engine& engine) {
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        engine.SafeCall(*c, "Inject", [&] { c->Inject(container); });
    }
    for (auto* child : go.transform().children()) InjectTree(child->gameObject(), container, engine);
}
}  // namespace

void DiContainer::InjectGameObject(GameObject& root) {
    InjectTree(root, *this, Engine::Instance());
}

}  // namespace engine
