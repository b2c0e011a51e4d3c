// Tessera: reads the flags, picks the backends and starts the first scene.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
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
#include "game/foundation/model/GameState.h"
#include "game/levels/model/LayoutRecords.h"
#include "platform/EngineAdPresenter.h"
#include "platform/EngineQueuePump.h"
#include "platform/Services.h"
#include "scenes/SceneRegistry.h"

namespace {

const char* kUsage =
    "Usage: tessera [options]\n"
    "  --data-dir DIR     folder for saved progress (default $TESSERA_DATA_DIR, else\n"
    "                     $XDG_DATA_HOME/tessera, else ~/.local/share/tessera)\n"
    "  --lang CODE        en, ru, ja, de, fr, it, zh-TW or ko (default: the system's locale)\n"
    "  --size WxH         screen size in pixels, e.g. 1080x1920 (phone) or 1536x2048 (tablet)\n"
    "  --headless         no window and no audio device; a fixed step of 1/60 s per frame\n"
    "  --frames N         run N frames, then exit 0\n"
    "  --screenshot FILE  write a PNG of the last frame\n"
    "  --seed N           seed of the game's random source\n"
    "  --scene NAME       scene to open first (default: the game's first scene)\n"
    "  --help             this text\n";

const char* kLanguages[] = {"en", "ru", "ja", "de", "fr", "it", "zh-TW", "ko"};

std::string LanguageFromLocale() {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* v : vars) {
        const char* value = std::getenv(v);
        if (!value || !*value) continue;
        std::string s(value);
        if (s.rfind("zh_TW", 0) == 0 || s.rfind("zh_HK", 0) == 0) return "zh-TW";
        std::string two = s.substr(0, 2);
        for (const char* l : kLanguages)
            if (two == l) return l;
        break;
    }
    return "en";
}

// A classic game left unfinished is continued; a missing, empty or unreadable save starts afresh.
PlayMode ClassicModeFromSave() {
    const std::string text = engine::PlayerPrefs::GetString("SAVE_BOARD");
    if (text.empty()) return PlayMode::ClassicNew;
    try {
        const SaveBoardModel saved = SaveBoardModelFromJson(engine::Json::parse(text));
        for (const DataOnBoard& cell : saved.boardData)
            if (cell.isFill) return PlayMode::ClassicContinue;
        for (const SavedShapeSpawned& piece : saved.lstShapeSpawned)
            if (piece.shapeStaticId != -1) return PlayMode::ClassicContinue;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The saved classic board cannot be read (") + e.what() +
                             "); a new game starts");
    }
    return PlayMode::ClassicNew;
}

bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        w = std::stoi(s.substr(0, x));
        h = std::stoi(s.substr(x + 1));
    } catch (...) {
        return false;
    }
    return w >= 100 && h >= 100 && w <= 8192 && h <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppConfig config;
    std::optional<std::string> dataDir, lang, scene;
    std::optional<unsigned long long> seed;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "tessera: " << flag << " needs a value\n" << kUsage;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--headless") {
            config.headless = true;
        } else if (a == "--data-dir") {
            if (!(dataDir = value("--data-dir"))) return 2;
        } else if (a == "--lang") {
            if (!(lang = value("--lang"))) return 2;
        } else if (a == "--scene") {
            if (!(scene = value("--scene"))) return 2;
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v || !ParseSize(*v, config.width, config.height)) {
                std::cerr << "tessera: --size wants WxH, e.g. 1080x1920\n";
                return 2;
            }
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return 2;
            config.frames = std::atoi(v->c_str());
            if (config.frames < 1) {
                std::cerr << "tessera: --frames wants a positive number\n";
                return 2;
            }
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return 2;
            config.screenshot = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return 2;
            seed = std::strtoull(v->c_str(), nullptr, 10);
        } else {
            std::cerr << "tessera: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }

    if (!config.headless) {
        std::string reason = engine::AppHost::WindowUnavailableReason();
        if (!reason.empty()) {
            std::cerr << "tessera: " << reason << "\n";
            return 2;
        }
    }

    std::string language = lang.value_or(LanguageFromLocale());
    bool known = false;
    for (const char* l : kLanguages) known |= language == l;
    if (!known) {
        engine::Log::Warning("Unknown language " + language + ", using en");
        language = "en";
    }
    engine::FontLibrary::Shared().SetLanguage(language);

    if (dataDir) engine::DataFolder::SetOverride(*dataDir);
    engine::PlayerPrefs::OpenDefault(engine::DataFolder::Path());
    if (seed) engine::Random::Seed(*seed);

    if (config.headless || std::getenv("CI"))
        engine::Audio::Init(std::make_unique<engine::NullAudioDevice>());
    else
        engine::Audio::Init();

    // The local stand-ins of the ad, analytics and consent services read their
    // settings from services.json in the data folder; a first start gets the
    // shipped example so that every service works out of the box.
    std::filesystem::path folder = engine::DataFolder::Path();
    std::filesystem::path settings = folder / "services.json";
    std::error_code ec;
    if (!std::filesystem::exists(settings, ec)) {
        std::filesystem::copy_file(
            std::filesystem::path(TESSERA_SOURCE_DIR) / "platform/services.example.json", settings, ec);
        if (ec) engine::Log::Warning("Could not write " + settings.string() + ": " + ec.message());
    }
    std::unique_ptr<platform::EngineAdPresenter> presenter;
    if (!config.headless) presenter = std::make_unique<platform::EngineAdPresenter>();
    platform::LocalServices services(folder, platform::MainThreadQueue::Main(), presenter.get());
    platform::Services::Install(services.View());

    engine::Screen::SetSize(config.width, config.height);
    engine::Engine engine;
    platform::PumpWithEngine(engine);
    engine::UISystem::Install(engine);
    engine::TweenManager::Instance().AttachToEngine();
    scenes::RegisterAllScenes(engine);
    // The game opens on a classic game, in the layout that suits the screen.
    GameState::playMode = ClassicModeFromSave();
    const bool tablet = config.width * 10 > config.height * 7;
    std::string first = scene.value_or(tablet ? "GamePlay_Tablet" : "GamePlay");
    if (!engine.RequestSceneLoad(first)) return 2;
    int rc = engine::AppHost::Run(engine, config);
    engine::PlayerPrefs::Save();
    engine::Audio::Shutdown();
    return rc;
}
