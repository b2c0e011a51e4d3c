// Draws through an SDL_Renderer: a window (accelerated when the system offers it, else software)
// or an off-screen surface. Textures are uploaded once per Texture id and dropped when it dies.
// A frame's draws are kept until it ends; an opaque rect drops the draws it hides wholly (the
// screen under a scene's black fade, a page under an opaque panel), so they cost nothing.
// Off-screen, upright pictures and translucent rects are blended straight into the surface, with
// SDL's own arithmetic, several pixels at a time: SDL's software blitter goes one pixel at a time.
#pragma once
#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Color;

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
    // Of the frame drawn so far: the draws kept, and those dropped under an opaque rect.
    size_t PendingDraws() const;
    size_t HiddenDraws() const { return hidden_; }
    // Off-screen: the pictures kept scaled to the size they are drawn at, and their bytes.
    size_t ScaledCopies() const { return scaled_.size(); }
    size_t ScaledCopyBytes() const { return scaledBytes_; }
    static constexpr size_t kScaledCopyBudget = 24u << 20;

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
    void Quad(float texWidth, float texHeight, const RectF& src, const RectF& dst, float rotationDeg,
              Vec2F pivot, ColorF tint);
    // The part `src` of the texture scaled to the whole-pixel rect `dst`, made once the way SDL's
    // software renderer scales it for every draw; null where the draw is not a plain scaled copy.
    struct ScaledCopyEntry;
    const ScaledCopyEntry* ScaledCopy(const std::shared_ptr<const Texture>& texture, const RectF& src,
                                      const RectF& dst);
    // Off-screen: a piece of a picture on whole pixels, blended by our own loop; false where it
    // must go through SDL.
    bool OwnPiece(const std::shared_ptr<const Texture>& texture, const RectF& src, const RectF& whole,
                  ColorF tint);
    // A rect of one colour on whole pixels: copied when opaque (hiding what it covers wholly);
    // `plain`: blended as SDL blends a copy without modulation.
    void QueueFill(const RectF& whole, SDL_Color color, bool plain = false);
    void DropScaledCopies(bool all);
    void RadialFan(const Texture& t, const RectF& src, const RectF& dst, float rotationDeg, Vec2F pivot,
                   ColorF tint, int origin, float amount, bool clockwise);
    void Submit(SDL_Texture* texture);
    // The whole pixels [x0, x1) x [y0, y1) a draw may touch, cut by the clip in force.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        bool Contains(const PixelBox& o) const {
            return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
        }
    };
    PixelBox Clipped(PixelBox box) const;
    struct Command;  // a clear, a filled rect or a batch of textured triangles
    void Queue(const Command& command);
    void HideUnder(const PixelBox& opaque);
    void Flush();

    struct Cached {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture;
        size_t bytes;
    };
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned when drawing off-screen
    bool accelerated_ = false;
    bool premultiplied_ = false;
    bool ownBlend_ = false;  // off-screen on an XRGB8888 surface: our own blend loops
    int frame_ = 0;
    std::unordered_map<uint64_t, Cached> textures_;
    std::shared_ptr<const Texture> roundTexture_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> premultiplyBuffer_;  // a picture's premultiplied pixels while it uploads
    // The frame's draws, in order, until EndFrame or a screenshot sends them to SDL.
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> frameVertices_;
    std::vector<int> frameIndices_;
    // The pictures the frame's own blends read, alive until the frame is sent.
    std::vector<std::shared_ptr<const Texture>> frameTextures_;
    bool clipped_ = false;
    PixelBox clip_;
    int outWidth_ = 0, outHeight_ = 0;
    struct ScaledCopyEntry {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;  // drawn by SDL
        std::vector<uint8_t> pixels;     // or blended by our own loop: straight RGBA rows
        bool uniform = false;            // or every texel of the piece is `color` (r, g, b, a): a filled rect
        std::array<uint8_t, 4> color{};
        size_t bytes = 0;
        std::list<std::array<int64_t, 7>>::iterator lru;
    };
    std::map<std::array<int64_t, 7>, ScaledCopyEntry> scaled_;  // texture id, source rect, size
    std::list<std::array<int64_t, 7>> scaledLru_;               // most recently drawn first
    size_t scaledBytes_ = 0;
    size_t released_ = 0;  // bytes of textures let go since the heap was last trimmed
    size_t hidden_ = 0;
};

}  // namespace engine
