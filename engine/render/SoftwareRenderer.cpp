/*
 * Rasterizes rectangles and sprites on the CPU into pixels_, one premultiplied 32-bit word per
 * pixel with red in the low byte and alpha in the high one. BeginFrame overwrites the buffer, the
 * draw calls blend on top in call order, and Screenshot converts the result back to straight
 * alpha. DrawSprite turns each image type into one or more Blit calls; Blit works out the tint,
 * bounds and texel limits, then either walks the turned rect itself or hands unrotated work to
 * BlitAxisAligned. The small packed-pixel helpers all rest on premultiplied input, and a Resize
 * discards the picture.
 */
#include "engine/render/SoftwareRenderer.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Colour is multiplied by the clamped alpha before rounding. With r, g and b in 0..1 no channel
// then exceeds alpha, which Over needs. Red 1 at alpha 0.5 gives 127.5, rounded to 128 in both the
// red and alpha bytes: 0x80000080.
inline uint32_t Pack(ColorF c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return ch(c.r * a) | (ch(c.g * a) << 8) | (ch(c.b * a) << 16) | (ch(a) << 24);
}

// Premultiplied "over": dst * (1 - srcA) + src, two channels per multiply.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    const uint32_t inv = 255 - a;
    // Red and blue sit in separate 16-bit lanes, so one multiply serves both; 255 * 255 still fits
    // a lane and nothing spills into the neighbour.
    uint32_t rb = (dst & 0x00FF00FFu) * inv;
    uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inv;
    // Adding 128 and the value's own high byte before the shift approximates a rounded division by
    // 255. For dst 200 and inv 127: 25400 + 128 + 99 = 25627, and the high byte is 100 (exactly
    // 99.6).
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + 0x00800080u + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    // The plain addition cannot carry between channels as long as each source channel is at most
    // a, because the scaled destination is at most 255 - a.
    return src + (rb | ag);
}

