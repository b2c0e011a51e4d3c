// The engine instance: owns the objects, the scenes, the clock, the routine
// scheduler, the delayed calls and the project context. One exists at a time
// (Engine::Instance()). Step(dt) runs one frame:
//
//   clock -> onFrameStart, Resources::Pump -> onBeforeUpdate (input) ->
//   Start of new components -> Update -> routines -> delayed calls ->
//   LateUpdate -> onLateTick (tweens) -> end-of-frame routines -> onRender ->
//   pending destroys -> pending scene load
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; throws std::logic_error (logged) when there is none.
    static Engine& Instance();
    static Engine* Current();

    // Runs one frame of `unscaledDelta` seconds (negative or non-finite: 0).
    void Step(float unscaledDelta);

    // Hooks of the frame, in the order they fire.
    Event<> onFrameStart;
    Event<> onBeforeUpdate;  // input: the presentation layer's event system plugs in here
    Event<> onLateTick;      // tweens
    Event<> onRender;

    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool isApplicationPaused() const { return paused_; }

    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    DiContainer& projectContext() { return *projectContext_; }
    // The context of the active scene, or the project context when no scene is loaded.
    DiContainer& sceneContext();

    // Scenes (SceneManager forwards here).
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
    // The registered scene names, in name order.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const auto& entry : sceneBuilders_) names.push_back(entry.first);
        return names;
    }
    void RegisterProjectContext(SceneBuilder builder) { projectBuilder_ = std::move(builder); }
    bool RequestSceneLoad(const std::string& name);
    bool IsLoadPending() const { return !pendingScene_.empty(); }
    Scene* activeScene() const { return activeScene_.get(); }
    Scene& dontDestroyOnLoadScene() { return *ddolScene_; }
    Event<const std::string&>& sceneLoaded() { return sceneLoaded_; }

    // Builds a tree with `builder`, deferring Awake/OnEnable of everything made
    // until it is complete, injecting it first when `container` is given.
    GameObject& BuildObject(const std::function<GameObject&()>& builder, DiContainer* container);

    // Real seconds until a frame has work of the engine's own to do: 0 when the next one does
    // (Starts to run, destroys or a scene load pending, a routine tested every frame), else the
    // time until the next timed wait or delayed call ends; infinity when nothing is scheduled.
    // Update callbacks are not counted: a host that sleeps longer than a frame bounds its sleep.
    double SecondsUntilNextWork() const;

    size_t objectCount() const;
    // Every live object, in creation order (including pending destroys).
    std::vector<GameObject*> AllObjects() const;
    // Calls f on each of them, without making the list (f must not make or destroy objects).
    template <class F>
    void ForEachLiveObject(F&& f) const {
        for (auto& go : objects_)
            if (go && go->IsAlive()) f(*go);
    }

    // Engine plumbing used by GameObject, Component and Transform.
    GameObject& NewObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    void OnComponentAttached(Component& component);
    void QueueDestroy(Object& object);
    void MarkDontDestroyOnLoad(GameObject& object);
    // Runs whatever lifecycle callbacks the component's state now calls for.
    void Reconcile(Component& component);
    void ReconcileTree(GameObject& root, bool becameInactive);
    // Calls a component callback, logging an escaping exception with the type and callback name.
    template <class F>
    void SafeCall(Component& component, const char* callback, F&& f);

private:
    struct InitScope {
        std::vector<Ref<Component>> components;
    };
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void LoadPendingScene();
    void EnsureProjectContext();
    void FinishScope(InitScope& scope, DiContainer* container, bool runInstallers);
    void CompactLists(bool always = false);
    void LogCallbackFailure(Component& component, const char* callback, const char* what);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updatables_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<InitScope*> scopes_;
    bool listsDirty_ = false;
    size_t holes_ = 0;  // null entries left in objects_ and updatables_ by destroys

    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::unique_ptr<DiContainer> projectContext_;
    std::unique_ptr<Scene> ddolScene_;
    std::unique_ptr<Scene> activeScene_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    SceneBuilder projectBuilder_;
    bool projectBuilt_ = false;
    Scene* buildTarget_ = nullptr;  // where new root objects go while the project context is built
    std::string pendingScene_;
    Event<const std::string&> sceneLoaded_;
    bool paused_ = false;
    bool inStep_ = false;
    bool shuttingDown_ = false;

    static inline Engine* current_ = nullptr;
};

template <class F>
void Engine::SafeCall(Component& component, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogCallbackFailure(component, callback, e.what());
    } catch (...) {
        LogCallbackFailure(component, callback, "unknown exception");
    }
}

// A call after `delay` seconds (game time, or real time), owned by `owner`
// when given (cancelled if it is destroyed first).
DelayedCallHandle DelayCall(float delay, std::function<void()> call, bool realtime = false,
                            Ref<Object> owner = nullptr);
// A routine owned by no object (or by `owner`); stops only when it ends, is stopped, or the owner dies.
RoutineHandle StartRoutine(Routine routine, std::string name = {}, Ref<Object> owner = nullptr);
// The same from a coroutine lambda, kept alive as long as its routine.
template <class F>
requires std::is_invocable_r_v<Routine, F&> RoutineHandle StartRoutine(F body, std::string name = {},
                                                                       Ref<Object> owner = nullptr) {
    auto holder = std::make_shared<F>(std::move(body));
    return Engine::Instance().routines().Start((*holder)(), std::move(name), owner.Control(), holder);
}

}  // namespace engine
