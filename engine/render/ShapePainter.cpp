/*
 * Paints antialiased shapes into a float RGBA canvas held in premultiplied form and turns it into
 * an 8-bit Bitmap at the end. A shape is a signed distance (negative inside, in pixels) evaluated
 * a row at a time, with a bounding box that limits which pixels are visited; a paint gives colours
 * by the same row interface. Fill turns distance into coverage and blends over what is there, so
 * call order is stacking order. Mask scales everything painted so far and leaves later fills
 * alone. Rows are sampled at pixel centres, x + 0.5 and y + 0.5.
 */
#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Seeds an inverted box (low edges +inf, high edges -inf), so the first point folded in sets all
// four edges, and a box left untouched covers no pixel.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Composed shapes evaluate their second operand into a buffer on the stack, this many points at once.
constexpr int kChunk = 256;

// Combines two shapes' rows point by point: out = op(a, b).
template <class Op>
void CombineRows(const ShapePainter::Distance& a, const ShapePainter::Distance& b, float y, float x0, int n,
                 float* out, Op op) {
    // The first operand writes straight into `out`, so only the second needs a buffer, 1 KB of
    // stack for each nested composition.
    a.Row(y, x0, n, out);
    float other[kChunk];
    // A row of 600 points goes in pieces of 256, 256 and 88. Points are one pixel apart, so piece
    // k starts at x0 + k.
    for (int k = 0; k < n; k += kChunk) {
        const int m = std::min(kChunk, n - k);
        b.Row(y, x0 + static_cast<float>(k), m, other);
        for (int i = 0; i < m; ++i) out[k + i] = op(out[k + i], other[i]);
    }
}

// Rounds a value in 0..1 to the nearest of 0..255, halves up, exactly as std::lround does for it.
uint8_t ToByte(float v01) {
    // The half is added in double because a float sum could round a value just under one half up
    // to 1. 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(v01 * 255.0f) + 0.5));
}

}  // namespace

