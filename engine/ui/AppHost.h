// Runs an engine frame loop for the app: in a real window (SDL input turned
// into pointer events, resizes into screen sizes, focus and minimise into the
// application callbacks), or headless with a fixed step and an optional
// off-screen screenshot of the last frame.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Engine;

struct AppConfig {
    std::string title = "Tessera";
    bool headless = false;
    int width = 1080;   // screen pixels (headless) or the window's logical size is derived from it
    int height = 1920;
    int frames = -1;    // frames to run, then stop; -1 runs until the window closes
    std::string screenshot;  // PNG of the last frame, when set
    float fixedStep = 1.f / 60.f;
};

class AppHost {
public:
    // Runs the loop; returns the process exit code. `onFrame` runs after every frame.
    static int Run(Engine& engine, const AppConfig& config, const std::function<void()>& onFrame = {});
    // A one-line reason when no window can be opened here, else empty.
    static std::string WindowUnavailableReason();
};

}  // namespace engine
