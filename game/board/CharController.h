// The fairy: the animated character who flies into the popups and the tutorial. Moves her across
// the interface and plays her named skeleton animations.
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Effects.h"
#include "game/foundation/Singleton.h"

// The value names are the animations' names in the skeleton.
enum class FairyAnim { idle = 0, talk_idle = 1, lose = 2, win_gem = 3, win_score = 4, fly_foward = 5 };
const char* FairyAnimName(FairyAnim anim);

class CharController : public Utils::Singleton<CharController> {
public:
    // Off-screen to the right, where HideAnimation parks her.
    static constexpr float kHiddenX = 1500.f;

    // Moves her local position to (x, y, 0) over `duration` (linear), then runs onArrive.
    void SetFairyPos(float x, float y, float duration, std::function<void()> onArrive = {});
    void ShowAnimation(FairyAnim anim, bool loop);
    // Off and on again, parked at (1500, 0, 0).
    void HideAnimation();
    // Draws her just above the canvas that holds `popup` (over its cover and panel) while `over`
    // is set; back in her own layer otherwise.
    void SeatAbove(const engine::Transform* popup, bool over);

    // Set in the scene.
    engine::Ref<engine::SkeletonGraphic> skeGrapFairy;
    engine::Ref<engine::GameObject> gobjFairy;
    engine::Ref<engine::Transform> tfmFairy;
};
