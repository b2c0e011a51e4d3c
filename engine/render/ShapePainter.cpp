#include "engine/render/ShapePainter.h"

#include <cmath>
#include <numbers>

namespace engine {

ColorF Mix(ColorF a, ColorF b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
ColorF Lighten(ColorF c, float amount) {
    return Mix(c, {1, 1, 1, c.a}, amount);
}
ColorF Darken(ColorF c, float amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}

ShapePainter::ShapePainter(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

void ShapePainter::Fill(const Distance& shape, const Paint& paint, float feather) {
    const float f = std::max(0.01f, feather);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cov = std::clamp(0.5f - shape(px, py) / f, 0.0f, 1.0f);
            if (cov <= 0) continue;
            const ColorF c = paint(px, py);
            const float a = std::clamp(c.a, 0.0f, 1.0f) * cov;
            float* d = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
            const float inv = 1.0f - a;
            d[0] = c.r * a + d[0] * inv;
            d[1] = c.g * a + d[1] * inv;
            d[2] = c.b * a + d[2] * inv;
            d[3] = a + d[3] * inv;
        }
}

void ShapePainter::Fill(const Distance& shape, ColorF color, float feather) {
    Fill(
        shape, [color](float, float) { return color; }, feather);
}

void ShapePainter::Mask(const Distance& shape) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float cov = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            float* d = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
            for (int c = 0; c < 4; ++c) d[c] *= cov;
        }
}

Bitmap ShapePainter::ToImage() const {
    Bitmap img(width_, height_);
    uint8_t* out = img.Data();
    for (size_t i = 0; i < rgba_.size(); i += 4, out += 4) {
        const float a = std::clamp(rgba_[i + 3], 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c) {
            const float v = a > 0 ? rgba_[i + c] / a : 0.0f;
            out[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
        out[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
    return img;
}

ShapePainter::Distance ShapePainter::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

ShapePainter::Distance ShapePainter::RoundedRect(float x, float y, float w, float h, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f, hx = w * 0.5f - r, hy = h * 0.5f - r;
    return [=](float px, float py) {
        const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

ShapePainter::Distance ShapePainter::Polygon(std::vector<Vec2F> pts) {
    return [pts = std::move(pts)](float px, float py) {
        // Distance to the nearest edge, signed by the even-odd crossing rule.
        const size_t n = pts.size();
        if (n < 3) return 1e9f;
        float best = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2F a = pts[j], b = pts[i];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float wx = px - a.x, wy = py - a.y;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            const float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * ex / ey) inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

ShapePainter::Distance ShapePainter::Capsule(Vec2F a, Vec2F b, float radius) {
    return [=](float px, float py) {
        const float ex = b.x - a.x, ey = b.y - a.y, wx = px - a.x, wy = py - a.y;
        const float len2 = ex * ex + ey * ey;
        const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(wx - ex * t, wy - ey * t) - radius;
    };
}

ShapePainter::Distance ShapePainter::Ring(float cx, float cy, float r, float thickness) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - thickness * 0.5f; };
}

ShapePainter::Distance ShapePainter::Intersect(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
ShapePainter::Distance ShapePainter::Subtract(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
ShapePainter::Distance ShapePainter::Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

std::vector<Vec2F> ShapePainter::RegularPolygon(float cx, float cy, float r, int sides, float turnDeg) {
    std::vector<Vec2F> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = (turnDeg + 360.0f * i / sides) * std::numbers::pi_v<float> / 180.0f;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return pts;
}

std::vector<Vec2F> ShapePainter::Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vec2F> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = (180.0f * i / points) * std::numbers::pi_v<float> / 180.0f;
        pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return pts;
}

ShapePainter::Paint ShapePainter::Vertical(float y0, ColorF top, float y1, ColorF bottom) {
    return [=](float, float y) { return Mix(top, bottom, y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f); };
}

ShapePainter::Paint ShapePainter::RadialGradient(float cx, float cy, float r, ColorF inner, ColorF outer) {
    return [=](float x, float y) { return Mix(inner, outer, r > 0 ? std::hypot(x - cx, y - cy) / r : 1.0f); };
}

}  // namespace engine
