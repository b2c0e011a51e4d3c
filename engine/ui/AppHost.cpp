/*
 * Drives the engine frame by frame, either headless with a fixed step or in an SDL window. The
 * windowed loop waits as long as the pacer asks, collects events during the wait, hands them to
 * the UI, steps the engine and reports the frame back to the pacer. Input is converted to screen
 * pixels with y up before it reaches the event system. Both paths lend a locally owned renderer to
 * UISystem and take it back before returning.
 */
#include "engine/ui/AppHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ScreenDirty.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FramePacer.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Returns a process exit code, 0 when the PNG was written and 1 when not, which both run modes
// pass on.
int WriteScreenshot(Renderer& renderer, const std::string& path) {
    Bitmap shot = renderer.Screenshot();
    if (!shot.SavePng(path)) {
        Log::Error("Could not write the screenshot " + path);
        return 1;
    }
    Log::Info("Screenshot written to " + path);
    return 0;
}

int RunHeadless(Engine& engine, const AppConfig& config, const std::function<void()>& onFrame) {
    Screen::SetSize(config.width, config.height);
    UISystem::SetDrawOnlyWhenChanged(false);
    // A negative count means endless in a window, but a headless run has nobody to close it, so it
    // stops after 60 frames.
    int frames = config.frames < 0 ? 60 : config.frames;
    std::unique_ptr<SdlRenderer> offscreen;
    if (!config.screenshot.empty()) {
        offscreen = SdlRenderer::ForSurface(config.width, config.height);
        if (!offscreen) return 1;
    }
    for (int i = 0; i < frames; ++i) {
        // Only the last frame is drawn: the screenshot is all a headless run shows.
        bool last = i == frames - 1;
        UISystem::SetRenderer(last && offscreen ? offscreen.get() : nullptr);
        engine.Step(config.fixedStep);
        if (onFrame) onFrame();
    }
    // Withdraws the raw pointer before offscreen is destroyed at the end of this function.
    UISystem::SetRenderer(nullptr);
    if (offscreen) return WriteScreenshot(*offscreen, config.screenshot);
    return 0;
}

// The display's refresh rate, 60 when the system does not say.
int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// Scales window coordinates to output pixels, which differ on high-density displays, and flips y
// to count from the bottom. In a 540x960 window with a 1080x1920 output, (100, 60) becomes (200,
// 1800). The lower bound of 1 keeps a window of zero size from dividing by zero.
Vector2 ToScreen(float windowX, float windowY, SDL_Window* window, SizeI output) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = static_cast<float>(output.width) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(output.height) / static_cast<float>(std::max(1, wh));
    return {windowX * sx, static_cast<float>(output.height) - windowY * sy};
}

}  // namespace

std::string AppHost::WindowUnavailableReason() { return Display::Probe(); }

