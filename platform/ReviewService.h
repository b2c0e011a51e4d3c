// The store's in-app review service: a review flow is asked for, then
// launched; the store decides whether anything shows. Answers arrive on the
// main thread, in a later frame.
#pragma once
#include <functional>
#include <string>

namespace platform {

struct ReviewInfo {
    int flowId = 0;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // onFlow(info, error): error is empty when the store gave a flow.
    virtual void RequestReviewFlow(
        std::function<void(const ReviewInfo&, const std::string& error)> onFlow) = 0;
    // onEnded runs once the flow is over, whatever the player did.
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onEnded) = 0;
};

}  // namespace platform
