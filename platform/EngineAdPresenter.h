// Puts the local stand-in ads on the game's screen: a full-screen ad panel
// with a close button, and a strip at the bottom for the banner. A rewarded ad
// counts as watched when the player closes it after its time has run.
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "platform/AdPresenter.h"

namespace platform {

class EngineAdPresenter : public AdPresenter {
public:
    void PresentFullscreen(AdKind kind, const std::string& placement, double showSeconds,
                           std::function<void(bool watchedToEnd)> onClosed) override;
    void SetAdViewVisible(AdKind kind, bool visible, AdRect rect) override;

    // The panel on screen now, if any (for tests and tools).
    engine::GameObject* FullscreenPanel() const { return fullscreen_.Get(); }
    engine::GameObject* AdView(AdKind kind) const;
    // Closes the panel as its close button does.
    void CloseFullscreen();

private:
    engine::Ref<engine::GameObject> fullscreen_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> mrec_;
    std::function<void(bool)> onClosed_;
    double shownAt_ = 0;
    double showSeconds_ = 0;
    AdKind kind_ = AdKind::Interstitial;
};

}  // namespace platform
