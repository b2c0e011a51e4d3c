#include "platform/GameServices.h"

#include <system_error>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"
#include "platform/EngineAdPresenter.h"
#include "platform/EnginePurchaseSheet.h"

namespace platform {

void GameServices::EnsureSettingsFile(const std::filesystem::path& dataFolder) {
    const std::filesystem::path settings = dataFolder / "services.json";
    std::error_code ec;
    if (std::filesystem::exists(settings, ec)) return;
    std::filesystem::create_directories(dataFolder, ec);
    // A first start gets the example shipped with the assets, so every service works out of the box.
    const std::filesystem::path example = engine::AssetFolder::Path() / "services.example.json";
    std::filesystem::copy_file(example, settings, ec);
    if (ec)
        engine::Log::Warning("Could not copy " + example.string() + " to " + settings.string() + ": " +
                             ec.message() + "; the outside services use their defaults");
}

GameServices::GameServices(const std::filesystem::path& dataFolder, bool onScreenAds,
                           MainThreadQueue& queue) {
    EnsureSettingsFile(dataFolder);
    if (onScreenAds) {
        presenter_ = std::make_unique<EngineAdPresenter>();
        sheet_ = std::make_unique<EnginePurchaseSheet>();
    }
    local_ = std::make_unique<LocalServices>(dataFolder, queue, presenter_.get(), sheet_.get());
    installed_ = std::make_unique<ScopedServices>(local_->View());
}

GameServices::~GameServices() {
    // Uninstalled before the services go, so nothing reaches them half torn down.
    installed_.reset();
    local_.reset();
    presenter_.reset();
    sheet_.reset();
}

}  // namespace platform
