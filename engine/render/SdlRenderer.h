// Draws through an SDL_Renderer: a window (accelerated when the system offers it, else software)
// or an off-screen surface. Textures are uploaded once per Texture id and dropped when it dies.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Window;

class SdlRenderer : public Renderer {
public:
    // The renderer must be destroyed before its window.
    static std::unique_ptr<SdlRenderer> ForWindow(Window& window, bool vsync = true,
                                                  std::string* error = nullptr);
    // Off-screen, on SDL's software renderer drawing into a surface: the same rasterizer a window
    // without a GPU uses, so screenshots show what such a player sees. Needs no display and does
    // not start SDL's video subsystem. Null (logged) when SDL cannot make the surface.
    static std::unique_ptr<SdlRenderer> ForSurface(int width, int height);
    ~SdlRenderer() override;

    bool Accelerated() const { return accelerated_; }
    size_t CachedTextures() const { return textures_.size(); }

    void BeginFrame(ColorF clear) override;
    void EndFrame() override;
    SizeI OutputSize() const override;
    // The frame drawn so far. A window's frame must be taken before EndFrame, since presenting may
    // discard the buffer; an off-screen frame stays until the next BeginFrame.
    Bitmap Screenshot() override;

    void DrawRect(const RectF& rect, ColorF color, float cornerRadius = 0) override;
    using Renderer::DrawSprite;
    void DrawSprite(const Sprite& sprite, const RectF& dst, const SpriteDrawOptions& options) override;

protected:
    void OnClipChanged() override;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* Upload(const std::shared_ptr<const Texture>& texture);
    void Quad(const Texture& t, const RectF& src, const RectF& dst, float rotationDeg, Vec2F pivot,
              ColorF tint);
    void RadialFan(const Texture& t, const RectF& src, const RectF& dst, float rotationDeg, Vec2F pivot,
                   ColorF tint, int origin, float amount, bool clockwise);
    void Submit(SDL_Texture* texture);

    struct Cached {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture;
    };
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned when drawing off-screen
    bool accelerated_ = false;
    bool premultiplied_ = false;
    int frame_ = 0;
    std::unordered_map<uint64_t, Cached> textures_;
    std::shared_ptr<const Texture> roundTexture_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
