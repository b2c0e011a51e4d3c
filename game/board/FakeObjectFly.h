// Sends collected things flying along curves: one marker (a gem or a coin) from a cleared slot to
// its counter, or a burst of copies (coins) from an anchor to a target. Start delays run on real
// time, the flights themselves on game time.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

class FakeObjectFly : public engine::Behaviour {
public:
    static constexpr float kFlyTime = 0.5f;

    // After `delay` (real time) this object jumps to the anchor, flies to `target` and shrinks
    // to 0.8 on the way; onArrive runs on arrival.
    void PlaySingleObject(float delay, engine::Vector3 target, std::function<void()> onArrive = {});
    // Flies marker `index` of lstObject from where it stands to `target` (no delay).
    void PlaySingleObject(int index, engine::Vector3 target, std::function<void()> onArrive = {});
    // A burst of ceil(count) copies of the template from the anchor to `target`, launched on the
    // burst schedule; each copy is destroyed when it lands.
    void MultiObject(float count, engine::Ref<engine::Transform> target);
    // After `delay` (real time) the clone flies from `start` to `target`; callBack runs on arrival.
    void SingleObject(engine::Vector3 start, float delay, engine::Vector3 target);
    void CreateCloneObject(engine::Transform* parent, engine::Vector3 position);

    void SetupPrefab(engine::Prefab prefab) { template_ = std::move(prefab); }
    void SetDirectAnim(int direction) { direction_ = direction; }
    void DelegateObject(std::function<void()> callBack) { callBack_ = std::move(callBack); }
    engine::Ref<engine::Transform> TfmParentDia() const { return tfmParentDia; }
    engine::Ref<engine::Image> ImgFakeSprite() const { return _ImgFakeSprite; }
    engine::Ref<engine::GameObject> Clone() const { return clone_; }
    // Copies of a burst still in the air.
    int FlyingCount() const;

    // Set in the scene.
    engine::Ref<engine::Transform> tfmParentDia;
    engine::Ref<engine::Image> _ImgFakeSprite;
    std::vector<engine::Ref<engine::Image>> lstObject;

private:
    void Fly(engine::Transform& object, engine::Vector3 from, engine::Vector3 to,
             std::function<void()> onArrive);
    void LaunchCopy(engine::Vector3 target);

    engine::Prefab template_;
    engine::Ref<engine::GameObject> clone_;
    int direction_ = 1;
    std::function<void()> callBack_;
    std::vector<engine::Ref<engine::GameObject>> flying_;
};
