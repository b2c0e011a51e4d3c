// The guided first game's driver. The start-up sequence hands it the game once the grid exists;
// until the guided game's steps are written it only counts the steps it was asked for.
#pragma once
#include "game/foundation/Singleton.h"

class TutorialController : public Utils::Singleton<TutorialController> {
public:
    // Plays the guided game's next step.
    void DoNextAction();
    int ActionsAsked() const { return actionsAsked_; }

private:
    int actionsAsked_ = 0;
};
