// Scene: one loaded scene, its root objects and its injection context (whose
// parent is the project context). Built by the builder registered under its name.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DiContainer;
class GameObject;

class Scene {
public:
    // A scene with its own context, or (ownedContext null) one that uses `sharedContext`.
    Scene(std::string name, std::unique_ptr<DiContainer> ownedContext, DiContainer* sharedContext = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The scene context; its parent is the project context.
    DiContainer& context() const { return *context_; }
    // Root objects of this scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLoaded() const { return loaded_; }

private:
    friend class Engine;
    std::string name_;
    std::unique_ptr<DiContainer> ownedContext_;
    DiContainer* context_;
    bool loaded_ = false;
};

}  // namespace engine
