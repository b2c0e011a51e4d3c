// The guided first game's view: the pointing hand (its fade, its path and its tap), the guide
// text (wiped and typed), the no-more-move notice, and the rotate-then-place hint that moves the
// hand between the turned piece and its target every frame while it is on.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BoardController;
class SpawnerController;
class TranslateController;

class TutorialUI : public engine::Behaviour {
public:
    // Seconds of the hand's fades, its path each way, and one tap.
    static constexpr float kHandFade = 0.5f;
    static constexpr float kHandPath = 1.8f;
    static constexpr float kTap = 0.35f;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;

    // Guide text n of the current language (a missing entry shows the first, logged).
    void ShowGuideTxtByIndex(int n);
    const std::string& GuideTarget() const { return guideTarget_; }

    void ShowHand();
    void HideHand();
    void SetFirstPosHand(engine::Vector3 worldPosition);
    void MoveHandToPos(engine::Ref<engine::Transform> target);
    void ShowAnim();
    void HideAnim();
    bool IsAnimating() const { return animating_; }
    bool IsHandShown() const { return handShown_; }
    // How opaque the hand is drawn now (its group's alpha, else its picture's).
    float HandAlpha() const;
    void ActiveSpecialCase() { isSpecialCase = true; }
    void DeActiveSpecialCase() { isSpecialCase = false; }

    // Dims the board and shows the notice; 1 s after it is in, `replay` runs and the notice goes.
    void ShowNoMoreMove(std::function<void()> replay);
    bool IsNoMoreMoveShown() const { return tfmNoMovePanel && tfmNoMovePanel->activeSelf(); }

    // Set in the scene.
    engine::Ref<engine::Transform> tfmHand;
    std::string sprtHandOrigin;
    engine::Ref<engine::Image> imgHand;
    // Fades the whole hand (the finger and its tap ring) when set; otherwise imgHand alone fades.
    engine::Ref<engine::CanvasGroup> cgHand;
    engine::Ref<engine::GameObject> tfmNoMovePanel;
    engine::Ref<engine::Image> imgNoMovePanel;
    engine::Ref<engine::Image> imgNoMove;
    engine::Ref<engine::Text> txtGuide;
    std::vector<engine::Ref<engine::Image>> lstUiOutlines;
    engine::Ref<engine::Text> txtGemRotate;
    engine::Ref<engine::Text> txtGemReSpawn;

    // The hint's two ends.
    engine::Ref<engine::Transform> handTarget;
    engine::Vector3 handStart{};
    bool isSpecialCase = false;
    // 0 none yet, 1 pointing at the target, 2 tapping the piece.
    int handMode = 0;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<TranslateController> translateController;

private:
    // The hand's path and its fade are stopped apart: a new path must not freeze a fade half way
    // (the hand would stay see-through), nor a fade stop the hand on its way.
    void StopHandMove();
    void StopHandFade();
    std::string guideTarget_;
    bool animating_ = false;
    bool handShown_ = false;
};
