// Small 2D math kit for the engine: vectors, colours, rectangles, a 2D affine
// matrix and the Mathf-style helpers game code expects.
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Stateless scalar helpers that the vector, colour and matrix types below build on. Angles are
// degrees in DeltaAngle and LerpAngle but radians in Sin and Cos, so degrees go through Deg2Rad
// first.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Epsilon = 1e-6f;

    // NaN fails both comparisons and comes back unchanged, so a clamp does not filter it out.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
    // Clamping t keeps the result between a and b; use LerpUnclamped where an easing curve has to
    // overshoot.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) {
        // The equality test avoids 0 / 0. Reversed ends work too: InverseLerp(10, 0, 7.5) is -2.5
        // / -10 = 0.25.
        return a == b ? 0.f : Clamp01((v - a) / (b - a));
    }
    static bool Approximately(float a, float b) {
        // The tolerance is relative for large values and has a fixed floor for small ones: 8e-6 up
        // to magnitude 8, then a millionth of the larger magnitude, so about 0.001 near 1000.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot and lets callers test for arrival with
        // ==. From 0 to 10 in steps of 3 the values are 3, 6, 9, 10.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static constexpr float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
    // v wrapped into [0, length).
    static float Repeat(float v, float length) {
        // floor, unlike a cast or fmod, rounds towards minus infinity, which makes negative input
        // wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The length must not be zero, as it is
        // the divisor.
        return Clamp(v - std::floor(v / length) * length, 0.f, length);
    }
    static float PingPong(float v, float length) {
        // One full cycle is twice the length, up and then down. With length 1, an input of 2.5
        // wraps to 0.5 and gives 0.5, while 1.5 stays and gives 1 - 0.5 = 0.5 on the way down.
        v = Repeat(v, length * 2.f);
        return length - std::fabs(v - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.f);
        // Differences over half a turn go the other way round: from 10 to 350 is 340, which
        // becomes -20. From 350 to 10 the wrap alone already gives 20.
        if (d > 180.f) d -= 360.f;
        return d;
    }
    // The result is not wrapped back: LerpAngle(350, 10, 0.5) is 350 + 20 * 0.5 = 360, not 0.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The rounded value must fit in an int.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Differs from a plain cast below zero: -0.5 gives -1, where the cast would give 0.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Abs(float v) { return std::fabs(v); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Pow(float b, float e) { return std::pow(b, e); }
};

constexpr float Lerp(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}
constexpr float Clamp(float v, float lo, float hi) {
    return Mathf::Clamp(v, lo, hi);
}
// The float and int overloads make a call with mixed argument types ambiguous, so all three
// arguments should share one type.
constexpr int Clamp(int v, int lo, int hi) {
    return Mathf::Clamp(v, lo, hi);
}
constexpr float Clamp01(float v) {
    return Mathf::Clamp01(v);
}

struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.f, 0.f}; }
    static constexpr Vector2 one() { return {1.f, 1.f}; }
    static constexpr Vector2 up() { return {0.f, 1.f}; }
    static constexpr Vector2 down() { return {0.f, -1.f}; }
    static constexpr Vector2 left() { return {-1.f, 0.f}; }
    static constexpr Vector2 right() { return {1.f, 0.f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, without tolerance; computed positions may need Distance against
    // a small limit instead.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; the limit must then be squared as well.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors no longer than 1e-5 become zero rather than being divided by a vanishing length,
        // so the result has length 1 or 0. (3, 4) gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // The first test snaps to the target within one step. The second matters for a negative
        // maxDelta, where equal points would otherwise lead to a division by zero.
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
};
// The member operator only covers v * s; this one allows s * v.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // A 2D point is a 3D point at z 0, as game code freely mixes the two.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}

    static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vector3 down() { return {0.f, -1.f, 0.f}; }
    static constexpr Vector3 left() { return {-1.f, 0.f, 0.f}; }
    static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vector3 forward() { return {0.f, 0.f, 1.f}; }

    // Drops z, so converting a Vector3 to 2D and back leaves z at 0.
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Same rule as in Vector2, with z counted in the distance: a difference in depth uses up
        // part of maxDelta.
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
};
constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

// Colour with float channels in 0..1.
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    // Opaque by default, so a default Color is black, not clear.
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    // Its colour channels are black, so a Lerp from clear to white is half-transparent grey at
    // 0.5. To fade without a change of hue, start from the same colour's WithAlpha(0).
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
    static constexpr Color yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
    // From 8-bit channels, as colours are usually written down.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Channels are not clamped; 0 to 255 maps to 0..1, and 128 gives about 0.502.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // From 0xRRGGBB or 0xRRGGBBAA (hasAlpha).
    static constexpr Color FromHex(unsigned v, bool hasAlpha = false) {
        // The flag has to match the way the number is written. 0xFF8000 without it gives 255, 128,
        // 0 and full alpha; an eight-digit value passed without it loses its top byte and the
        // other channels shift.
        return hasAlpha ? FromBytes((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255)
                        : FromBytes((v >> 16) & 255, (v >> 8) & 255, v & 255);
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included: two colours of alpha 0.5 multiply to 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour. Neither this nor the sum below clamps, so results can
    // leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        // Expects ordered corners. Swapped ones give a negative size, and Contains is then false
        // for every point.
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Min edges inclusive, max edges exclusive.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons mean that rectangles sharing just an edge do not overlap: one
        // spanning x 0 to 10 and one starting at x 10 are apart. A rectangle of zero size strictly
        // inside another does count as overlapping.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix2D {
    // The brace initialisers below rely on this field order. (a, b) is where the x axis lands, (c,
    // d) where the y axis lands, and (tx, ty) where the origin lands.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Matrix2D Identity() { return {}; }
    // Translate * Rotate(z degrees, counter-clockwise) * Scale.
    static Matrix2D TRS(Vector2 t, float degrees, Vector2 s) {
        float rad = degrees * Mathf::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        // Scale acts first, then rotation, then translation. With t (5, 0), 90 degrees and scale
        // (2, 1), the point (1, 0) stretches to (2, 0), turns to (0, 2) and ends at about (5, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Matrix2D operator*(const Matrix2D& m) const {
        // The right-hand matrix is applied first, so a parent goes on the left of its child. With
        // a shift of 5 and a scale of 2, shift * scale takes x 1 to 7, while scale * shift takes
        // it to 12.
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    constexpr Vector2 MultiplyPoint(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Leaves out the translation, for directions and offsets that must not depend on where the
    // origin lies.
    constexpr Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse; a degenerate matrix (zero scale) yields a pure inverse translation.
    constexpr Matrix2D Inverse() const {
        float det = Determinant();
        if (det == 0.f) return {1.f, 0.f, 0.f, 1.f, -tx, -ty};
        float id = 1.f / det;
        // The last two terms are the original translation taken back through the inverted axes.
        // For scale 2 and shift (10, 0), det is 4, the new scale 0.5 and the new tx -20 * 0.25 =
        // -5, so x 14 returns to 2.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    constexpr bool operator==(const Matrix2D&) const = default;
};

}  // namespace engine
