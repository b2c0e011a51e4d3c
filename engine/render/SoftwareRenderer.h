// Off-screen rasterizer into a premultiplied RGBA buffer: alpha blending, bilinear or nearest
// scaling, rotation, sliced and filled sprites, nested clips. Needs no display at all.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SoftwareRenderer : public Renderer {
public:
    enum class Filter { Bilinear, Nearest };

    SoftwareRenderer(int width, int height);

    void Resize(int width, int height);
    void SetFilter(Filter filter) { filter_ = filter; }
    Filter GetFilter() const { return filter_; }

    void BeginFrame(ColorF clear) override;
    void EndFrame() override {}
    SizeI OutputSize() const override { return {width_, height_}; }
    Bitmap Screenshot() override;

    void DrawRect(const RectF& rect, ColorF color, float cornerRadius = 0) override;
    using Renderer::DrawSprite;
    void DrawSprite(const Sprite& sprite, const RectF& dst, const SpriteDrawOptions& options) override;

    // Writes the current frame as a PNG.
    bool SaveScreenshot(const std::string& path) { return Screenshot().SavePng(path); }

private:
    struct Radial {
        int origin;
        float amount;
        bool clockwise;
    };
    void Blit(const Texture& texture, const RectF& src, const RectF& dst, float rotationDeg, Vec2F pivot,
              ColorF tint, const Radial* radial);

    struct PixelBox {
        int x0, y0, x1, y1;
    };
    struct Column {
        int index, next;
        uint32_t weight;
    };
    void BlitAxisAligned(const Texture& texture, const RectF& src, const RectF& dst, const uint32_t m[4],
                         bool plainTint, PixelBox out, PixelBox texels);

    std::vector<Column> columns_;
    int width_ = 0;
    int height_ = 0;
    Filter filter_ = Filter::Bilinear;
    std::vector<uint32_t> pixels_;  // 0xAABBGGRR, premultiplied
};

}  // namespace engine
