/*
 * Moves through a list of step callbacks: each move sets currentStep before Run calls the step, so
 * a step that reads the index finds its own.
 */
#include "game/modes/TutorialController.h"

#include <string>

#include "engine/base/Log.h"

void TutorialController::Run(int index) {
    if (index < 0 || index >= static_cast<int>(lstTutoEvent.size())) return;
    // Copied first: a step may replace the list (a scene reload) while it runs.
    const std::function<void()> step = lstTutoEvent[static_cast<size_t>(index)];
    if (step) step();
}

void TutorialController::DoNextAction() {
    ++actionsAsked_;
    currentStep += 1;
    Run(currentStep);
}

void TutorialController::DoActionByIndex(int n) {
    if (n < 0 || n >= static_cast<int>(lstTutoEvent.size())) {
        engine::Log::Error("TutorialController: no step " + std::to_string(n) +
                           " in the guided game; ignored");
        return;
    }
    currentStep = n;
    Run(n);
}

// From step 0 this leaves currentStep at -1, the same state as ResetStep, and runs nothing.
void TutorialController::DoBackAction() {
    currentStep -= 1;
    if (currentStep >= 0) Run(currentStep);
}
