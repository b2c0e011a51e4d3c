/*
 * A static front for scene loading that holds no state of its own: each call is forwarded to
 * Engine::Instance(), so calls depend on which engine that is at the time.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Engine::Instance().RegisterScene(name, std::move(builder));
}

bool SceneManager::HasScene(const std::string& name) {
    return Engine::Instance().HasScene(name);
}

void SceneManager::RegisterProjectContext(SceneBuilder builder) {
    Engine::Instance().RegisterProjectContext(std::move(builder));
}

bool SceneManager::LoadScene(const std::string& name) {
    return Engine::Instance().RequestSceneLoad(name);
}

// With no active scene the name is an empty string, whereas GetActiveScene() hands the null
// pointer on to its caller.
std::string SceneManager::GetActiveSceneName() {
    Scene* scene = Engine::Instance().activeScene();
    return scene ? scene->name() : std::string();
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Instance().activeScene();
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    return Engine::Instance().dontDestroyOnLoadScene();
}

bool SceneManager::IsLoadPending() {
    return Engine::Instance().IsLoadPending();
}

Event<const std::string&>& SceneManager::sceneLoaded() {
    return Engine::Instance().sceneLoaded();
}

}  // namespace engine
