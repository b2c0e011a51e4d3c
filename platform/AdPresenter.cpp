/*
 * Simulates ads without drawing: a full-screen ad is logged and its close callback is posted with
 * the show time as delay.
 */
#include "platform/AdPresenter.h"

#include "engine/base/Log.h"

namespace platform {

void TimedAdPresenter::PresentFullscreen(AdKind kind, const std::string& placement, double showSeconds,
                                         std::function<void(bool watchedToEnd)> onClosed) {
    engine::Log::Info(std::string("[local ad] ") + AdKindName(kind) + " on screen" +
                      (placement.empty() ? "" : " at " + placement));
    // The task owns the callback and does not capture the presenter.
    queue_.PostDelayed(showSeconds, [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed(true);
    });
}

void TimedAdPresenter::SetAdViewVisible(AdKind, bool, AdRect) {}

}  // namespace platform