// Linear blend of all four channels, alpha included. Clamping t lets the gradients pass positions
// beyond their ends and get the end colour.
ColorF Mix(ColorF a, ColorF b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target white carries c's own alpha, so only the colour moves and the opacity stays; Darken
// does the same towards black.
ColorF Lighten(ColorF c, float amount) {
    return Mix(c, {1, 1, 1, c.a}, amount);
}
ColorF Darken(ColorF c, float amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}

// A size of zero or less becomes 1, so the canvas always has a pixel. The buffer is sized from the
// clamped members, which therefore must be declared before it. It starts fully transparent.
ShapePainter::ShapePainter(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

// Turns a shape's box, widened by `margin`, into half-open pixel ranges cut to the canvas. An edge
// span 10..20 with margin 0.5 gives pixels 8 to 21. An inverted box gives an end at or before its
// start, which callers must treat as empty.
ShapePainter::Span ShapePainter::Reach(const ShapeBounds& b, float margin) const {
    // Pixel x is covered at its centre x + 0.5; one pixel of slack each way absorbs rounding.
    auto cut = [margin](float lo, float hi, int size, int& from, int& to) {
        const double l = static_cast<double>(lo) - margin - 0.5, h = static_cast<double>(hi) + margin - 0.5;
        // A NaN edge says nothing about where the shape lies, so the whole axis is visited.
        if (std::isnan(l) || std::isnan(h)) {
            from = 0, to = size;
            return;
        }
        // Clamped while still a double: converting an infinite or huge value to int would be
        // undefined.
        from = static_cast<int>(std::clamp(std::floor(l) - 1.0, 0.0, static_cast<double>(size)));
        to = static_cast<int>(std::clamp(std::ceil(h) + 2.0, 0.0, static_cast<double>(size)));
    };
    Span s{};
    cut(b.x0, b.x1, width_, s.x0, s.x1);
    cut(b.y0, b.y1, height_, s.y0, s.y1);
    return s;
}

// `feather` is the width in pixels of the soft edge, centred on the outline: coverage is one half
// at distance 0, full at -feather/2 and none from +feather/2 on. An empty shape or paint draws
// nothing.
void ShapePainter::Fill(const Distance& shape, const Paint& paint, float feather) {
    if (!shape || !paint) return;
    // Keeps the division below finite; a feather of 0 gives a practically hard edge.
    const float f = std::max(0.01f, feather);
    // Coverage ends half a feather outside the outline, so the box must grow by that much or soft
    // edges would be cut off.
    const Span s = Reach(shape.Bounds(), 0.5f * f);
    const int n = s.x1 - s.x0;
    if (n <= 0 || s.y1 <= s.y0) return;
    // Both row buffers are members, reused from call to call to spare allocations. `cov` first
    // receives distances and is then overwritten with coverage.
    distances_.resize(static_cast<size_t>(n));
    colors_.resize(static_cast<size_t>(n));
    float* cov = distances_.data();
    const float x0 = static_cast<float>(s.x0) + 0.5f;
    for (int y = s.y0; y < s.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        shape.Row(py, x0, n, cov);
        int first = n, last = -1;
        for (int i = 0; i < n; ++i) {
            cov[i] = std::clamp(0.5f - cov[i] / f, 0.0f, 1.0f);
            if (cov[i] > 0) {
                first = std::min(first, i);
                last = i;
            }
        }
        if (last < 0) continue;
        // The paint is asked only for the stretch from the first to the last covered pixel, so
        // colors_[0] belongs to pixel `first`, not to the start of the span. Gaps within it, such
        // as a ring's hole, are skipped below.
        paint.Row(py, x0 + static_cast<float>(first), last - first + 1, colors_.data());
        float* row = &rgba_[(static_cast<size_t>(y) * width_ + s.x0) * 4];
        for (int i = first; i <= last; ++i) {
            if (cov[i] <= 0) continue;
            const ColorF c = colors_[static_cast<size_t>(i - first)];
            const float a = std::clamp(c.a, 0.0f, 1.0f) * cov[i];
            float* d = row + static_cast<size_t>(i) * 4;
            const float inv = 1.0f - a;
            // Source-over on premultiplied values. Half-covered opaque red over opaque blue gives
            // (0.5, 0, 0.5) with alpha 1. Colour channels are not clamped until ToImage.
            d[0] = c.r * a + d[0] * inv;
            d[1] = c.g * a + d[1] * inv;
            d[2] = c.b * a + d[2] * inv;
            d[3] = a + d[3] * inv;
        }
    }
}

void ShapePainter::Fill(const Distance& shape, ColorF color, float feather) {
    Fill(shape, Solid(color), feather);
}

// Keeps what lies inside the shape, with a one-pixel soft edge, and clears the rest. An empty
// Distance leaves the canvas as it is, whereas a shape that covers nothing, such as a two-point
// polygon, clears it all.
void ShapePainter::Mask(const Distance& shape) {
    if (!shape) return;
    const Span s = Reach(shape.Bounds(), 0.5f);
    const int n = std::max(0, s.x1 - s.x0);
    distances_.resize(static_cast<size_t>(std::max(1, n)));
    float* cov = distances_.data();
    const float x0 = static_cast<float>(s.x0) + 0.5f;
    // Goes over every row, not just the shape's, because pixels outside its box must be cleared
    // too.
    for (int y = 0; y < height_; ++y) {
        float* row = &rgba_[static_cast<size_t>(y) * width_ * 4];
        if (y < s.y0 || y >= s.y1 || n == 0) {
            std::fill(row, row + static_cast<size_t>(width_) * 4, 0.0f);
            continue;
        }
        shape.Row(static_cast<float>(y) + 0.5f, x0, n, cov);
        std::fill(row, row + static_cast<size_t>(s.x0) * 4, 0.0f);
        std::fill(row + static_cast<size_t>(s.x1) * 4, row + static_cast<size_t>(width_) * 4, 0.0f);
        for (int i = 0; i < n; ++i) {
            const float k = std::clamp(0.5f - cov[i], 0.0f, 1.0f);
            float* d = row + static_cast<size_t>(s.x0 + i) * 4;
            // Colour and alpha shrink together, as premultiplied values need, so the colour
            // ToImage recovers is unchanged.
            for (int c = 0; c < 4; ++c) d[c] *= k;
        }
    }
}

// Divides the alpha back out: stored red 0.25 with alpha 0.5 becomes red 128, alpha 128. Fully
// transparent pixels come out black, avoiding a division by zero.
Bitmap ShapePainter::ToImage() const {
    Bitmap img(width_, height_);
    uint8_t* out = img.Data();
    for (size_t i = 0; i < rgba_.size(); i += 4, out += 4) {
        const float a = std::clamp(rgba_[i + 3], 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c) {
            const float v = a > 0 ? rgba_[i + c] / a : 0.0f;
            out[c] = ToByte(std::clamp(v, 0.0f, 1.0f));
        }
        out[3] = ToByte(a);
    }
    return img;
}

ShapePainter::Distance ShapePainter::Circle(float cx, float cy, float r) {
    return Distance(
        [=](float y, float x0, int n, float* out) {
            const float dy = y - cy;
            for (int i = 0; i < n; ++i) out[i] = std::hypot(x0 + static_cast<float>(i) - cx, dy) - r;
        },
        ShapeBounds{cx - r, cy - r, cx + r, cy + r});
}

// Measures the distance to a box shrunk by the radius, then subtracts the radius, which rounds the
// corners. For 100 x 40 with radius 10 the half-extents are 40 and 10; the box's corner point
// gives sqrt(200) - 10, about 4.1 outside. The radius stops at half the shorter side.
ShapePainter::Distance ShapePainter::RoundedRect(float x, float y, float w, float h, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f, hx = w * 0.5f - r, hy = h * 0.5f - r;
    const ShapeBounds bounds = (w >= 0 && h >= 0) ? ShapeBounds{x, y, x + w, y + h} : ShapeBounds{};
    return Distance(
        [=](float py, float x0, int n, float* out) {
            const float qy = std::abs(py - cy) - hy;
            const float oy = std::max(qy, 0.0f);
            for (int i = 0; i < n; ++i) {
                const float qx = std::abs(x0 + static_cast<float>(i) - cx) - hx;
                const float ox = std::max(qx, 0.0f);
                // The root measures points beyond the inner box; the min term is nonzero only
                // within it, where it is minus the distance to its nearest side.
                out[i] = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            }
        },
        bounds);
}

ShapePainter::Distance ShapePainter::Polygon(std::vector<Vec2F> pts) {
    const size_t n = pts.size();
    if (n < 3) {
        // Fewer than three points enclose nothing. The huge distance keeps this harmless in
        // compositions: a union or a subtraction with it leaves the other shape as it was.
        return Distance([](float, float, int count, float* out) { std::fill(out, out + count, 1e9f); },
                        ShapeBounds{kInf, kInf, -kInf, -kInf});
    }
    ShapeBounds bounds{kInf, kInf, -kInf, -kInf};
    for (const Vec2F& p : pts) {
        bounds.x0 = std::min(bounds.x0, p.x), bounds.x1 = std::max(bounds.x1, p.x);
        bounds.y0 = std::min(bounds.y0, p.y), bounds.y1 = std::max(bounds.y1, p.y);
    }
    struct Edge {
        Vec2F a, b;
        float ex, ey, len2;
    };
    std::vector<Edge> edges;
    edges.reserve(n);
    // j trails i by one and starts at the last point, so the outline closes itself; callers need
    // not repeat the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2F a = pts[j], b = pts[i];
        const float ex = b.x - a.x, ey = b.y - a.y;
        edges.push_back({a, b, ex, ey, ex * ex + ey * ey});
    }
    return Distance(
        [edges = std::move(edges)](float py, float x0, int count, float* out) {
            // Distance to the nearest edge, signed by the even-odd crossing rule. Edge by edge
            // over the row: where an edge crosses the row is known once for the whole row.
            bool insideBuf[kChunk];
            for (int k = 0; k < count; k += kChunk) {
                const int m = std::min(kChunk, count - k);
                // The output row doubles as storage for the smallest squared distance so far; the
                // root is taken once, after all edges.
                float* best = out + k;
                bool* inside = insideBuf;
                std::fill(best, best + m, 1e30f);
                std::fill(inside, inside + m, false);
                const float xk = x0 + static_cast<float>(k);
                for (const Edge& e : edges) {
                    const float wy = py - e.a.y;
                    // Two equal neighbouring points make an edge without length, measured as a
                    // point since the projection would divide by zero.
                    if (e.len2 > 0) {
                        for (int i = 0; i < m; ++i) {
                            const float wx = xk + static_cast<float>(i) - e.a.x;
                            const float t = std::clamp((wx * e.ex + wy * e.ey) / e.len2, 0.0f, 1.0f);
                            const float dx = wx - e.ex * t, dy = wy - e.ey * t;
                            best[i] = std::min(best[i], dx * dx + dy * dy);
                        }
                    } else {
                        for (int i = 0; i < m; ++i) {
                            const float wx = xk + static_cast<float>(i) - e.a.x;
                            best[i] = std::min(best[i], wx * wx + wy * wy);
                        }
                    }
                    // Strict on both ends, so a corner lying exactly on the row is not counted
                    // twice where the outline passes through it. Horizontal edges never pass, so
                    // e.ey is not zero in the division.
                    if ((e.a.y > py) != (e.b.y > py)) {
                        const float cross = e.a.x + (py - e.a.y) * e.ex / e.ey;
                        // Flips each point left of the crossing. On a square spanning 0..10, x = 5
                        // is flipped once (inside), x = -3 twice and x = 12 never (both outside).
                        for (int i = 0; i < m; ++i) inside[i] ^= (xk + static_cast<float>(i) < cross);
                    }
                }
                for (int i = 0; i < m; ++i) {
                    const float d = std::sqrt(best[i]);
                    best[i] = inside[i] ? -d : d;
                }
            }
        },
        bounds);
}

ShapePainter::Distance ShapePainter::Capsule(Vec2F a, Vec2F b, float radius) {
    const ShapeBounds bounds{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                             std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
    return Distance(
        [=](float py, float x0, int n, float* out) {
            const float ex = b.x - a.x, ey = b.y - a.y, wy = py - a.y;
            const float len2 = ex * ex + ey * ey;
            for (int i = 0; i < n; ++i) {
                const float wx = x0 + static_cast<float>(i) - a.x;
                // Clamping t to the segment gives the round ends. When both ends coincide, t stays
                // 0 and the capsule is a circle.
                const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                out[i] = std::hypot(wx - ex * t, wy - ey * t) - radius;
            }
        },
        bounds);
}

// `r` is the middle of the band: radius 10 with thickness 4 covers 8 to 12.
ShapePainter::Distance ShapePainter::Ring(float cx, float cy, float r, float thickness) {
    const float reach = r + thickness * 0.5f;
    const ShapeBounds bounds =
        r >= 0 ? ShapeBounds{cx - reach, cy - reach, cx + reach, cy + reach} : ShapeBounds{};
    return Distance(
        [=](float y, float x0, int n, float* out) {
            const float dy = y - cy;
            for (int i = 0; i < n; ++i)
                out[i] = std::abs(std::hypot(x0 + static_cast<float>(i) - cx, dy) - r) - thickness * 0.5f;
        },
        bounds);
}

// The larger distance wins, so a point must be inside both. Boxes that do not meet yield an
// inverted one, which Reach and its callers handle.
ShapePainter::Distance ShapePainter::Intersect(Distance a, Distance b) {
    const ShapeBounds ba = a.Bounds(), bb = b.Bounds();
    const ShapeBounds bounds{std::max(ba.x0, bb.x0), std::max(ba.y0, bb.y0), std::min(ba.x1, bb.x1),
                             std::min(ba.y1, bb.y1)};
    return Distance(
        [a = std::move(a), b = std::move(b)](float y, float x0, int n, float* out) {
            CombineRows(a, b, y, x0, n, out, [](float p, float q) { return std::max(p, q); });
        },
        bounds);
}

// Negating b's distance turns it inside out. The result never reaches beyond a, so a's box
// suffices.
ShapePainter::Distance ShapePainter::Subtract(Distance a, Distance b) {
    const ShapeBounds bounds = a.Bounds();
    return Distance(
        [a = std::move(a), b = std::move(b)](float y, float x0, int n, float* out) {
            CombineRows(a, b, y, x0, n, out, [](float p, float q) { return std::max(p, -q); });
        },
        bounds);
}

ShapePainter::Distance ShapePainter::Union(Distance a, Distance b) {
    const ShapeBounds ba = a.Bounds(), bb = b.Bounds();
    const ShapeBounds bounds{std::min(ba.x0, bb.x0), std::min(ba.y0, bb.y0), std::max(ba.x1, bb.x1),
                             std::max(ba.y1, bb.y1)};
    return Distance(
        [a = std::move(a), b = std::move(b)](float y, float x0, int n, float* out) {
            CombineRows(a, b, y, x0, n, out, [](float p, float q) { return std::min(p, q); });
        },
        bounds);
}

// With no turn the first corner is at (cx, cy - r) and the next ones go towards larger x. Four
// sides give a diamond, or an upright square with turnDeg 45. Zero sides give no points, which
// Polygon accepts.
std::vector<Vec2F> ShapePainter::RegularPolygon(float cx, float cy, float r, int sides, float turnDeg) {
    std::vector<Vec2F> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = (turnDeg + 360.0f * i / sides) * std::numbers::pi_v<float> / 180.0f;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return pts;
}

// Outer and inner corners alternate, 180 / points degrees apart (36 for five points), starting
// with an outer one at (cx, cy - outer).
std::vector<Vec2F> ShapePainter::Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vec2F> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = (180.0f * i / points) * std::numbers::pi_v<float> / 180.0f;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return pts;
}

ShapePainter::Paint ShapePainter::Solid(ColorF color) {
    return Paint([color](float, float, int n, ColorF* out) { std::fill(out, out + n, color); });
}

ShapePainter::Paint ShapePainter::Vertical(float y0, ColorF top, float y1, ColorF bottom) {
    // The colour is the same along a row.
    return Paint([=](float y, float, int n, ColorF* out) {
        // Above y0 the row is `top`, below y1 `bottom`. When y1 is not greater than y0, everything
        // is `top`.
        std::fill(out, out + n, Mix(top, bottom, y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f));
    });
}

// Reaches `outer` at distance r and keeps it beyond; a radius of zero or less paints `outer`
// everywhere.
ShapePainter::Paint ShapePainter::RadialGradient(float cx, float cy, float r, ColorF inner, ColorF outer) {
    return Paint([=](float y, float x0, int n, ColorF* out) {
        const float dy = y - cy;
        for (int i = 0; i < n; ++i)
            out[i] = Mix(inner, outer, r > 0 ? std::hypot(x0 + static_cast<float>(i) - cx, dy) / r : 1.0f);
    });
}

}  // namespace engine
