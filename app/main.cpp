// Tessera: reads the flags, picks the backends and starts the first scene.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/AppHost.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/foundation/model/SystemLanguage.h"
#include "game/tools/DeveloperAccess.h"
#include "game/ui/ClassicScreen.h"
#include "platform/DeviceServices.h"
#include "platform/EngineQueuePump.h"
#include "platform/GameServices.h"
#include "scenes/SceneRegistry.h"

namespace {

// The names --scene accepts: the scenes the game registers, read from a
// throwaway engine so that the list cannot drift from the registry.
std::vector<std::string> RegisteredSceneNames() {
    engine::Engine probe;
    scenes::RegisterAllScenes(probe);
    return probe.SceneNames();
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParsedOptions parsed = app::ParseOptions(argc, argv, RegisteredSceneNames());
    std::cout << parsed.out;
    std::cerr << parsed.err;
    if (!parsed.options) return parsed.exitCode;
    const app::Options& options = *parsed.options;
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    engine::AppConfig config;
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    config.frames = options.frames;
    config.screenshot = options.screenshot;
    const std::optional<std::string>& dataDir = options.dataDir;
    const std::optional<std::uint64_t>& seed = options.seed;

    if (!config.headless) {
        std::string reason = engine::AppHost::WindowUnavailableReason();
        if (!reason.empty()) {
            std::cerr << "tessera: " << reason << "\n";
            return 2;
        }
    }

    // --lang was checked by the parser; without it the locale decides (English when unknown).
    if (options.lang) SystemLanguage::SetOverride(LanguageFromCode(*options.lang));
    engine::FontLibrary::Shared().SetLanguage(std::string(LanguageCode(SystemLanguage::Current())));

    if (dataDir) engine::DataFolder::SetOverride(*dataDir);
    engine::PlayerPrefs::OpenDefault(engine::DataFolder::Path());
    if (seed) engine::Random::Seed(*seed);

    if (config.headless || std::getenv("CI"))
        engine::Audio::Init(std::make_unique<engine::NullAudioDevice>());
    else
        engine::Audio::Init();

    // The outside services from the data folder, built exactly as the soak builds them.
    platform::GameServices services(engine::DataFolder::Path(), !config.headless);
    // The store, audio-ad and network stand-ins, from the same settings.
    platform::LocalDeviceServices deviceServices(services.Local().Settings(), engine::DataFolder::Path(),
                                                 !config.headless);

    engine::Screen::SetSize(config.width, config.height);
    engine::Engine engine;
    platform::PumpWithEngine(engine);
    engine::UISystem::Install(engine);
    engine::TweenManager::Instance().AttachToEngine();
    scenes::RegisterAllScenes(engine);
    // The developers' debug log (info lines, developer buttons) is off unless the hidden unlock
    // switched it on for this launch, or --verbose asks for the tracing.
    Kel::UnitTest::ReleaseCheatTool::ApplyLaunchSwitch();
    if (options.verbose) engine::Log::SetDebugEnabled(true);
    // The game opens on the loading scene in the layout that suits the screen; it checks for an
    // update and goes on to the home scene, which opens on the home screen. A game scene asked for
    // with --scene plays the classic game, continued when a board is saved.
    if (options.scene && (options.scene->rfind("GamePlay", 0) == 0 || options.scene->rfind("Tutorial", 0) == 0))
        GameState::playMode = ClassicModeFromSave();
    GameState::isPhoneLayout = IsPhoneRatio(config.width, config.height);
    std::string first = options.scene.value_or(GameState::isPhoneLayout ? "Loading" : "Loading_Tablet");
    if (!engine.RequestSceneLoad(first)) return 2;
    int rc = engine::AppHost::Run(engine, config);
    engine::PlayerPrefs::Save();
    engine::Audio::Shutdown();
    return rc;
}
