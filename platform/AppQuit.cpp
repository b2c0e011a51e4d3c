/*
 * Sends a quit request to the installed handler if there is one, otherwise into SDL's event queue
 * for the event loop to pick up.
 */
#include "platform/AppQuit.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace platform {
namespace {

// Built on first use, whatever the static initialisation order.
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void RequestAppQuit() {
    if (Handler()) {
        Handler()();
        return;
    }
    engine::Log::Info("The application quits");
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;  // headless: the run ends after its frames
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SetAppQuitHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

}  // namespace platform
