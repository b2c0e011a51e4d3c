// Asks the store for its in-app review prompt. The popups decide when; this component only runs
// the store's review flow.
#pragma once
#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"
#include "platform/ReviewService.h"

class InAppReviewController : public Utils::Singleton<InAppReviewController> {
public:
    // Starts one review flow and returns at once: the store is asked one frame later, and
    // the game never learns what the player did. Two calls run two flows.
    void ReviewRequest();

    // How many flows were asked for in this run.
    int RequestCount() const { return requests_; }

    // The store's review service; none reads the installed one when a flow starts.
    platform::ReviewService* service = nullptr;

private:
    engine::Routine ReviewRoutine();

    int requests_ = 0;
};
