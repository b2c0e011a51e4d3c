/*
 * Reduces the convenience draws to the one virtual DrawSprite a backend implements: each fills a
 * SpriteDrawOptions and passes it on, and text becomes one sprite per line. It also keeps the clip
 * stack and the global alpha, which are only stored here; a backend has to read and apply them
 * while drawing. The free functions at the end are pure geometry for sliced and filled sprites.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {

Renderer::Renderer() : text_(std::make_unique<TextLayout>()) {}
Renderer::~Renderer() = default;

void Renderer::DrawSprite(const Sprite& sprite, const RectF& dst, ColorF tint, float rotationDeg,
                          Vec2F pivot) {
    SpriteDrawOptions o;
    o.tint = tint;
    o.rotationDeg = rotationDeg;
    o.pivot = pivot;
    // Passing options picks the virtual overload; passing the tint would call this method again.
    DrawSprite(sprite, dst, o);
}

void Renderer::DrawFilledSprite(const Sprite& sprite, const RectF& dst, FillMethod method, int origin,
                                float amount, ColorF tint, bool clockwise) {
    SpriteDrawOptions o;
    o.tint = tint;
    o.type = ImageType::Filled;
    o.fillMethod = method;
    // The number's meaning depends on the method: 1 is right for Horizontal but top for Vertical.
    o.fillOrigin = origin;
    o.fillAmount = amount;
    o.fillClockwise = clockwise;
    DrawSprite(sprite, dst, o);
}

void Renderer::DrawSlicedSprite(const Sprite& sprite, const RectF& dst, ColorF tint, float sliceScale) {
    SpriteDrawOptions o;
    o.tint = tint;
    o.type = ImageType::Sliced;
    o.sliceScale = sliceScale;
    DrawSprite(sprite, dst, o);
}

Vec2F Renderer::DrawText(const TextStyle& style, std::string_view utf8, const RectF& box,
                         const TextOptions& options) {
    if (utf8.empty()) return {0, 0};
    const TextBlock block = text_->Fit(style, utf8, {box.w, box.h}, options);
    // TextAlign runs row by row, three to a row: MiddleRight is 5, giving column 2 and row 1.
    const int col = static_cast<int>(options.align) % 3;
    const int row = static_cast<int>(options.align) / 3;
    float top = box.y;
    // A block taller than its box spills over equally at both ends: height 60 in a box of 40
    // starts 10 pixels above it.
    if (row == 1) top = box.y + (box.h - block.height) * 0.5f;
    if (row == 2) top = box.Bottom() - block.height;
    top = std::round(top);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        // A blank line draws nothing but keeps its height, since the line's position comes from
        // its index.
        if (line.text.empty()) continue;
        const LineImage img = text_->RenderLine(style, block.pixelSize, line.text);
        if (!img.texture) continue;
        // Each line is aligned by its own image width, not the block's.
        const float w = static_cast<float>(img.texture->Width());
        float x = box.x;
        if (col == 1) x = box.x + (box.w - w) * 0.5f;
        if (col == 2) x = box.Right() - w;
        // Whole pixels keep glyph edges as the font rasterizer drew them.
        const RectF dst{std::round(x), top + block.lineHeight * static_cast<float>(i) + img.offsetY, w,
                        static_cast<float>(img.texture->Height())};
        SpriteDrawOptions o;
        o.tint = style.color;
        DrawSprite(Sprite::FromTexture({}, img.texture), dst, o);
    }
    return {block.width, block.height};
}

Vec2F Renderer::MeasureText(const TextStyle& style, std::string_view utf8, float maxWidth) {
    return text_->Measure(style, utf8, maxWidth);
}

void Renderer::PushClip(const RectF& rect) {
    // Storing the intersection lets PopClip restore the outer clip by dropping one entry. Rects
    // that don't meet leave an empty clip on the stack, which still counts as a clip.
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
    // Called after the stack has changed, because an override may read HasClip and EffectiveClip.
    OnClipChanged();
}

void Renderer::PopClip() {
    if (clips_.empty()) {
        Log::Warning("Renderer: PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
    OnClipChanged();
}

// Unlike EffectiveClip, this may reach beyond the output.
RectF Renderer::CurrentClip() const {
    if (!clips_.empty()) return clips_.back();
    const SizeI s = OutputSize();
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

RectF Renderer::EffectiveClip() const {
    const SizeI s = OutputSize();
    const RectF screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return clips_.empty() ? screen : clips_.back().Intersect(screen);
}

void Renderer::SetGlobalAlpha(float alpha) {
    // Clamping would let NaN through, so non-finite values become fully opaque first.
    globalAlpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

std::vector<SlicePiece> SliceSprite(const Sprite& sprite, const RectF& dst, float sliceScale) {
    const RectF& s = sprite.source;
    const SpriteBorder& b = sprite.border;
    const float scale = sliceScale > 0 ? sliceScale : 1.0f;
    float l = b.left * scale, r = b.right * scale, t = b.top * scale, bo = b.bottom * scale;
    // A rect smaller than its borders shrinks the borders, never flips them.
    if (l + r > dst.w && l + r > 0) {
        // With borders of 20 and 20 on a width of 30, k is 0.75 and each becomes 15. The check for
        // a positive sum prevents a division by zero.
        const float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > dst.h && t + bo > 0) {
        const float k = dst.h / (t + bo);
        t *= k;
        bo *= k;
    }
    // Source cuts use the unscaled borders, as they are in texels; sliceScale affects only the
    // destination.
    float sx[4] = {s.x, s.x + b.left, s.Right() - b.right, s.Right()};
    float sy[4] = {s.y, s.y + b.top, s.Bottom() - b.bottom, s.Bottom()};
    // Borders that meet leave no middle to stretch; a one-texel strip at the seam stands in for it.
    auto widenMiddle = [](float(&v)[4]) {
        if (v[2] - v[1] < 1.0f) {
            // A 64-texel source with borders of 32 has both cuts at 32; they move to 31.5 and
            // 32.5.
            const float mid = std::clamp((v[1] + v[2]) * 0.5f, v[0] + 0.5f, v[3] - 0.5f);
            v[1] = std::max(v[0], mid - 0.5f);
            v[2] = std::min(v[3], mid + 0.5f);
        }
    };
    widenMiddle(sx);
    widenMiddle(sy);
    // Inner seams on whole pixels: no rasterizer leaves a gap or a double-blended line there.
    auto seam = [](float v, float lo, float hi) { return std::clamp(std::round(v), lo, hi); };
    const float dx[4] = {dst.x, seam(dst.x + l, dst.x, dst.Right()),
                         seam(dst.Right() - r, dst.x, dst.Right()), dst.Right()};
    const float dy[4] = {dst.y, seam(dst.y + t, dst.y, dst.Bottom()),
                         seam(dst.Bottom() - bo, dst.y, dst.Bottom()), dst.Bottom()};
    std::vector<SlicePiece> pieces;
    pieces.reserve(9);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SlicePiece p{{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                         {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}};
            // A missing border gives a source of no width or height, so its pieces drop out here.
            if (!p.src.Empty() && !p.dst.Empty()) pieces.push_back(p);
        }
    return pieces;
}

bool CutLinearFill(const Sprite& sprite, const RectF& dst, FillMethod method, int origin, float amount,
                   RectF& srcOut, RectF& dstOut) {
    const float a = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    // Set before the early return, so a false result leaves the uncut rects in the outputs.
    srcOut = sprite.source;
    dstOut = dst;
    if (a <= 0) return false;
    if (method == FillMethod::Horizontal) {
        // Cutting both rects by one fraction keeps the scale: at 0.25, 64 texels over 128 pixels
        // become 16 over 32.
        srcOut.w *= a;
        dstOut.w *= a;
        if (origin == 1) {  // from the right
            srcOut.x = sprite.source.Right() - srcOut.w;
            dstOut.x = dst.Right() - dstOut.w;
        }
    } else {
        srcOut.h *= a;
        dstOut.h *= a;
        // With y down, a fill from the bottom must move its top edge; other origins keep the top.
        if (origin == 0) {  // from the bottom
            srcOut.y = sprite.source.Bottom() - srcOut.h;
            dstOut.y = dst.Bottom() - dstOut.h;
        }
    }
    return true;
}

bool RadialFillCovers(float u, float v, int origin, float amount, bool clockwise) {
    // Written as a negation so that NaN also shows nothing.
    if (!(amount > 0)) return false;
    if (amount >= 1) return true;
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    // Start directions with y down: bottom, right, top, left.
    static constexpr float startAngle[4] = {std::numbers::pi_v<float> / 2, 0.0f,
                                            -std::numbers::pi_v<float> / 2, std::numbers::pi_v<float>};
    // From the top, the right edge's midpoint lies a quarter turn on: clockwise it shows once
    // amount exceeds 0.25, counter-clockwise 0.75.
    float angle = std::atan2(v - 0.5f, u - 0.5f) - startAngle[std::clamp(origin, 0, 3)];
    // With y down, a growing atan2 turns clockwise on screen.
    if (!clockwise) angle = -angle;
    // fmod keeps the sign, so negative angles still need a full turn added to land in the range
    // compared below.
    angle = std::fmod(angle, twoPi);
    if (angle < 0) angle += twoPi;
    return angle < amount * twoPi;
}

}  // namespace engine
