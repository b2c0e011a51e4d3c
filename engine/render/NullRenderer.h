// Draws nothing; counts calls so logic tests can see that something was drawn.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Satisfies the drawing interface without a backend. The non-virtual draws in Renderer end in the
// DrawSprite override, so sliced sprites, filled sprites and every rendered line of text add to
// the same sprite counter. BeginFrame counts frames but resets nothing, so totals run for the
// object's lifetime.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 1080, int height = 1920) : size_{width, height} {}

    void BeginFrame(ColorF) override { ++frames_; }
    void EndFrame() override {}
    SizeI OutputSize() const override { return size_; }
    Bitmap Screenshot() override { return Bitmap(size_.width, size_.height); }
    void DrawRect(const RectF&, ColorF, float = 0) override { ++rects_; }
    using Renderer::DrawSprite;
    void DrawSprite(const Sprite&, const RectF&, const SpriteDrawOptions&) override { ++sprites_; }

    // Takes effect on the next OutputSize call; the counters stay as they are.
    void Resize(int width, int height) { size_ = {width, height}; }
    int Frames() const { return frames_; }
    int Rects() const { return rects_; }
    int Sprites() const { return sprites_; }

private:
    SizeI size_;
    int frames_ = 0, rects_ = 0, sprites_ = 0;
};

}  // namespace engine
