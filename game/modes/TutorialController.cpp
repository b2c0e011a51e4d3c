#include "game/modes/TutorialController.h"

#include <string>

#include "engine/base/Log.h"

void TutorialController::DoNextAction() {
    ++actionsAsked_;
    engine::Log::Info("TutorialController: step " + std::to_string(actionsAsked_) + " of the guided game");
}
