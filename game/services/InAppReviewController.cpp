#include "game/services/InAppReviewController.h"

#include <memory>
#include <string>

#include "platform/DeviceServices.h"

void InAppReviewController::ReviewRequest() {
    ++requests_;
    StartRoutine(ReviewRoutine(), "ReviewRoutine");
}

engine::Routine InAppReviewController::ReviewRoutine() {
    engine::NextFrame frame;
    co_await frame;
    platform::ReviewService* store = service ? service : platform::DeviceServices::Current().review;
    if (store == nullptr) co_return;

    // The answers land in state the routine shares with the callbacks, so a
    // late answer after this component is gone writes into nothing that died.
    struct Flow {
        bool answered = false;
        bool ended = false;
        platform::ReviewInfo info;
        std::string error;
    };
    auto flow = std::make_shared<Flow>();
    store->RequestReviewFlow([flow](const platform::ReviewInfo& info, const std::string& error) {
        flow->answered = true;
        flow->info = info;
        flow->error = error;
    });
    auto answered = engine::WaitUntil([flow] { return flow->answered; });
    co_await answered;
    // A refused request ends quietly: the store's quota or a missing store is not the player's concern.
    if (!flow->error.empty()) co_return;

    store->LaunchReviewFlow(flow->info, [flow] { flow->ended = true; });
    auto ended = engine::WaitUntil([flow] { return flow->ended; });
    co_await ended;
}
