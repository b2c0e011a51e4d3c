// The game's outside services for one soak run, built from the run's data folder by the same
// code as the game's (services.json, remote_config.json, analytics.jsonl), so that a soak plays
// what a player with that folder gets. Without a folder the run gets a fresh one of its own,
// which goes with it. Build it before the harness and attach it once the harness exists: the
// game's objects must go before the services they listen to.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/EngineQueuePump.h"
#include "platform/GameServices.h"
#include "platform/MainThreadQueue.h"

namespace soak {

class SoakServices {
public:
    explicit SoakServices(const std::string& dataDir) {
        if (dataDir.empty()) {
            static std::atomic<int> runs{0};
            folder_ = std::filesystem::temp_directory_path() /
                      ("tessera-soak-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
            std::filesystem::remove_all(folder_);
            ownsFolder_ = true;
        } else {
            folder_ = dataDir;
        }
        // The services' delays (an ad's load, the store's answer) run on the game's clock, as
        // everything else in a soak does: frames go faster than real time, and a wait counted in
        // frames must see the same answers on a fast machine as on a loaded one.
        // A new engine starts its clock at zero again; the services' clock goes on from where it was.
        queue_.SetClock([this] {
            double now = clockBase_ + engine::Time::unscaledTimeAsDouble();
            if (now < clockLast_) {
                clockBase_ += clockLast_ - now;
                now = clockLast_;
            }
            clockLast_ = now;
            return now;
        });
        services_ = std::make_unique<platform::GameServices>(folder_, false, queue_);
    }
    ~SoakServices() {
        services_.reset();
        if (ownsFolder_) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }
    SoakServices(const SoakServices&) = delete;
    SoakServices& operator=(const SoakServices&) = delete;

    // The services' answers arrive through the engine's frames from here on.
    void Attach(engine::Engine& engine) { platform::PumpWithEngine(engine, queue_); }

    const std::filesystem::path& Folder() const { return folder_; }
    platform::LocalServices& Local() { return services_->Local(); }

private:
    std::filesystem::path folder_;
    bool ownsFolder_ = false;
    double clockBase_ = 0.0;
    double clockLast_ = 0.0;
    platform::MainThreadQueue queue_;
    std::unique_ptr<platform::GameServices> services_;
};

}  // namespace soak