// All four channels times k/256, k in 0..256.
inline uint32_t Scale(uint32_t c, uint32_t k) {
    const uint32_t rb = (((c & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu;
    // Green and alpha were shifted down by 8 before the multiply, so dividing by 256 and moving
    // them back cancel out and a mask is enough. The same trick appears in Over and Lerp.
    const uint32_t ag = (((c >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
    return rb | ag;
}

// The two weights add up to 256, so a lane peaks at 255 * 256 and cannot overflow. Channels 100
// and 200 with f = 64 give (100 * 192 + 200 * 64) >> 8 = 125.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {  // f in 0..256
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Per-channel multiply by a premultiplied tint given as 0..256 factors.
inline uint32_t Tint(uint32_t c, const uint32_t m[4]) {
    // Factors are in r, g, b, a order, and 256 leaves a channel unchanged. The colour factors must
    // already include the alpha factor, as Blit prepares them, or the result would no longer be
    // premultiplied.
    return (((c & 0xFF) * m[0]) >> 8) | (((((c >> 8) & 0xFF) * m[1]) >> 8) << 8) |
           (((((c >> 16) & 0xFF) * m[2]) >> 8) << 16) | (((((c >> 24) & 0xFF) * m[3]) >> 8) << 24);
}

// Pixel i is inside [lo, hi) when its centre i + 0.5 is.
inline int FirstPixel(float lo) {
    // Serves as an inclusive start and as an exclusive end alike, so rects sharing an edge neither
    // overlap nor leave a gap. An edge at 2.5 gives 2, since that pixel's centre lies on it; 2.6
    // gives 3.
    return static_cast<int>(std::ceil(lo - 0.5f));
}

// Symmetry folds the point into one quarter, measured from the centre of the corner arc. Outside
// that centre the square root gives the distance; inside, the larger of qx and qy does. In a 10 x
// 10 rect with radius 2 the middle yields -3 - 2 = -5, the distance to the nearest edge.
float RoundedRectDistance(float px, float py, const RectF& r, float radius) {
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const float qx = std::abs(px - cx) - (r.w * 0.5f - radius);
    const float qy = std::abs(py - cy) - (r.h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) {
    Resize(width, height);
}

void SoftwareRenderer::Resize(int width, int height) {
    // At least one pixel each way keeps the buffer from being empty. Everything drawn before is
    // replaced by transparent black.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

void SoftwareRenderer::BeginFrame(ColorF clear) {
    std::fill(pixels_.begin(), pixels_.end(), Pack(clear));
}

Bitmap SoftwareRenderer::Screenshot() {
    Bitmap img(width_, height_);
    uint8_t* out = img.Data();
    for (uint32_t p : pixels_) {
        const uint32_t a = p >> 24;
        if (a == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else {
            // Undoes the premultiplication, with a / 2 added to round to nearest: channel 64 at
            // alpha 128 becomes (16320 + 64) / 128 = 128. The cap covers a channel larger than its
            // alpha, and the branch above keeps alpha 0 out of the division.
            out[0] = static_cast<uint8_t>(std::min(255u, ((p & 0xFF) * 255 + a / 2) / a));
            out[1] = static_cast<uint8_t>(std::min(255u, (((p >> 8) & 0xFF) * 255 + a / 2) / a));
            out[2] = static_cast<uint8_t>(std::min(255u, (((p >> 16) & 0xFF) * 255 + a / 2) / a));
            out[3] = static_cast<uint8_t>(a);
        }
        out += 4;
    }
    return img;
}

void SoftwareRenderer::DrawRect(const RectF& rect, ColorF color, float cornerRadius) {
    color.a *= GlobalAlpha();
    const uint32_t c = Pack(color);
    if ((c >> 24) == 0 || rect.Empty()) return;
    const RectF clip = EffectiveClip();
    // The rect is rounded outwards so that partly covered edge pixels are visited, while the clip
    // goes by pixel centres and therefore cuts hard. The loops index pixels_ with these bounds and
    // check nothing further, so the effective clip has to lie within the output.
    const int x0 = std::max(FirstPixel(clip.x), static_cast<int>(std::floor(rect.x)));
    const int x1 = std::min(FirstPixel(clip.Right()), static_cast<int>(std::ceil(rect.Right())));
    const int y0 = std::max(FirstPixel(clip.y), static_cast<int>(std::floor(rect.y)));
    const int y1 = std::min(FirstPixel(clip.Bottom()), static_cast<int>(std::ceil(rect.Bottom())));
    if (x0 >= x1 || y0 >= y1) return;
    // Half the shorter side is the largest radius that fits, giving a pill shape; a non-finite
    // radius means square corners.
    const float radius =
        std::isfinite(cornerRadius) ? std::clamp(cornerRadius, 0.0f, std::min(rect.w, rect.h) * 0.5f) : 0.0f;
    const bool opaque = (c >> 24) == 255;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
        const float top = static_cast<float>(y), bottom = top + 1.0f;
        if (radius > 0 && (top < rect.y + radius || bottom > rect.Bottom() - radius)) {
            // Rows through the corners: coverage from the rounded rect's distance field.
            for (int x = x0; x < x1; ++x) {
                const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, rect, radius);
                // Coverage falls from 1 to 0 across one pixel centred on the outline: a pixel
                // centre exactly on the edge gets 0.5.
                const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cov <= 0) continue;
                row[x] = Over(row[x], cov >= 1 ? c : Scale(c, static_cast<uint32_t>(cov * 256.0f)));
            }
            continue;
        }
        const float covY = std::min(bottom, rect.Bottom()) - std::max(top, rect.y);
        const uint32_t rowColor =
            covY >= 1.0f ? c : Scale(c, static_cast<uint32_t>(std::max(0.0f, covY) * 256.0f));
        const bool fullRow = opaque && covY >= 1.0f;
        for (int x = x0; x < x1; ++x) {
            // Coverage is the overlap of the pixel with the rect. From 2.25 to 5.5, pixel 2 gets
            // 0.75, pixels 3 and 4 are full and pixel 5 gets 0.5. Scaling rowColor, which already
            // carries covY, makes corner pixels the product of both.
            const float covX = std::min(x + 1.0f, rect.Right()) - std::max(static_cast<float>(x), rect.x);
            if (covX >= 1.0f) {
                // The inner span of the row: one fill or one blend per pixel.
                int xe = std::min(x1, static_cast<int>(std::floor(rect.Right())));
                // Guarantees progress when float rounding puts the floor at or before x; otherwise
                // the assignment to x below would step back and the loop would not end.
                if (xe <= x) xe = x + 1;
                if (fullRow) {
                    std::fill(row + x, row + xe, c);
                } else {
                    for (int k = x; k < xe; ++k) row[k] = Over(row[k], rowColor);
                }
                // The loop's own increment then lands on xe, the first pixel after the span.
                x = xe - 1;
            } else if (covX > 0) {
                row[x] = Over(row[x], Scale(rowColor, static_cast<uint32_t>(covX * 256.0f)));
            }
        }
    }
}

void SoftwareRenderer::DrawSprite(const Sprite& sprite, const RectF& dst, const SpriteDrawOptions& o) {
    if (!sprite.Valid() || dst.Empty()) return;
    // The pivot is taken from the whole dst, so slices and cut fills below turn together about one
    // point, not each about its own.
    const Vec2F pivot{dst.x + dst.w * o.pivot.x, dst.y + dst.h * o.pivot.y};
    const float rot = std::isfinite(o.rotationDeg) ? o.rotationDeg : 0.0f;
    switch (o.type) {
        case ImageType::Simple:
            Blit(*sprite.texture, sprite.source, dst, rot, pivot, o.tint, nullptr);
            break;
        case ImageType::Sliced:
            for (const SlicePiece& p : SliceSprite(sprite, dst, o.sliceScale))
                Blit(*sprite.texture, p.src, p.dst, rot, pivot, o.tint, nullptr);
            break;
        case ImageType::Filled:
            if (o.fillMethod == FillMethod::Radial360) {
                const Radial radial{o.fillOrigin, std::isfinite(o.fillAmount) ? o.fillAmount : 0.0f,
                                    o.fillClockwise};
                if (radial.amount > 0) Blit(*sprite.texture, sprite.source, dst, rot, pivot, o.tint, &radial);
            } else {
                RectF s, d;
                if (CutLinearFill(sprite, dst, o.fillMethod, o.fillOrigin, o.fillAmount, s, d))
                    Blit(*sprite.texture, s, d, rot, pivot, o.tint, nullptr);
            }
            break;
    }
}

void SoftwareRenderer::Blit(const Texture& texture, const RectF& src, const RectF& dst, float rotationDeg,
                            Vec2F pivot, ColorF tint, const Radial* radial) {
    if (src.Empty() || dst.Empty()) return;
    const float alpha = std::clamp(tint.a, 0.0f, 1.0f) * GlobalAlpha();
    // Tint factors in 1/256 steps with alpha multiplied into the colours, matching premultiplied
    // texels. A white tint with total alpha 0.5 gives 128 four times.
    const uint32_t m[4] = {static_cast<uint32_t>(std::clamp(tint.r, 0.0f, 1.0f) * alpha * 256.0f + 0.5f),
                           static_cast<uint32_t>(std::clamp(tint.g, 0.0f, 1.0f) * alpha * 256.0f + 0.5f),
                           static_cast<uint32_t>(std::clamp(tint.b, 0.0f, 1.0f) * alpha * 256.0f + 0.5f),
                           static_cast<uint32_t>(alpha * 256.0f + 0.5f)};
    if (m[3] == 0) return;
    const bool plainTint = m[0] == 256 && m[1] == 256 && m[2] == 256 && m[3] == 256;

    const float rad = rotationDeg * std::numbers::pi_v<float> / 180.0f;
    // Exact 1 and 0 for an unturned sprite matter, because the choice of the faster path below
    // compares them for equality.
    const float cs = rotationDeg == 0 ? 1.0f : std::cos(rad);
    const float sn = rotationDeg == 0 ? 0.0f : std::sin(rad);

    // Bounds of the turned rect on the output, within the clip.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    const float cornersX[4] = {dst.x, dst.Right(), dst.Right(), dst.x};
    const float cornersY[4] = {dst.y, dst.y, dst.Bottom(), dst.Bottom()};
    for (int i = 0; i < 4; ++i) {
        const float dx = cornersX[i] - pivot.x, dy = cornersY[i] - pivot.y;
        // A positive angle moves a point right of the pivot towards smaller y; the per-row mapping
        // further down uses the inverse of this turn.
        const float sx = pivot.x + dx * cs + dy * sn;
        const float sy = pivot.y - dx * sn + dy * cs;
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    const RectF clip = EffectiveClip();
    const int cx0 = std::max(FirstPixel(clip.x), FirstPixel(minX));
    // One spare column, and a spare row below, are allowed for here; the exact tests against dst
    // later trim them.
    const int cx1 = std::min(FirstPixel(clip.Right()), FirstPixel(maxX) + 1);
    const int cy0 = std::max(FirstPixel(clip.y), FirstPixel(minY));
    const int cy1 = std::min(FirstPixel(clip.Bottom()), FirstPixel(maxY) + 1);
    if (cx0 >= cx1 || cy0 >= cy1) return;

    const int texW = texture.Width();
    const uint32_t* tex = texture.Premultiplied();
    const int ixMin = std::max(0, static_cast<int>(std::floor(src.x)));
    // Texel limits are inclusive and confined to the source rect, so filtering at its border does
    // not blend in neighbouring texels of the same texture. A source from 10 to 20 allows 10..19.
    const int ixMax = std::min(texW - 1, static_cast<int>(std::ceil(src.Right())) - 1);
    const int iyMin = std::max(0, static_cast<int>(std::floor(src.y)));
    const int iyMax = std::min(texture.Height() - 1, static_cast<int>(std::ceil(src.Bottom())) - 1);
    if (ixMin > ixMax || iyMin > iyMax) return;
    const float su = src.w / dst.w, sv = src.h / dst.h;
    const bool bilinear = filter_ == Filter::Bilinear;
    // Texel centres lie at half positions; the shift makes a whole coordinate mean exactly one
    // texel with no blending.
    const float centre = bilinear ? 0.5f : 0.0f;
    const int64_t uLo = int64_t(ixMin) << 16, uHi = int64_t(ixMax) << 16;
    const int64_t vLo = int64_t(iyMin) << 16, vHi = int64_t(iyMax) << 16;

    if (sn == 0.0f && cs == 1.0f && !radial) {
        BlitAxisAligned(texture, src, dst, m, plainTint, {cx0, cy0, cx1, cy1}, {ixMin, iyMin, ixMax, iyMax});
        return;
    }

    // Inverse turn: local = pivot + R^-1 (pixel - pivot); both coordinates are linear along a row.
    const float dlx = cs, dly = sn;
    for (int y = cy0; y < cy1; ++y) {
        const float py = y + 0.5f - pivot.y;
        const float px0 = cx0 + 0.5f - pivot.x;
        const float lx0 = pivot.x + px0 * cs - py * sn;
        const float ly0 = pivot.y + px0 * sn + py * cs;
        // Range of steps k (pixel cx0 + k) that stay inside the rect on both axes.
        float kLo = 0.0f, kHi = static_cast<float>(cx1 - cx0);
        // Narrows kLo..kHi to the steps where start + step * k lies between lo and hi. With start
        // 4, step -0.5 and limits 0 and 10 the quotients are 8 and -12, swapped to -12..8. A step
        // near zero cannot be divided by: the row is either unrestricted on this axis or, through
        // kHi = -1, dropped.
        auto limit = [&](float start, float step, float lo, float hi) {
            if (std::abs(step) < 1e-7f) {
                if (start < lo || start >= hi) kHi = -1;
                return;
            }
            float a = (lo - start) / step, b = (hi - start) / step;
            if (a > b) std::swap(a, b);
            kLo = std::max(kLo, a);
            kHi = std::min(kHi, b);
        };
        limit(lx0, dlx, dst.x, dst.Right());
        limit(ly0, dly, dst.y, dst.Bottom());
        if (kHi <= kLo) continue;
        const int ks = static_cast<int>(std::ceil(kLo));
        const int ke = std::min(cx1 - cx0, static_cast<int>(std::ceil(kHi)));
        if (ks >= ke) continue;

        const float lxs = lx0 + dlx * ks, lys = ly0 + dly * ks;
        // Texel positions are 16.16 fixed point, so the inner loop advances them by integer
        // additions.
        int64_t u = static_cast<int64_t>(((lxs - dst.x) * su + src.x - centre) * 65536.0f);
        int64_t v = static_cast<int64_t>(((lys - dst.y) * sv + src.y - centre) * 65536.0f);
        const int64_t du = static_cast<int64_t>(dlx * su * 65536.0f);
        const int64_t dv = static_cast<int64_t>(dly * sv * 65536.0f);
        float nu = (lxs - dst.x) / dst.w, nv = (lys - dst.y) / dst.h;
        const float dnu = dlx / dst.w, dnv = dly / dst.h;

        uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_ + cx0;
        // All the stepping sits in the loop header so that the continue statements below still
        // advance the texel and fill positions.
        for (int k = ks; k < ke; ++k, u += du, v += dv, nu += dnu, nv += dnv) {
            if (radial && !RadialFillCovers(nu, nv, radial->origin, radial->amount, radial->clockwise))
                continue;
            // Clamped copies are sampled while u and v run on unclamped; clamping the running
            // values would shift every later pixel of the row.
            const int64_t uc = std::clamp(u, uLo, uHi), vc = std::clamp(v, vLo, vHi);
            uint32_t s;
            if (bilinear) {
                const int x0 = static_cast<int>(uc >> 16), y0 = static_cast<int>(vc >> 16);
                const int x1 = std::min(x0 + 1, ixMax), y1 = std::min(y0 + 1, iyMax);
                // The top eight fraction bits are the blend weight: 3.25 is stored as 212992,
                // giving texel 3 and weight 64.
                const uint32_t fx = static_cast<uint32_t>((uc >> 8) & 0xFF),
                               fy = static_cast<uint32_t>((vc >> 8) & 0xFF);
                const uint32_t* r0 = tex + static_cast<size_t>(y0) * texW;
                const uint32_t* r1 = tex + static_cast<size_t>(y1) * texW;
                const uint32_t t0 = fx ? Lerp(r0[x0], r0[x1], fx) : r0[x0];
                const uint32_t t1 = fx ? Lerp(r1[x0], r1[x1], fx) : r1[x0];
                s = fy ? Lerp(t0, t1, fy) : t0;
            } else {
                s = tex[static_cast<size_t>(vc >> 16) * texW + static_cast<size_t>(uc >> 16)];
            }
            if (!plainTint) s = Tint(s, m);
            if ((s >> 24) == 0) continue;
            out[k] = Over(out[k], s);
        }
    }
}

// The two boxes follow different conventions: out excludes its x1 and y1, whereas texels includes
// them.
void SoftwareRenderer::BlitAxisAligned(const Texture& texture, const RectF& src, const RectF& dst,
                                       const uint32_t m[4], bool plainTint, PixelBox out, PixelBox texels) {
    // Without a turn every row samples the same columns: the column weights are worked out once.
    const int x0 = std::max(out.x0, FirstPixel(dst.x)), x1 = std::min(out.x1, FirstPixel(dst.Right()));
    const int y0 = std::max(out.y0, FirstPixel(dst.y)), y1 = std::min(out.y1, FirstPixel(dst.Bottom()));
    if (x0 >= x1 || y0 >= y1) return;
    const bool bilinear = filter_ == Filter::Bilinear;
    const float centre = bilinear ? 0.5f : 0.0f;
    const float su = src.w / dst.w, sv = src.h / dst.h;
    const int texW = texture.Width();
    const uint32_t* tex = texture.Premultiplied();

    // The table is a member so that its storage can be reused between calls; entries count from
    // x0, not from the screen's left edge.
    columns_.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        const float u =
            std::clamp((x + 0.5f - dst.x) * su + src.x - centre, float(texels.x0), float(texels.x1));
        Column& c = columns_[static_cast<size_t>(x - x0)];
        // The clamp has made u non-negative, so truncation equals floor. Stretching 10 texels over
        // 20 pixels from 0, pixel 3 gives 3.5 * 0.5 - 0.5 = 1.25: texels 1 and 2 with weight 64.
        c.index = static_cast<int>(u);
        c.next = std::min(c.index + 1, texels.x1);
        c.weight = bilinear ? static_cast<uint32_t>((u - c.index) * 256.0f) : 0;
    }
    for (int y = y0; y < y1; ++y) {
        const float v =
            std::clamp((y + 0.5f - dst.y) * sv + src.y - centre, float(texels.y0), float(texels.y1));
        // At the last texel row the second row repeats the first, which keeps the read inside the
        // source rect.
        const int ty0 = static_cast<int>(v), ty1 = std::min(ty0 + 1, texels.y1);
        const uint32_t fy = bilinear ? static_cast<uint32_t>((v - ty0) * 256.0f) : 0;
        const uint32_t* r0 = tex + static_cast<size_t>(ty0) * texW;
        const uint32_t* r1 = tex + static_cast<size_t>(ty1) * texW;
        uint32_t* row = pixels_.data() + static_cast<size_t>(y) * width_ + x0;
        const Column* col = columns_.data();
        for (int k = 0; k < x1 - x0; ++k) {
            const Column& c = col[k];
            // Flat areas (panel middles, block faces) skip the blends of equal texels.
            uint32_t s = r0[c.index];
            if (c.weight && r0[c.next] != s) s = Lerp(s, r0[c.next], c.weight);
            if (fy) {
                uint32_t t = r1[c.index];
                if (c.weight && r1[c.next] != t) t = Lerp(t, r1[c.next], c.weight);
                if (t != s) s = Lerp(s, t, fy);
            }
            if (!plainTint) s = Tint(s, m);
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            // Opaque texels replace the pixel without reading it; Over would return the same
            // value.
            row[k] = a == 255 ? s : Over(row[k], s);
        }
    }
}

}  // namespace engine
