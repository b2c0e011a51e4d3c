/*
 * Opens an SDL window once a display has been probed for, and turns a failure at either step into
 * one message that is both logged and handed to the caller. The probe also starts SDL's video
 * subsystem, which must be up before a window can be created. The resulting object owns the SDL
 * handle and destroys it in its destructor.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {
// A variable set to an empty string counts as unset, so an empty DISPLAY is treated like a missing
// one.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

std::string Display::Probe() {
    // An explicit video driver (offscreen, dummy, kmsdrm...) is the user's choice; only the
    // common case of a desktop session without a display is caught by name.
#if defined(__linux__)
    if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
        return "No display found (DISPLAY is not set); run with --headless to play without a window";
#endif
    // SDL counts the starts of a subsystem, so the SDL_WasInit test keeps repeated probes from
    // adding to that count.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("Could not open the display (") + SDL_GetError() +
               "); run with --headless to play without a window";
    return {};
}

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
    std::string problem = Display::Probe();
    SDL_Window* w = nullptr;
    if (problem.empty()) {
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, config.width), std::max(1, config.height), flags);
        if (!w) problem = std::string("Could not create the window (") + SDL_GetError() + ")";
    }
    if (!w) {
        Log::Error(problem);
        if (error) *error = problem;
        return nullptr;
    }
    // The constructor is private and out of std::make_unique's reach, hence the plain new.
    return std::unique_ptr<Window>(new Window(w));
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace engine
