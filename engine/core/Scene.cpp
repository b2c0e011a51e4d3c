/*
 * A scene keeps no list of its objects; its roots are found on each call by filtering all objects
 * of the current engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Injection.h"

namespace engine {

Scene::Scene(std::string name, std::unique_ptr<DiContainer> ownedContext, DiContainer* sharedContext)
    : name_(std::move(name)), ownedContext_(std::move(ownedContext)) {
    context_ = ownedContext_ ? ownedContext_.get() : sharedContext;
}

// Defined here because destroying ownedContext_ needs the complete DiContainer, which the header
// only forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    Engine* engine = Engine::Current();
    if (!engine) return roots;
    for (GameObject* go : engine->AllObjects())
        if (!go->transform().parent() && go->scene() == this) roots.push_back(go);
    return roots;
}

}  // namespace engine
