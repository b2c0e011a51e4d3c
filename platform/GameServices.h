// The outside services exactly as the game runs them on a data folder:
// settings from services.json (the shipped example on a first start), remote
// values from remote_config.json, events to analytics.jsonl; ads drawn on the
// game's screen in a window, or closing by themselves after their time when
// headless. The game and the soak both start their services here, so a soak
// plays what the player's data folder holds.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/MainThreadQueue.h"
#include "platform/Services.h"

namespace platform {

class EngineAdPresenter;
class EnginePurchaseSheet;

class GameServices {
public:
    // Builds the services and installs them; the previous set comes back when
    // this goes. onScreenAds: put the ad panels on the engine's screen (a window).
    GameServices(const std::filesystem::path& dataFolder, bool onScreenAds,
                 MainThreadQueue& queue = MainThreadQueue::Main());
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    LocalServices& Local() { return *local_; }

    // Writes the shipped example services.json into the folder when it has none,
    // so that every service works out of the box.
    static void EnsureSettingsFile(const std::filesystem::path& dataFolder);

private:
    std::unique_ptr<EngineAdPresenter> presenter_;
    std::unique_ptr<EnginePurchaseSheet> sheet_;
    std::unique_ptr<LocalServices> local_;
    std::unique_ptr<ScopedServices> installed_;
};

}  // namespace platform
