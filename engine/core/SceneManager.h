// Scene loading by name. Scenes are builder functions registered by name;
// LoadScene replaces the active scene at the end of the frame. Objects marked
// DontDestroyOnLoad stay. sceneLoaded fires after every Awake/OnEnable of the
// new scene and before any of its Start. All calls act on Engine::Instance().
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // The project-wide objects: built once, before the first scene loads, into
    // the DontDestroyOnLoad scene; their installers bind into the project context.
    static void RegisterProjectContext(SceneBuilder builder);

    // Replaces the active scene at the end of this frame (the last request of a
    // frame wins). An unregistered name is logged and changes nothing.
    static bool LoadScene(const std::string& name);
    static std::string GetActiveSceneName();
    static Scene* GetActiveScene();
    // The scene that holds DontDestroyOnLoad objects.
    static Scene& DontDestroyOnLoadScene();
    static bool IsLoadPending();

    static Event<const std::string&>& sceneLoaded();
};

}  // namespace engine
