// Puts the local stand-in ads on screen. The local ad services decide what
// loads and when; a presenter only shows the panel and says when it closed.
#pragma once
#include <functional>
#include <string>

#include "platform/AdMediation.h"
#include "platform/MainThreadQueue.h"

namespace platform {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Shows a full-screen ad; onClosed(watchedToEnd) runs once when it goes away.
    virtual void PresentFullscreen(AdKind kind, const std::string& placement, double showSeconds,
                                   std::function<void(bool watchedToEnd)> onClosed) = 0;
    // Shows or hides a banner or medium rectangle at its rectangle.
    virtual void SetAdViewVisible(AdKind kind, bool visible, AdRect rect) = 0;
};

// For runs without a screen: the ad "plays" for its time and then closes by
// itself, watched to the end.
class TimedAdPresenter : public AdPresenter {
public:
    explicit TimedAdPresenter(MainThreadQueue& queue = MainThreadQueue::Main()) : queue_(queue) {}
    void PresentFullscreen(AdKind kind, const std::string& placement, double showSeconds,
                           std::function<void(bool watchedToEnd)> onClosed) override;
    void SetAdViewVisible(AdKind kind, bool visible, AdRect rect) override;

private:
    MainThreadQueue& queue_;
};

}  // namespace platform
