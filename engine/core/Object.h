// Base of every engine object (game objects and components): a name, an
// instance id, and an alive flag kept in a control block that outlives the
// object, so weak handles (Ref) can tell when it has been destroyed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Bumped by every change that can alter which objects a search by type finds: an object or a
// component made or destroyed, an object activated or deactivated, an engine made or gone.
// Searches keep their answers while it stays the same; the screen is marked as changed.
std::uint64_t ObjectTreeVersion();
void ObjectTreeChanged();

// Shared by an object and every Ref to it. The engine clears `alive` when the
// object is destroyed and frees the object later; handles only ever look here.
struct ObjectControl {
    Object* object = nullptr;
    bool alive = true;
    int instanceId = 0;
    std::string name;
    // Routines and delayed calls owned by this object still scheduled; lets
    // deactivation and destruction skip the schedulers when there is nothing to stop.
    int routineCount = 0;
    int delayedCallCount = 0;
};

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return control_->name; }
    virtual void SetName(std::string name) { control_->name = std::move(name); }
    int GetInstanceID() const { return control_->instanceId; }
    // False from the moment the engine destroys the object.
    bool IsAlive() const { return control_->alive; }
    const std::shared_ptr<ObjectControl>& Control() const { return control_; }
    // What the object is, for the engine's own dispatch without RTTI.
    enum class Kind { Other, GameObject, Component };
    Kind kind() const { return kind_; }

protected:
    void SetKind(Kind kind) { kind_ = kind; }
    // Called by the engine when the object leaves the world; every Ref to it reads as none from here on.
    void MarkDestroyed() {
        control_->alive = false;
        ObjectTreeChanged();
    }

private:
    friend class Engine;
    std::shared_ptr<ObjectControl> control_;
    Kind kind_ = Kind::Other;
};

}  // namespace engine
