/*
 * Runs the game frame by frame and owns the objects, scenes and containers in it. Step drives a
 * fixed order of starts, updates, routines, delayed calls, late updates and rendering, and only
 * then destroys objects and changes the scene. Components go live at once when attached, or
 * together when the enclosing InitScope finishes. From then on Reconcile derives Awake, OnEnable
 * and OnDisable from their flags, while the destroy methods run the last callbacks. Destroyed
 * things leave null holes in the lists and wait in graveyards, so pointers taken during a frame
 * stay valid until its clean-up.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Resources.h"

namespace engine {

namespace {

// Pre-order list of an object tree.
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (auto* child : go.transform().children()) CollectTree(child->gameObject(), out);
}

template <class F>
void SafeHook(const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Engine hook ") + hook + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Engine hook ") + hook + " failed: unknown exception");
    }
}

}  // namespace

Engine::Engine() {
    // Throwing before current_ is set leaves the running engine in place: the destructor, which
    // clears current_, does not run for an object whose constructor threw.
    if (current_) {
        Log::Error("An engine already exists; only one can run at a time");
        throw std::logic_error("an engine already exists");
    }
    current_ = this;
    Time::Reset();
    // Made first and freed last: the lasting scene and the active scene's container are both
    // handed a pointer to it.
    projectContext_ = std::make_unique<DiContainer>(nullptr, "project context");
    ddolScene_ = std::make_unique<Scene>("DontDestroyOnLoad", nullptr, projectContext_.get());
    ddolScene_->loaded_ = true;
    activeScene_ =
        std::make_unique<Scene>("", std::make_unique<DiContainer>(projectContext_.get(), "scene context"));
    activeScene_->loaded_ = true;
}

Engine::~Engine() {
    // From here on Reconcile does nothing, so objects made by the last callbacks never get Awake.
    shuttingDown_ = true;
    // Objects get their OnDisable/OnDestroy as on quitting; a few rounds catch
    // objects made by those callbacks.
    for (int round = 0; round < 4; ++round) {
        bool any = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* go = objects_[i].get();
            if (go && go->IsAlive() && !go->transform().parent()) {
                DestroyNow(*go);
                any = true;
            }
        }
        if (!any) break;
    }
    routines_.StopAll();
    routines_.Sweep();
    delayedCalls_.CancelAll();
    graveyard_.clear();
    componentGraveyard_.clear();
    objects_.clear();
    activeScene_.reset();
    ddolScene_.reset();
    projectContext_.reset();
    // Cleared last, so that Instance() still answers while objects and scenes are being freed.
    current_ = nullptr;
}

Engine& Engine::Instance() {
    if (!current_) {
        Log::Error("No engine is running");
        throw std::logic_error("no engine is running");
    }
    return *current_;
}

Engine* Engine::Current() {
    return current_;
}

void Engine::LogCallbackFailure(Component& component, const char* callback, const char* what) {
    Log::Error(component.TypeName() + "." + callback + " failed on '" + component.name() + "': " + what);
}

DiContainer& Engine::sceneContext() {
    return activeScene_ ? activeScene_->context() : *projectContext_;
}

// ---- Frame ------------------------------------------------------------------

void Engine::Step(float unscaledDelta) {
    if (inStep_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    inStep_ = true;
    // Whatever escapes, the next frame must still be able to run.
    struct StepGuard {
        bool& flag;
        ~StepGuard() { flag = false; }
    } guard{inStep_};
    Time::BeginFrame(unscaledDelta);

    // Invoking an event copies its handler list; skip the empty ones.
    if (!onFrameStart.Empty()) SafeHook("onFrameStart", [&] { onFrameStart.Invoke(); });
    SafeHook("Resources::Pump", [] { Resources::Pump(); });
    if (!onBeforeUpdate.Empty()) SafeHook("onBeforeUpdate", [&] { onBeforeUpdate.Invoke(); });
    RunStarts();
    RunUpdates(false);
    routines_.Tick();
    delayedCalls_.Tick();
    RunUpdates(true);
    if (!onLateTick.Empty()) SafeHook("onLateTick", [&] { onLateTick.Invoke(); });
    routines_.TickEndOfFrame();
    if (!onRender.Empty()) SafeHook("onRender", [&] { onRender.Invoke(); });

    ProcessDestroys();
    if (!pendingScene_.empty()) {
        // Changed here, when the frame's update callbacks have returned, so no component is freed
        // under its own running code. The second ProcessDestroys takes what the new scene's build
        // and first callbacks queued.
        LoadPendingScene();
        ProcessDestroys();
    }
    routines_.Sweep();
    graveyard_.clear();
    componentGraveyard_.clear();
    CompactLists();
}

void Engine::RunStarts() {
    // Starts of components enabled by another Start run in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_) continue;
        c->startQueued_ = false;
        // Disabled again before its Start: it is queued anew when next enabled.
        if (!c->enabledCalled_) continue;
        // Set before the call: if Start disables and re-enables the component, Reconcile sees
        // started_ and does not queue it again.
        c->started_ = true;
        SafeCall(*c, "Start", [c] { c->Start(); });
    }
    pendingStart_.clear();
}

void Engine::RunUpdates(bool late) {
    // The count is fixed for this pass. A component attached during it is skipped until RunStarts
    // has set started_, which happens in the next frame.
    const size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        if (c->type_ && !(late ? c->type_->lateUpdates() : c->type_->updates())) continue;
        if (late) {
            SafeCall(*c, "LateUpdate", [c] { c->LateUpdate(); });
        } else {
            SafeCall(*c, "Update", [c] { c->Update(); });
        }
    }
}

// Closes the holes left by destroyed entries, keeping the order. Holes are counted over both lists
// together: with 300 objects and 100 updatables, 99 holes stay (396 is below 400) and the 100th
// sets the walk off. DestroyNow finds entries by the stored indices, so these are rewritten along
// with each move.
void Engine::CompactLists(bool always) {
    if (!listsDirty_) return;
    // The lists skip their holes; closing them costs a walk over everything, so it waits until a
    // quarter of the entries are holes (or a scene load clears the way).
    if (!always && holes_ * 4 < objects_.size() + updatables_.size()) return;
    listsDirty_ = false;
    holes_ = 0;
    size_t keep = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        if (keep != i) objects_[keep] = std::move(objects_[i]);
        objects_[keep]->index_ = static_cast<int>(keep);
        ++keep;
    }
    objects_.resize(keep);
    keep = 0;
    for (size_t i = 0; i < updatables_.size(); ++i) {
        Component* c = updatables_[i];
        if (!c) continue;
        updatables_[keep] = c;
        c->updateIndex_ = static_cast<int>(keep);
        ++keep;
    }
    updatables_.resize(keep);
}

// ---- Objects and lifecycle ----------------------------------------------------

double Engine::SecondsUntilNextWork() const {
    // Anything queued needs a frame now. Otherwise the nearer wait counts: a routine due in 2 s
    // and a call due in 0.5 s give 0.5. Components' Update calls are not part of the answer.
    if (!pendingStart_.empty() || !pendingDestroy_.empty() || !pendingScene_.empty()) return 0.0;
    return std::min(routines_.SecondsUntilNextWake(), delayedCalls_.SecondsUntilNextDue());
}

GameObject& Engine::NewObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& go = *owned;
    go.index_ = static_cast<int>(objects_.size());
    // buildTarget_ is set while the project context is built, which places those objects in the
    // scene that outlasts loads.
    go.scene_ = buildTarget_ ? buildTarget_ : activeScene_.get();
    objects_.push_back(std::move(owned));
    Transform* t = transform.get();
    go.transform_ = t;
    go.Attach(std::move(transform));
    if (parent) t->SetParent(parent, false);
    return go;
}

// Registers a new component for updates, then either leaves it to the innermost open InitScope or
// brings it to life at once. Inside a scope live_ stays false, so its lifecycle callbacks wait
// until FinishScope has gone through the Inject calls.
void Engine::OnComponentAttached(Component& c) {
    // Only types with an Update or LateUpdate of their own take part in the frame's update passes.
    if (ComponentCast<Transform>(&c) || (c.type_ && !c.type_->updates() && !c.type_->lateUpdates()))
        c.updates_ = false;
    if (c.updates_) {
        c.updateIndex_ = static_cast<int>(updatables_.size());
        updatables_.push_back(&c);
    }
    if (!scopes_.empty()) {
        scopes_.back()->components.emplace_back(&c);
        return;
    }
    c.live_ = true;
    Reconcile(c);
}

// Brings the callbacks in line with the component's state and does nothing when they already
// agree, so it can be called after any change. enabledCalled_ remembers which of OnEnable and
// OnDisable ran last.
void Engine::Reconcile(Component& c) {
    if (!c.live_ || !c.IsAlive() || shuttingDown_) return;
    GameObject& go = *c.gameObject_;
    if (go.dying_) return;
    if (go.activeInHierarchy_ && !c.awoken_) {
        // Set before the callback, as Awake may lead back here. If Awake calls SetEnabled(false),
        // the inner call finds nothing to do, and afterwards wanted is false, so OnEnable is not
        // run.
        c.awoken_ = true;
        SafeCall(c, "Awake", [&c] { c.Awake(); });
        if (!c.IsAlive()) return;
    }
    // The state may have changed inside Awake; act on the state as it is now.
    bool wanted = go.activeInHierarchy_ && c.enabled_ && !go.dying_;
    if (wanted && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.emplace_back(&c);
        }
    } else if (!wanted && c.enabledCalled_) {
        c.enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

// Components are gathered before any callback runs, because callbacks may add children or
// components and so change the lists being walked.
void Engine::ReconcileTree(GameObject& root, bool becameInactive) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    std::vector<Component*> components;
    for (auto* go : tree)
        for (auto& c : go->components_) components.push_back(c.get());
    // Going inactive ends the routines of the whole tree before the first OnDisable; delayed calls
    // are left to run on.
    if (becameInactive) {
        for (auto* c : components) routines_.StopOwnedBy(c->Control().get());
    }
    // Deletion only happens at the end of the frame, so these pointers stay valid.
    for (auto* c : components)
        if (c->live_) Reconcile(*c);
}

void Engine::QueueDestroy(Object& object) {
    if (object.kind() == Object::Kind::GameObject) {
        auto* go = static_cast<GameObject*>(&object);
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (object.kind() == Object::Kind::Component) {
        auto* c = static_cast<Component*>(&object);
        if (c->destroyQueued_) return;
        // The engine uses an object's transform_ without a null check, so the Transform must not
        // go before its object does.
        if (ComponentCast<Transform>(c)) {
            Log::Error("Cannot destroy the Transform of '" + c->name() + "'; destroy its GameObject instead");
            return;
        }
        c->destroyQueued_ = true;
    }
    pendingDestroy_.emplace_back(&object);
}

void Engine::ProcessDestroys() {
    while (!pendingDestroy_.empty()) {
        // Taken in batches, because OnDestroy may queue more; the outer loop runs until none are
        // left.
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            if (o->kind() == Object::Kind::GameObject) {
                DestroyNow(*static_cast<GameObject*>(o));
            } else if (o->kind() == Object::Kind::Component) {
                DestroyComponentNow(*static_cast<Component*>(o));
            }
        }
    }
}

// Destroys a tree in passes over all its objects: mark, stop routines and calls, OnDisable,
// OnDestroy, unlink, then retire. Each pass ends before the next begins, so an OnDestroy can still
// reach the other objects of the tree.
void Engine::DestroyNow(GameObject& root) {
    if (!root.IsAlive() || root.dying_) return;
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Reconcile skips dying objects, and a nested DestroyNow on one of them returns at once.
    for (auto* go : tree) go->dying_ = true;
    // Nothing of a dying tree runs again: its routines and delayed calls end first.
    for (auto* go : tree) {
        for (auto& c : go->components_) {
            routines_.StopOwnedBy(c->Control().get());
            delayedCalls_.CancelOwnedBy(c->Control().get());
        }
    }
    for (auto* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    for (auto* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // A component whose object was never active had no Awake and so gets no OnDestroy.
            if (c->awoken_) SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // The callbacks may have re-parented things: unlink the tree from any
    // survivor, and take along children added to it meanwhile.
    std::vector<GameObject*> strays;
    for (auto* go : tree) {
        Transform* t = go->transform_;
        // A member that a callback moved under a survivor is still destroyed, so the survivor must
        // drop it from its children.
        if (t->parent_ && !t->parent_->gameObject().dying_) {
            t->parent_->RemoveChild(t);
            t->parent_ = nullptr;
        }
        for (auto* child : t->children_) {
            if (!child->gameObject().dying_) strays.push_back(&child->gameObject());
        }
    }
    for (auto* go : tree) {
        for (auto& c : go->components_) {
            // Stopped a second time, since OnDisable and OnDestroy may have started new ones.
            routines_.StopOwnedBy(c->Control().get());
            delayedCalls_.CancelOwnedBy(c->Control().get());
            c->MarkDestroyed();
            if (c->updateIndex_ >= 0) {
                // Emptied rather than erased, so the indices stored in other components stay right
                // until CompactLists.
                updatables_[static_cast<size_t>(c->updateIndex_)] = nullptr;
                c->updateIndex_ = -1;
                ++holes_;
            }
        }
        go->MarkDestroyed();
        if (go->index_ >= 0) {
            // Ownership moves to the graveyard, so pointers to the object stay valid until the
            // clean-up.
            graveyard_.push_back(std::move(objects_[static_cast<size_t>(go->index_)]));
            go->index_ = -1;
            ++holes_;
        }
    }
    listsDirty_ = true;
    for (auto* stray : strays) {
        stray->transform_->parent_ = nullptr;
        DestroyNow(*stray);
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    routines_.StopOwnedBy(c.Control().get());
    delayedCalls_.CancelOwnedBy(c.Control().get());
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.awoken_) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.MarkDestroyed();
    if (c.updateIndex_ >= 0) {
        updatables_[static_cast<size_t>(c.updateIndex_)] = nullptr;
        c.updateIndex_ = -1;
        ++holes_;
        listsDirty_ = true;
    }
    // Searched only after the callbacks, which may have changed the list.
    auto& list = c.gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Engine::MarkDontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    // Only the root is marked: unloading looks at the scene of roots and takes or leaves whole
    // trees.
    root.scene_ = ddolScene_.get();
}

// Lets the builder make a whole tree before its lifecycle callbacks run; then its components get
// Inject, if there is a container, and go live. If the builder throws, what it had already made
// goes through the same steps before the exception is passed on.
GameObject& Engine::BuildObject(const std::function<GameObject&()>& builder, DiContainer* container) {
    InitScope scope;
    scopes_.push_back(&scope);
    GameObject* root = nullptr;
    try {
        root = &builder();
    } catch (...) {
        scopes_.pop_back();
        FinishScope(scope, container, false);
        throw;
    }
    // Closed before FinishScope, so components attached by the callbacks there go live at once or
    // join an outer scope instead of growing the list being walked.
    scopes_.pop_back();
    FinishScope(scope, container, false);
    return *root;
}

// Three full passes, in this order: a binding made by the last installer is there for the first
// Inject, and the scope's components have all had their Inject before the first of them gets
// Awake.
void Engine::FinishScope(InitScope& scope, DiContainer* container, bool runInstallers) {
    if (runInstallers && container) {
        for (auto& ref : scope.components) {
            if (auto* installer = ComponentCast<Installer>(ref.Get())) {
                SafeCall(*installer, "InstallBindings", [&] { installer->InstallBindings(*container); });
            }
        }
    }
    if (container) {
        for (auto& ref : scope.components) {
            if (Component* c = ref.Get()) SafeCall(*c, "Inject", [&] { c->Inject(*container); });
        }
    }
    for (auto& ref : scope.components) {
        if (Component* c = ref.Get()) {
            c->live_ = true;
            Reconcile(*c);
        }
    }
}

size_t Engine::objectCount() const {
    size_t n = 0;
    for (auto& go : objects_)
        if (go && go->IsAlive()) ++n;
    return n;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& go : objects_)
        if (go && go->IsAlive()) out.push_back(go.get());
    return out;
}

// ---- Application events -----------------------------------------------------

void Engine::SetApplicationPaused(bool paused) {
    paused_ = paused;
    // Gathered first, because a callback may make objects and move the storage of objects_.
    std::vector<Ref<Component>> targets;
    for (auto& go : objects_) {
        if (!go || !go->IsAlive()) continue;
        for (auto& c : go->components_)
            if (c->enabledCalled_) targets.emplace_back(c.get());
    }
    for (auto& ref : targets)
        if (Component* c = ref.Get())
            SafeCall(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    // A paused app may be closed without another frame: fold the saved store's log into its file
    // now, after the components have saved what they save on pause.
    if (paused) PlayerPrefs::Save();
}

void Engine::SetApplicationFocus(bool focused) {
    std::vector<Ref<Component>> targets;
    for (auto& go : objects_) {
        if (!go || !go->IsAlive()) continue;
        for (auto& c : go->components_)
            if (c->enabledCalled_) targets.emplace_back(c.get());
    }
    for (auto& ref : targets)
        if (Component* c = ref.Get())
            SafeCall(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

// ---- Scenes -----------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool Engine::RequestSceneLoad(const std::string& name) {
    if (!sceneBuilders_.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // Only noted here; Step loads it at the end of the frame. A later request in the same frame
    // replaces this one: after "Menu" and then "Game", only "Game" is loaded.
    pendingScene_ = name;
    return true;
}

void Engine::EnsureProjectContext() {
    if (projectBuilt_ || !projectBuilder_) return;
    // Set before the build, so a failed build is not tried again at the next load.
    projectBuilt_ = true;
    InitScope scope;
    scopes_.push_back(&scope);
    buildTarget_ = ddolScene_.get();
    try {
        projectBuilder_(*ddolScene_);
    } catch (const std::exception& e) {
        Log::Error(std::string("The project context failed to build: ") + e.what());
    } catch (...) {
        Log::Error("The project context failed to build: unknown exception");
    }
    buildTarget_ = nullptr;
    scopes_.pop_back();
    FinishScope(scope, projectContext_.get(), true);
}

void Engine::LoadPendingScene() {
    std::string name = std::move(pendingScene_);
    // A moved-from string need not be empty, and Step takes a non-empty name as a request. Cleared
    // this early, it also lets the callbacks below ask for another scene, which then loads in the
    // next frame.
    pendingScene_.clear();
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) return;
    // Copied, so the function stays whole even if the scene registers its own name again while it
    // runs.
    SceneBuilder builder = it->second;

    // Unload: every root of the active scene goes, with its tree. Objects made
    // by their OnDestroy land in the same scene and are visited too.
    Scene* old = activeScene_.get();
    if (old) old->loaded_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && go->IsAlive() && !go->transform_->parent_ && go->scene_ == old) DestroyNow(*go);
    }
    ProcessDestroys();
    routines_.Sweep();
    graveyard_.clear();
    componentGraveyard_.clear();
    CompactLists(true);

    EnsureProjectContext();
    // The new scene is in place before the builder runs, as NewObject puts objects into
    // activeScene_.
    activeScene_ = std::make_unique<Scene>(
        name, std::make_unique<DiContainer>(projectContext_.get(), "scene context " + name));
    InitScope scope;
    scopes_.push_back(&scope);
    try {
        builder(*activeScene_);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' failed to build: " + e.what());
    } catch (...) {
        Log::Error("Scene '" + name + "' failed to build: unknown exception");
    }
    scopes_.pop_back();
    // Also runs after a failed build: the objects made up to then go live.
    FinishScope(scope, &activeScene_->context(), true);
    activeScene_->loaded_ = true;
    // Listeners hear of the scene after its Awake and OnEnable calls but before its Starts, which
    // wait for the next Step.
    SafeHook("sceneLoaded", [&] { sceneLoaded_.Invoke(name); });
}

// ---- Free helpers -----------------------------------------------------------

DelayedCallHandle DelayCall(float delay, std::function<void()> call, bool realtime, Ref<Object> owner) {
    // The control block, not the object, goes into the entry; the call is dropped if that block is
    // no longer alive when its time comes.
    return Engine::Instance().delayedCalls().Schedule(std::move(call), delay, realtime, owner.Control(),
                                                      "DelayCall");
}

RoutineHandle StartRoutine(Routine routine, std::string name, Ref<Object> owner) {
    return Engine::Instance().routines().Start(std::move(routine), std::move(name), owner.Control());
}

}  // namespace engine
