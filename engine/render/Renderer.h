// The drawing interface the UI draws through. Coordinates are float pixels of the output, y down.
// Backends: SdlRenderer (a window, or off-screen on SDL's software renderer: no display needed) and
// NullRenderer (draws nothing, for logic tests).
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct SpriteDrawOptions {
    ColorF tint{1, 1, 1, 1};
    float rotationDeg = 0;    // counter-clockwise on screen
    Vec2F pivot{0.5f, 0.5f};  // rotation centre, as a fraction of the destination rect
    ImageType type = ImageType::Simple;
    // Sliced: the sprite's border is drawn at border * sliceScale pixels, the middle stretches.
    float sliceScale = 1.0f;
    // Filled: the part of the sprite shown, from the origin on.
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
};

class Renderer {
public:
    virtual ~Renderer();

    virtual void BeginFrame(ColorF clear) = 0;
    virtual void EndFrame() = 0;
    void Present() { EndFrame(); }
    virtual SizeI OutputSize() const = 0;
    // The last drawn frame as straight RGBA.
    virtual Bitmap Screenshot() = 0;

    // Filled rect; a corner radius rounds it with anti-aliased corners.
    virtual void DrawRect(const RectF& rect, ColorF color, float cornerRadius = 0) = 0;
    virtual void DrawSprite(const Sprite& sprite, const RectF& dst, const SpriteDrawOptions& options) = 0;
    void DrawSprite(const Sprite& sprite, const RectF& dst, ColorF tint = {1, 1, 1, 1}, float rotationDeg = 0,
                    Vec2F pivot = {0.5f, 0.5f});
    void DrawFilledSprite(const Sprite& sprite, const RectF& dst, FillMethod method, int origin, float amount,
                          ColorF tint = {1, 1, 1, 1}, bool clockwise = true);
    void DrawSlicedSprite(const Sprite& sprite, const RectF& dst, ColorF tint = {1, 1, 1, 1},
                          float sliceScale = 1);

    // Text in a box: aligned, optionally wrapped to the box width and shrunk to fit (best fit).
    // Answers the size of the laid-out block.
    Vec2F DrawText(const TextStyle& style, std::string_view utf8, const RectF& box,
                   const TextOptions& options = {});
    Vec2F MeasureText(const TextStyle& style, std::string_view utf8, float maxWidth = 0);
    TextLayout& Text() { return *text_; }

    // Clip rects nest: each push intersects with the one before (masks inside masks).
    void PushClip(const RectF& rect);
    void PopClip();
    bool HasClip() const { return !clips_.empty(); }
    RectF CurrentClip() const;

    // Multiplies the alpha of everything drawn (a canvas group's fade).
    void SetGlobalAlpha(float alpha);
    float GlobalAlpha() const { return globalAlpha_; }

protected:
    Renderer();
    virtual void OnClipChanged() {}
    // Clip in force, always inside the output.
    RectF EffectiveClip() const;

private:
    std::vector<RectF> clips_;
    float globalAlpha_ = 1.0f;
    std::unique_ptr<TextLayout> text_;
};

// Splits a sliced draw into up to nine pieces (source texels, destination pixels).
struct SlicePiece {
    RectF src, dst;
};
std::vector<SlicePiece> SliceSprite(const Sprite& sprite, const RectF& dst, float sliceScale);

// Cuts a horizontal or vertical fill down to the shown part; false when nothing shows.
bool CutLinearFill(const Sprite& sprite, const RectF& dst, FillMethod method, int origin, float amount,
                   RectF& srcOut, RectF& dstOut);

// Whether a point (relative to the fill rect, 0..1 both ways, y down) is shown by a radial fill.
bool RadialFillCovers(float u, float v, int origin, float amount, bool clockwise);

}  // namespace engine
