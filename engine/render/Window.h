// The game window. Creating one first checks that a display exists, so a machine without one
// gets a clear message instead of an SDL failure deep inside start-up.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Display {
public:
    // Empty when a window can be opened; otherwise the message to show the player.
    static std::string Probe();
};

struct WindowConfig {
    std::string title = "Tessera";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
};

class Window {
public:
    // Null with the reason in *error when no window could be opened.
    static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    void SetTitle(const std::string& title);

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace engine
