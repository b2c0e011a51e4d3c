// The guided first game's driver: the ordered list of its step actions and the index of the step
// run last. The start-up, the board's clear step, the rotate booster and the guided game's own
// button move it on; the scene sets the list.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

class TutorialUI;

class TutorialController : public Utils::Singleton<TutorialController> {
public:
    // Moves to the next step and runs it, when there is one.
    void DoNextAction();
    // Runs step `n` again (the no-more-move replay); an index off the list is logged and ignored.
    void DoActionByIndex(int n);
    void DoBackAction();
    void ResetStep() { currentStep = -1; }
    // No step can follow (the ending has started).
    void SkipAllAction() { currentStep = static_cast<int>(lstTutoEvent.size()); }

    int CurrentStep() const { return currentStep; }
    // How many times the game was moved on (the start-up's call included).
    int ActionsAsked() const { return actionsAsked_; }
    TutorialUI* GetTutorialUI() const { return tutorialUI.Get(); }

    // Set in the scene.
    engine::Ref<TutorialUI> tutorialUI;
    std::vector<std::function<void()>> lstTutoEvent;

    // The step reached, as reported to analytics (0 to 3).
    int RealStep = 0;

private:
    void Run(int index);
    int currentStep = -1;
    int actionsAsked_ = 0;
};
