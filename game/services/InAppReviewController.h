// Asks the store for its in-app review prompt. The popups decide when; this component only runs
// the store's review flow.
#pragma once
#include "game/foundation/Singleton.h"

class InAppReviewController : public Utils::Singleton<InAppReviewController> {
public:
    // Starts one review flow and returns at once.
    void ReviewRequest();

    // How many flows were asked for in this run.
    int RequestCount() const { return requests_; }

private:
    int requests_ = 0;
};