// Exit codes: 0 for success, 1 when the screenshot fails, 2 when the window or its renderer cannot
// be created.
int AppHost::Run(Engine& engine, const AppConfig& config, const std::function<void()>& onFrame) {
    if (config.headless) return RunHeadless(engine, config, onFrame);

    WindowConfig wc;
    wc.title = config.title;
    // A window that fits a laptop screen, in the shape of the requested screen.
    float scale = std::min(1.f, 960.f / static_cast<float>(std::max(1, config.height)));
    // A requested 1080x1920 gives scale 0.5 and a 540x960 window; a height of 960 or less keeps
    // its size. Neither side goes below 200.
    wc.width = std::max(200, static_cast<int>(config.width * scale));
    wc.height = std::max(200, static_cast<int>(config.height * scale));
    std::string error;
    auto window = Window::Create(wc, &error);
    if (!window) {
        Log::Error(error.empty() ? "Could not open a window" : error);
        return 2;
    }
    auto renderer = SdlRenderer::ForWindow(*window, true, &error);
    if (!renderer) {
        Log::Error("Could not create a renderer: " + error);
        return 2;
    }
    UISystem::SetRenderer(renderer.get());
    SizeI out = renderer->OutputSize();
    Screen::SetSize(out.width, out.height);

    // Draw only what changed, at most once per display refresh (vsync or not); sleep while nothing moves.
    UISystem::SetDrawOnlyWhenChanged(true);
    FramePacer pacer(1.0 / RefreshRate(window->Handle()));
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    bool mouseDown = false;
    // The value -1 means that no finger is down; otherwise this is the id of the one finger being
    // followed.
    SDL_FingerID finger = -1;
    int frame = 0;
    std::string shotPath = config.screenshot;
    auto handle = [&](const SDL_Event& ev) {
        EventSystem& es = EventSystem::current();
        SizeI o = renderer->OutputSize();
        switch (ev.type) {
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events; these are skipped because the finger
                // cases below already handle them.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                ScreenDirty::Mark();
                es.PointerDown(ToScreen(ev.button.x, ev.button.y, window->Handle(), o));
                break;
            case SDL_MOUSEMOTION:
                // Motion without the button held is dropped before the screen is marked, so plain
                // hovering causes no redraw.
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                ScreenDirty::Mark();
                es.PointerMove(ToScreen(ev.motion.x, ev.motion.y, window->Handle(), o));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = false;
                ScreenDirty::Mark();
                es.PointerUp(ToScreen(ev.button.x, ev.button.y, window->Handle(), o));
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                // A flipped wheel reports its amounts with the opposite sign, so both axes are
                // negated to get one convention.
                const float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                ScreenDirty::Mark();
                es.Wheel(ToScreen(mx, my, window->Handle(), o),
                         {sign * static_cast<float>(ev.wheel.x), sign * static_cast<float>(ev.wheel.y)});
                break;
            }
            case SDL_FINGERDOWN:
                if (finger != -1) break;  // one finger drives the game
                finger = ev.tfinger.fingerId;
                ScreenDirty::Mark();
                // Touch positions are fractions of the window with y down, so they scale by the
                // output size directly: (0.25, 0.1) on 1080x1920 becomes (270, 1728).
                es.PointerDown({ev.tfinger.x * o.width, (1.f - ev.tfinger.y) * o.height});
                break;
            case SDL_FINGERMOTION:
                if (ev.tfinger.fingerId != finger) break;
                ScreenDirty::Mark();
                es.PointerMove({ev.tfinger.x * o.width, (1.f - ev.tfinger.y) * o.height});
                break;
            case SDL_FINGERUP:
                // Lifting another finger must not end the press that the followed finger began.
                if (ev.tfinger.fingerId != finger) break;
                finger = -1;
                ScreenDirty::Mark();
                es.PointerUp({ev.tfinger.x * o.width, (1.f - ev.tfinger.y) * o.height});
                break;
            case SDL_TEXTINPUT:
                ScreenDirty::Mark();
                InputField::TypeText(ev.text.text);
                break;
            case SDL_KEYDOWN:
                ScreenDirty::Mark();
                if (ev.key.keysym.sym == SDLK_BACKSPACE) InputField::Backspace();
                // Escape on a desktop, the back button on Android.
                if ((ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) && !ev.key.repeat)
                    es.Back();
                if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) InputField::Submit();
                break;
            case SDL_WINDOWEVENT:
                // Whatever the window went through, its next frame is drawn whole.
                ScreenDirty::Mark();
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        SizeI now = renderer->OutputSize();
                        Screen::SetSize(now.width, now.height);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: engine.SetApplicationPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: engine.SetApplicationPaused(false); break;
                    default: break;
                }
                break;
            default: break;
        }
    };
    while (running) {
        // Wait for the next frame: the rest of the display's frame, or while quiet until an event
        // or the next timer. Events that come meanwhile are handed over after the wait.
        std::vector<SDL_Event> events;
        bool wokenByEvent = false;
        while (frame > 0) {  // the first frame comes at once
            double since = std::chrono::duration<double>(Clock::now() - last).count();
            double wait = pacer.WaitSeconds(engine, since);
            if (wait <= 0.0) break;
            SDL_Event ev;
            // Rounds up to whole milliseconds, so 4.2 ms waits 5, and waits at least 1, since a
            // timeout of 0 would make this loop spin.
            if (SDL_WaitEventTimeout(&ev, std::max(1, static_cast<int>(std::ceil(wait * 1000.0))))) {
                events.push_back(ev);
                // Only a quiet wait ends on an event. Otherwise the event is kept and the loop
                // waits out the rest of the frame, so a stream of mouse moves does not raise the
                // frame rate.
                if (pacer.quiet()) {
                    wokenByEvent = true;
                    break;
                }
            } else if (pacer.quiet()) {
                break;  // the timer it waited for is due
            }
        }
        // Takes whatever else is queued without waiting, so a burst of input is handled in one
        // frame.
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) events.push_back(ev);
        auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // A catch-up step, when the pacer gives one, runs before the events, so input meets an
        // engine whose time has already moved on.
        if (float catchUp = pacer.CatchUpFor(elapsed, wokenByEvent); catchUp > 0.f) engine.Step(catchUp);
        for (const SDL_Event& e : events) handle(e);
        engine.Step(pacer.StepFor(elapsed, wokenByEvent));
        // A held button or finger is reported too, so the pacer knows of a press even when the
        // frame drew nothing.
        pacer.FrameDone(engine, UISystem::LastFrameDrew(), mouseDown || finger != -1);
        if (onFrame) onFrame();
        ++frame;
        // Counts frames rather than engine steps: a catch-up step does not use up one of the
        // configured frames.
        if (config.frames >= 0 && frame >= config.frames) running = false;
    }
    int rc = 0;
    if (!shotPath.empty()) {
        // Draw the final frame once more off-screen at the same size, so the picture does not depend on the GPU.
        SizeI o = renderer->OutputSize();
        auto offscreen = SdlRenderer::ForSurface(o.width, o.height);
        if (offscreen) UISystem::RenderFrame(*offscreen);
        rc = offscreen ? WriteScreenshot(*offscreen, shotPath) : 1;
    }
    // UISystem holds a raw pointer to the window's renderer, which is destroyed when this function
    // returns.
    UISystem::SetRenderer(nullptr);
    UISystem::SetDrawOnlyWhenChanged(false);
    return rc;
}

}  // namespace engine
