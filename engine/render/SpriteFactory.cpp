/*
 * Draws the game's pictures in code and registers them in a SpriteAtlas, mostly as recipes that
 * run at first lookup. The painters work in fractions of the picture's edge, so one routine serves
 * any block size. Populate ties names, colours and sizes together, relying on tables whose orders
 * match. A second path makes pictures with words: WordedLayoutFor picks size, text box and colours
 * from the base name, FitWords measures the words in that box, and Worded draws the base, darkens
 * it when pressed, then paints the rim and the letters on top.
 */
#include "engine/render/SpriteFactory.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

using SP = ShapePainter;

// The order must match BlockColors(), since Populate pairs the two lists by index: entry 0 is the
// colour of "block_0", which is also known as "block_red". Both lists need the same length.
const std::vector<ColorF>& BlockColorValues() {
    static const std::vector<ColorF> colors = {
        ColorF::Hex(0xE8413C), ColorF::Hex(0xF7892A), ColorF::Hex(0xF9CF2E),
        ColorF::Hex(0x53B83A), ColorF::Hex(0x1FC2D6), ColorF::Hex(0x2F7BE5),
        ColorF::Hex(0x9146D6), ColorF::Hex(0xE9479A), ColorF::Hex(0x95CC2E)};
    return colors;
}

// Indexed by gem type, in the same order as GemColors(). PaintGem also picks the outline by that
// number, so moving a colour gives it another shape.
const ColorF kGemColors[4] = {ColorF::Hex(0x2E8CFF), ColorF::Hex(0xFF8A1F), ColorF::Hex(0xFFD21F),
                              ColorF::Hex(0x2FCB5A)};

// Glossy bevelled tile used by blocks: light rim on top, dark rim below, a soft face and a shine.
void PaintBevelTile(SP& p, ColorF base, float x, float y, float s, float radius) {
    // The shadow sits 3% of the edge lower than the tile and goes down first, so that it shows
    // just below it.
    p.Fill(SP::RoundedRect(x, y + s * 0.03f, s, s, radius), ColorF{0, 0, 0, 0.25f}, s * 0.04f);
    p.Fill(SP::RoundedRect(x, y, s, s, radius),
           SP::Vertical(y, Lighten(base, 0.45f), y + s, Darken(base, 0.45f)));
    // The face is inset by 11% at the sides but less at the top, which leaves a thicker rim below.
    // With an edge of 100 it is 78 high and starts 8.8 down, so 13.2 remain under it.
    const float in = s * 0.11f;
    p.Fill(SP::RoundedRect(x + in, y + in * 0.8f, s - 2 * in, s - 2 * in, radius * 0.6f),
           SP::Vertical(y + in, Lighten(base, 0.12f), y + s - in, Darken(base, 0.1f)));
    // Shine across the upper face.
    p.Fill(SP::RoundedRect(x + in * 1.3f, y + in * 1.05f, s - 2.6f * in, s * 0.26f, radius * 0.5f),
           SP::Vertical(y + in, ColorF{1, 1, 1, 0.38f}, y + in + s * 0.26f, ColorF{1, 1, 1, 0.05f}));
    p.Fill(SP::Circle(x + s * 0.22f, y + s * 0.2f, s * 0.045f), ColorF{1, 1, 1, 0.8f}, 1.5f);
}

// A cut stone: the outline shape, facets shaded by a light from the upper left, a lighter table
// in the middle, and a sparkle.
void PaintFacetedGem(SP& p, const std::vector<Vec2F>& outline, Vec2F c, ColorF base, float s) {
    // The shadow is a copy of the outline moved down, so it follows whatever shape the gem has.
    std::vector<Vec2F> shadow = outline;
    for (auto& v : shadow) v.y += s * 0.03f;
    p.Fill(SP::Polygon(shadow), ColorF{0, 0, 0, 0.28f}, s * 0.03f);
    // The full outline in a dark shade becomes the rim, because the shape painted over it is
    // shrunk to 90% around c. The centre must therefore lie inside the outline.
    p.Fill(SP::Polygon(outline), Darken(base, 0.55f));
    std::vector<Vec2F> inner;
    for (const Vec2F& v : outline) inner.push_back({c.x + (v.x - c.x) * 0.9f, c.y + (v.y - c.y) * 0.9f});
    p.Fill(SP::Polygon(inner), base);
    // The table is the inner outline halved around c and raised by 2% of the edge, which makes the
    // lower facets deeper than the upper ones. It keeps one point per outline point, so the facets
    // can pair them by index.
    std::vector<Vec2F> table;
    for (const Vec2F& v : inner)
        table.push_back({c.x + (v.x - c.x) * 0.5f, c.y + (v.y - c.y) * 0.5f - s * 0.02f});
    const size_t n = inner.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last corner back to the first and so closes the ring of facets.
        const Vec2F a = inner[i], b = inner[(i + 1) % n];
        const Vec2F ta = table[i], tb = table[(i + 1) % n];
        // Light falls from the upper left; each facet is shaded by where its outer edge faces.
        const float mx = (a.x + b.x) * 0.5f - c.x, my = (a.y + b.y) * 0.5f - c.y;
        // The lower bound avoids a division by zero when an edge's midpoint falls on the centre.
        const float len = std::max(1e-3f, std::hypot(mx, my));
        // This is the cosine between the facet's direction and the light, as (-0.6, -0.8) has
        // length 1 and y grows downward. A facet facing straight up gets 0.8 and is lightened by
        // 0.36; one facing straight down gets -0.8 and is darkened by 0.28.
        const float light = (-mx * 0.6f - my * 0.8f) / len;  // -1..1
        const ColorF facet = light >= 0 ? Lighten(base, light * 0.45f) : Darken(base, -light * 0.35f);
        // The corners go along the outer edge and back along the table, so the four-sided shape
        // does not cross itself.
        p.Fill(SP::Polygon({a, b, tb, ta}), facet);
    }
    p.Fill(SP::Polygon(table),
           SP::Vertical(c.y - s * 0.25f, Lighten(base, 0.55f), c.y + s * 0.2f, Lighten(base, 0.1f)));
    // Sparkle: a thin four-pointed star near the upper left.
    const Vec2F sp{c.x - s * 0.16f, c.y - s * 0.17f};
    p.Fill(SP::Polygon(SP::Star(sp.x, sp.y, s * 0.11f, s * 0.022f, 4)), ColorF{1, 1, 1, 0.95f});
    p.Fill(SP::Circle(sp.x, sp.y, s * 0.03f), ColorF{1, 1, 1, 1});
}

// The gradient runs over the pill's own height, so both end colours are reached whatever its size.
void PaintPill(SP& p, float x, float y, float w, float h, float r, ColorF top, ColorF bottom) {
    p.Fill(SP::RoundedRect(x, y, w, h, r), SP::Vertical(y, top, y + h, bottom));
}

// Two nested rounded rectangles, where the outer one shows as the border. The inner radius shrinks
// with the border width so the corners stay roughly parallel: a radius of 28.8 with a border of
// 5.76 gives about 24.8 inside.
Bitmap Panel(ColorF border, ColorF top, ColorF bottom, int size, float radius, float borderWidth) {
    SP p(size, size);
    const float s = static_cast<float>(size);
    p.Fill(SP::RoundedRect(0.5f, 0.5f, s - 1, s - 1, radius), border);
    p.Fill(SP::RoundedRect(borderWidth, borderWidth, s - 2 * borderWidth, s - 2 * borderWidth,
                           radius - borderWidth * 0.7f),
           SP::Vertical(borderWidth, top, s - borderWidth, bottom));
    return p.ToImage();
}

// Painted from back to front: shadow, dark lip, raised face, shine. The face ends above the lip,
// and that difference is the visible thickness. At a height of 96 the face ends near 81 and the
// lip near 93, leaving about 12 texels of dark edge.
Bitmap Button(ColorF base, int w, int h) {
    SP p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float r = fh * 0.36f, lip = fh * 0.09f;
    p.Fill(SP::RoundedRect(1, lip * 0.6f + 1, fw - 2, fh - 2 - lip * 0.6f, r), ColorF{0, 0, 0, 0.25f}, 3.0f);
    PaintPill(p, 1, lip, fw - 2, fh - 1 - lip * 1.2f, r, Darken(base, 0.3f), Darken(base, 0.45f));
    PaintPill(p, 1, 1, fw - 2, fh - 2 - lip * 1.6f, r, Lighten(base, 0.3f), base);
    PaintPill(p, fh * 0.16f, fh * 0.07f, fw - fh * 0.32f, fh * 0.3f, fh * 0.15f, ColorF{1, 1, 1, 0.45f},
              ColorF{1, 1, 1, 0.08f});
    return p.ToImage();
}

// The button sprites: "button_<name>" in these colours.
constexpr std::pair<const char*, uint32_t> kButtonColors[] = {
    {"green", 0x4CC23A}, {"blue", 0x2F8BF0}, {"orange", 0xFF9A1F}, {"red", 0xEB4A43}, {"gray", 0x9AA1B5}};

// The name is the part after "icon_" in the atlas. The code must fit in 16 bits, because Icon
// narrows it to Uint16 for the font query and Utf8 writes three bytes at most.
struct IconGlyph {
    const char* name;
    char32_t code;
};
// Code points of the icon font.
constexpr IconGlyph kIcons[] = {
    {"star", 0xF005},      {"lock", 0xF023},   {"settings", 0xF013}, {"rotate", 0xF01E},
    {"shuffle", 0xF074},   {"home", 0xF015},   {"close", 0xF00D},    {"heart", 0xF004},
    {"play", 0xF04B},      {"pause", 0xF04C},  {"check", 0xF00C},    {"sound_on", 0xF028},
    {"sound_off", 0xF026}, {"music", 0xF001},  {"vibrate", 0xF10B},  {"trophy", 0xF091},
    {"gift", 0xF06B},      {"cart", 0xF07A},   {"video", 0xF03D},    {"calendar", 0xF073},
    {"plus", 0xF067},      {"back", 0xF053},   {"info", 0xF129},     {"question", 0xF128},
    {"undo", 0xF0E2},      {"hammer", 0xF0E3}, {"bolt", 0xF0E7},     {"share", 0xF1E0},
    {"ads_off", 0xF05E},   {"map", 0xF279},    {"gem", 0xF219},      {"wifi", 0xF1EB},
    {"refresh", 0xF021},   {"list", 0xF03A},   {"forward", 0xF054},
};

// Encodes one code point up to 0xFFFF, six bits per trailing byte. For example 0xF005 becomes EF
// 80 85: the top four bits go in the first byte, then 0, then 5.
std::string Utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace

// The position in this list is the number in the "block_<i>" names, so reordering it changes which
// picture a numbered block shows unless BlockColorValues() is reordered too.
const std::vector<std::string>& SpriteFactory::BlockColors() {
    static const std::vector<std::string> names = {"red",  "orange", "yellow", "green", "cyan",
                                                   "blue", "purple", "pink",   "lime"};
    return names;
}

// The position is the gem type, as used by kGemColors and by the switch in PaintGem.
const std::vector<std::string>& SpriteFactory::GemColors() {
    static const std::vector<std::string> names = {"blue", "orange", "yellow", "green"};
    return names;
}

const std::vector<std::string>& SpriteFactory::IconNames() {
    // Built once from the glyph table, so a new row there is registered by Populate without
    // further changes.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const IconGlyph& g : kIcons) v.emplace_back(g.name);
        return v;
    }();
    return names;
}

Bitmap SpriteFactory::Block(ColorF color, int size) {
    SP p(size, size);
    // The margin leaves room for the tile's shadow. At size 100 the tile runs from 1.8 to 95.8
    // down the picture and its shadow is 2.8 lower, still inside.
    const float s = static_cast<float>(size), m = s * 0.03f;
    PaintBevelTile(p, color, m, m * 0.6f, s - 2 * m, s * 0.16f);
    return p.ToImage();
}

namespace {

// A gem of one type inside the square of edge s whose top-left corner is (ox, oy).
void PaintGem(SP& p, int gemType, float ox, float oy, float s) {
    const Vec2F c{ox + s * 0.5f, oy + s * 0.5f};
    // Out-of-range types are clamped, so 7 draws the green gem and -1 the blue one. This also
    // keeps the index into kGemColors valid.
    const int type = std::clamp(gemType, 0, 3);
    std::vector<Vec2F> outline;
    switch (type) {
        case 0:  // blue: a tall diamond
            outline = {
                {c.x, oy + s * 0.06f}, {ox + s * 0.86f, c.y}, {c.x, oy + s * 0.94f}, {ox + s * 0.14f, c.y}};
            break;
        case 1:  // orange: a hexagon
            outline = SP::RegularPolygon(c.x, c.y, s * 0.43f, 6, 30);
            break;
        case 2:  // yellow: a triangle
            outline = SP::RegularPolygon(c.x, oy + s * 0.56f, s * 0.47f, 3, 0);
            break;
        default: {  // green: a tall emerald cut, a rectangle with its corners cut off
            // Half width, half height and corner cut. On an edge of 100 the stone is 58 wide and
            // 86 high with 12 taken off each corner, which makes eight points listed in order
            // around the shape.
            const float hw = s * 0.29f, hh = s * 0.43f, cut = s * 0.12f;
            outline = {{c.x - hw + cut, c.y - hh}, {c.x + hw - cut, c.y - hh}, {c.x + hw, c.y - hh + cut},
                       {c.x + hw, c.y + hh - cut}, {c.x + hw - cut, c.y + hh}, {c.x - hw + cut, c.y + hh},
                       {c.x - hw, c.y + hh - cut}, {c.x - hw, c.y - hh + cut}};
            break;
        }
    }
    Vec2F centre = c;
    // The triangle is placed lower than the middle of the square, so its facets must meet lower as
    // well. With the square's own centre the rim and table would sit off balance.
    if (type == 2) centre = {c.x, oy + s * 0.58f};
    PaintFacetedGem(p, outline, centre, kGemColors[type], s);
}

// The ground of a gem block: a pale stone tile, so that the coloured gem on it stands out and a
// gem block never reads as one of the plain colour blocks.
const ColorF kGemBlockGround = ColorF::Hex(0xDDE4F0);

}  // namespace

Bitmap SpriteFactory::Gem(int gemType, int size) {
    SP p(size, size);
    PaintGem(p, gemType, 0.f, 0.f, static_cast<float>(size));
    return p.ToImage();
}

Bitmap SpriteFactory::GemBlock(int gemType, int size) {
    // The gem is painted over a finished tile on the same canvas, so the order of the two calls
    // matters.
    SP p(size, size);
    const float s = static_cast<float>(size), m = s * 0.03f;
    PaintBevelTile(p, kGemBlockGround, m, m * 0.6f, s - 2 * m, s * 0.16f);
    // The gem fills most of the face: at tray size it still reads as a coloured stone.
    const float g = s * 0.8f;
    // Centres the smaller gem square: at size 100 it is 80 wide and starts at (10, 10).
    PaintGem(p, gemType, (s - g) * 0.5f, (s - g) * 0.5f, g);
    return p.ToImage();
}

Bitmap SpriteFactory::Wood(int size) {
    SP p(size, size);
    const float s = static_cast<float>(size), m = s * 0.03f, r = s * 0.12f;
    const ColorF light = ColorF::Hex(0xC98A4B), dark = ColorF::Hex(0x7A4A22);
    p.Fill(SP::RoundedRect(m, m * 1.6f, s - 2 * m, s - 2 * m, r), ColorF{0, 0, 0, 0.3f}, s * 0.04f);
    p.Fill(SP::RoundedRect(m, m, s - 2 * m, s - 2 * m, r), Darken(dark, 0.2f));
    const float in = s * 0.08f;
    // Grain: wavy bands across three planks.
    p.Fill(SP::RoundedRect(in, in, s - 2 * in, s - 2 * in, r * 0.6f), [=](float x, float y) {
        // The factor 128 / s ties the bands to the picture and not to texels. From top to bottom
        // the phase grows by 0.55 * 128, about 70 radians, so roughly 11 bands appear at any size.
        // The inner sine bends them sideways.
        const float wave = std::sin((y + std::sin(x * 0.09f) * s * 0.03f) * 0.55f * 128.0f / s);
        const float t = 0.5f + 0.5f * wave;
        // The weight reaches 0.85 at most, 0.6 from the grain and 0.25 from the slow darkening
        // toward the bottom, so it stays within the two colours being mixed.
        return Mix(light, Mix(light, dark, 0.35f), t * 0.6f + y / s * 0.25f);
    });
    for (int i = 1; i < 3; ++i) {
        // Two seams cut the face into three equal planks. At size 100 the face runs from 8 to 92
        // and the seams lie at 36 and 64.
        const float ly = in + (s - 2 * in) * i / 3.0f;
        p.Fill(SP::RoundedRect(in, ly - s * 0.012f, s - 2 * in, s * 0.024f, s * 0.01f), Darken(dark, 0.15f));
        // A thin light line right under the dark one makes the seam look like a groove lit from
        // above.
        p.Fill(SP::RoundedRect(in, ly + s * 0.012f, s - 2 * in, s * 0.012f, 0), ColorF{1, 1, 1, 0.18f});
    }
    // One nail per corner, 1.9 insets from each side. Its small highlight is moved up and to the
    // left.
    for (float nx : {in * 1.9f, s - in * 1.9f})
        for (float ny : {in * 1.9f, s - in * 1.9f}) {
            p.Fill(SP::Circle(nx, ny, s * 0.035f), ColorF::Hex(0x4A2C14));
            p.Fill(SP::Circle(nx - s * 0.01f, ny - s * 0.01f, s * 0.013f), ColorF{1, 1, 1, 0.45f});
        }
    p.Fill(SP::RoundedRect(in, in, s - 2 * in, s * 0.1f, r * 0.5f), ColorF{1, 1, 1, 0.15f});
    return p.ToImage();
}

Bitmap SpriteFactory::Coin(int size) {
    SP p(size, size);
    const float s = static_cast<float>(size), c = s * 0.5f;
    p.Fill(SP::Circle(c, c + s * 0.03f, s * 0.46f), ColorF{0, 0, 0, 0.25f}, s * 0.03f);
    p.Fill(SP::Circle(c, c, s * 0.46f), SP::Vertical(0, ColorF::Hex(0xFFE27A), s, ColorF::Hex(0xC97A00)));
    // The inner face runs from dark to light, the reverse of the outer disc, and so looks sunk
    // into the rim.
    p.Fill(SP::Circle(c, c, s * 0.37f),
           SP::Vertical(s * 0.1f, ColorF::Hex(0xE39A0C), s * 0.9f, ColorF::Hex(0xFFD347)));
    // The star is painted twice, dark and slightly low, then bright and slightly high. The sliver
    // of the first that stays visible makes it look raised.
    p.Fill(SP::Polygon(SP::Star(c, c + s * 0.01f, s * 0.24f, s * 0.105f, 5)), ColorF::Hex(0xB86E00));
    p.Fill(SP::Polygon(SP::Star(c, c - s * 0.01f, s * 0.24f, s * 0.105f, 5)),
           SP::Vertical(c - s * 0.24f, ColorF::Hex(0xFFF2B0), c + s * 0.2f, ColorF::Hex(0xFFC21A)));
    // Intersecting the shine with a circle smaller than the coin keeps it from spilling past the
    // edge.
    p.Fill(SP::Intersect(SP::Circle(c, c, s * 0.43f), SP::Circle(c - s * 0.1f, c - s * 0.34f, s * 0.36f)),
           ColorF{1, 1, 1, 0.28f});
    return p.ToImage();
}

Bitmap SpriteFactory::Guard(int layers, int size) {
    // Clamped to the range the drawing has steps for, so 0 gives one layer and 5 gives three.
    const int n = std::clamp(layers, 1, 3);
    SP p(size, size);
    const float s = static_cast<float>(size), m = s * 0.04f, r = s * 0.14f;
    const ColorF ice = ColorF::Hex(0xBDEBFF);
    // Frost thickens with every layer so the count reads at a glance, even without colour.
    p.Fill(SP::RoundedRect(m, m, s - 2 * m, s - 2 * m, r),
           SP::Vertical(m, ice.WithAlpha(0.30f + 0.12f * n), s - m,
                        ColorF::Hex(0x7FC8EE).WithAlpha(0.4f + 0.12f * n)));
    // The frame widens with the count, to 5.5%, 7.5% and 9.5% of the edge for one, two and three
    // layers.
    const float bw = s * (0.035f + 0.02f * n);
    // Subtracting the inner rectangle leaves a ring. A filled shape would hide the translucent
    // ice, and with it whatever is drawn beneath this picture.
    p.Fill(SP::Subtract(SP::RoundedRect(m, m, s - 2 * m, s - 2 * m, r),
                        SP::RoundedRect(m + bw, m + bw, s - 2 * (m + bw), s - 2 * (m + bw), r * 0.6f)),
           SP::Vertical(m, ColorF{1, 1, 1, 0.95f}, s - m, ColorF::Hex(0x8FD3F5)));
    if (n >= 2) {
        for (float t : {0.33f, 0.66f}) {
            // The bars run between the inner edges of the frame, so they move inward as bw grows.
            p.Fill(SP::Capsule({s * t, m + bw}, {s * t, s - m - bw}, s * 0.022f), ColorF{1, 1, 1, 0.85f});
            p.Fill(SP::Capsule({m + bw, s * t}, {s - m - bw, s * t}, s * 0.022f), ColorF{1, 1, 1, 0.85f});
        }
    }
    // The third layer keeps the grid of the second and adds two diagonals, plus a dot at each of
    // the four grid crossings.
    if (n >= 3) {
        p.Fill(SP::Capsule({m + bw, m + bw}, {s - m - bw, s - m - bw}, s * 0.02f), ColorF{1, 1, 1, 0.7f});
        p.Fill(SP::Capsule({s - m - bw, m + bw}, {m + bw, s - m - bw}, s * 0.02f), ColorF{1, 1, 1, 0.7f});
        for (float t : {0.33f, 0.66f})
            for (float u : {0.33f, 0.66f}) p.Fill(SP::Circle(s * t, s * u, s * 0.04f), ColorF::Hex(0xE6F7FF));
    }
    // The corner gloss comes last so that it lies over the bars too.
    p.Fill(SP::Polygon({{m + bw, m + bw}, {s * 0.55f, m + bw}, {m + bw, s * 0.55f}}), ColorF{1, 1, 1, 0.22f});
    return p.ToImage();
}

Bitmap SpriteFactory::Slot(int size) {
    SP p(size, size);
    const float s = static_cast<float>(size), m = s * 0.03f, r = s * 0.14f;
    p.Fill(SP::RoundedRect(m, m, s - 2 * m, s - 2 * m, r), ColorF::Hex(0x141B33));
    // The lighter face starts 5% lower than the dark plate but ends at the same bottom edge. The
    // dark strip left along the top reads as the shadow inside a hollow.
    p.Fill(SP::RoundedRect(m, m + s * 0.05f, s - 2 * m, s - 2 * m - s * 0.05f, r),
           SP::Vertical(m, ColorF::Hex(0x26305A), s, ColorF::Hex(0x2E3A69)));
    return p.ToImage();
}

Bitmap SpriteFactory::Star(ColorF color, int size) {
    SP p(size, size);
    const float s = static_cast<float>(size), c = s * 0.5f;
    const auto outer = SP::Star(c, c + s * 0.04f, s * 0.47f, s * 0.23f, 5);
    std::vector<Vec2F> shadow = outer;
    for (auto& v : shadow) v.y += s * 0.03f;
    p.Fill(SP::Polygon(shadow), ColorF{0, 0, 0, 0.25f}, s * 0.03f);
    p.Fill(SP::Polygon(outer), Darken(color, 0.35f));
    // This star is smaller than the one below it, 0.39 against 0.47 of the edge, and shares its
    // centre. The difference shows as a dark rim.
    p.Fill(SP::Polygon(SP::Star(c, c + s * 0.04f, s * 0.39f, s * 0.19f, 5)),
           SP::Vertical(s * 0.1f, Lighten(color, 0.45f), s * 0.85f, color));
    // The gloss is the same inner star cut at half height, so it cannot reach the rim.
    p.Fill(SP::Intersect(SP::Polygon(SP::Star(c, c + s * 0.04f, s * 0.39f, s * 0.19f, 5)),
                         SP::RoundedRect(0, 0, s, c, 0)),
           ColorF{1, 1, 1, 0.22f});
    return p.ToImage();
}

Bitmap SpriteFactory::Icon(const std::string& name, int size) {
    // Zero stands for an unknown name. No font is looked up then, and the code below ends in the
    // dot.
    char32_t code = 0;
    for (const IconGlyph& g : kIcons)
        if (name == g.name) code = g.code;
    Bitmap img(size, size);
    TTF_Font* font = nullptr;
    if (code) {
        auto chain =
            FontLibrary::Shared().Chain(static_cast<int>(FontFace::Icon), static_cast<int>(size * 0.72f), "");
        // Takes the first font of the chain that has the glyph. Without this check a font lacking
        // it could render its placeholder box.
        for (auto f : chain)
            if (TTF_GlyphIsProvided(f, static_cast<Uint16>(code))) {
                font = f;
                break;
            }
    }
    SDL_Surface* s =
        font ? TTF_RenderUTF8_Blended(font, Utf8(code).c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is why
    // alpha can be read at offset 3 below. The conversion makes a new surface, so both have to be
    // freed.
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    // Reached for an unknown name, a missing glyph or font, and a failed render or conversion
    // alike.
    if (!rgba) {
        Log::Warning("SpriteFactory: icon \"" + name + "\" drawn as a dot (no icon font glyph)");
        SP p(size, size);
        p.Fill(SP::Circle(size * 0.5f, size * 0.5f, size * 0.3f), ColorF{1, 1, 1, 1});
        return p.ToImage();
    }
    // Centre the glyph's ink, not its advance box, so icons sit in the middle of their buttons.
    int minX = rgba->w, minY = rgba->h, maxX = -1, maxY = -1;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, as a surface may pad them beyond four bytes per texel.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] > 8) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    if (maxX >= 0) {
        // The offset moves the ink's corner to where it is centred. With size 96 and ink in
        // columns 10 to 69, which is 60 wide, ox is 18 - 10 = 8 and the ink lands on 18 to 77.
        const int ox = (size - (maxX - minX + 1)) / 2 - minX, oy = (size - (maxY - minY + 1)) / 2 - minY;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const int tx = x + ox, ty = y + oy;
                // A glyph's surface can be larger than the picture, so what falls outside is cut
                // off.
                if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
                uint8_t* d = img.Pixel(tx, ty);
                // Colour is plain white and the shape lives in alpha alone, which lets a scene
                // tint the icon.
                d[0] = d[1] = d[2] = 255;
                d[3] = row[x * 4 + 3];
            }
        }
    }
    SDL_FreeSurface(rgba);
    return img;
}

void SpriteFactory::Populate(SpriteAtlas& atlas, int blockSize) {
    // The lower limit keeps tiny or negative sizes from producing pictures too small to draw.
    const int b = std::max(16, blockSize);
    const float k = b / 128.0f;
    // Converts a length designed for a block of 128 into the current scale. With a block size of
    // 64, px(96) gives 48; nothing gets smaller than 4.
    auto px = [k](float v) { return std::max(4, static_cast<int>(std::lround(v * k))); };
    // Each picture is drawn when a scene first shows it; the colour names share the pictures of
    // the numbered ones.
    for (size_t i = 0; i < BlockColors().size(); ++i) {
        const std::string name = "block_" + std::to_string(i);
        // The recipe runs long after this function has returned, so it captures the colour and
        // size by value. A reference to a local would dangle.
        atlas.AddRecipe(name, [color = BlockColorValues()[i], b] { return Block(color, b); });
        atlas.AddAlias("block_" + BlockColors()[i], name);
    }
    for (int g = 0; g < 4; ++g) {
        const std::string& color = GemColors()[static_cast<size_t>(g)];
        atlas.AddRecipe("gem_" + std::to_string(g), [g, b] { return Gem(g, b); });
        atlas.AddAlias("gem_" + color, "gem_" + std::to_string(g));
        atlas.AddRecipe("gem_block_" + std::to_string(g), [g, b] { return GemBlock(g, b); });
        atlas.AddAlias("gem_block_" + color, "gem_block_" + std::to_string(g));
    }
    atlas.AddRecipe("wood", [b] { return Wood(b); });
    atlas.AddRecipe("coin", [b] { return Coin(b); });
    for (int n = 1; n <= 3; ++n)
        atlas.AddRecipe("guard_" + std::to_string(n), [n, b] { return Guard(n, b); });
    atlas.AddRecipe("slot", [b] { return Slot(b); });
    atlas.AddRecipe("star_gold", [b] { return Star(ColorF::Hex(0xFFC61A), b); });
    atlas.AddRecipe("star_empty", [b] { return Star(ColorF::Hex(0x8D93A8), b); });

    const int ps = px(96);
    // The unscaled border is 40% of the edge, more than the 30% or 20% corner radius of the panels
    // below, so stretching leaves their round corners intact. At 96 texels the borders take 38.4
    // each and 19.2 in the middle stretch.
    const float pb = static_cast<float>(ps) * 0.4f;
    atlas.AddRecipe("panel",
                    [ps] {
                        return Panel(ColorF::Hex(0x8A5A2B), ColorF::Hex(0xFFF6E6), ColorF::Hex(0xF3DDBB), ps,
                                     ps * 0.3f, ps * 0.06f);
                    },
                    {pb, pb, pb, pb});
    atlas.AddRecipe("panel_dark",
                    [ps] {
                        return Panel(ColorF::Hex(0x0E1430, 0.95f), ColorF::Hex(0x2A3566, 0.96f),
                                     ColorF::Hex(0x1C244A, 0.96f), ps, ps * 0.3f, ps * 0.05f);
                    },
                    {pb, pb, pb, pb});
    atlas.AddRecipe("panel_white",
                    [ps] {
                        return Panel(ColorF::Hex(0xD9DEE8), ColorF::Hex(0xFFFFFF), ColorF::Hex(0xF0F3F8), ps,
                                     ps * 0.3f, ps * 0.04f);
                    },
                    {pb, pb, pb, pb});
    atlas.AddRecipe("board",
                    [ps] {
                        return Panel(ColorF::Hex(0x0B1126), ColorF::Hex(0x1B2347), ColorF::Hex(0x151C3B), ps,
                                     ps * 0.2f, ps * 0.05f);
                    },
                    {pb, pb, pb, pb});

    const int bw = px(160), bh = px(96);
    // The border exceeds the button's corner radius of 0.36 of the height, and twice 0.45 still
    // leaves a strip in the middle to stretch.
    const float bx = bh * 0.45f;
    for (auto [name, hex] : kButtonColors)
        atlas.AddRecipe(std::string("button_") + name,
                        [hex = hex, bw, bh] { return Button(ColorF::Hex(hex), bw, bh); }, {bx, bx, bx, bx});

    {
        const int w = px(192), h = px(48);
        // The ends are half circles. Borders of half the height keep them whole when the bar is
        // stretched sideways.
        const float r = h * 0.5f;
        SP bg(w, h);
        bg.Fill(SP::RoundedRect(0, 0, float(w), float(h), r), ColorF::Hex(0x0D1228, 0.9f));
        bg.Fill(SP::RoundedRect(2, 2, w - 4.0f, h - 4.0f, r - 2),
                SP::Vertical(0, ColorF::Hex(0x1A2142), h, ColorF::Hex(0x2C3663)));
        atlas.Add("bar_bg", bg.ToImage(), {r, r, r, r});
        SP fill(w, h);
        // The fill is inset by 3 where the background's inner shape is inset by 2, so a line of
        // the background remains visible around a full bar.
        fill.Fill(SP::RoundedRect(3, 3, w - 6.0f, h - 6.0f, r - 3),
                  SP::Vertical(3, ColorF::Hex(0x9BF25A), h - 3, ColorF::Hex(0x33A81E)));
        fill.Fill(SP::RoundedRect(h * 0.3f, h * 0.16f, w - h * 0.6f, h * 0.26f, h * 0.13f),
                  ColorF{1, 1, 1, 0.4f});
        atlas.Add("bar_fill", fill.ToImage(), {r, r, r, r});
    }
    {
        const int s = px(64);
        SP round(s, s);
        round.Fill(SP::Circle(s * 0.5f, s * 0.5f, s * 0.5f), ColorF{1, 1, 1, 1});
        Bitmap img = round.ToImage();
        // The first call gets a copy and the second takes the bitmap itself, so their order cannot
        // be swapped. As "rounded", the same disc has borders of half its width and stretches into
        // a pill.
        atlas.Add("circle", img);
        atlas.Add("rounded", std::move(img), {s * 0.5f, s * 0.5f, s * 0.5f, s * 0.5f});
        SP shadow(s * 2, s * 2);
        // The rectangle fills the middle half of a canvas twice its size. The quarter left free on
        // each side gives the soft edge room to fade out.
        shadow.Fill(SP::RoundedRect(s * 0.5f, s * 0.5f, float(s), float(s), s * 0.2f), ColorF{0, 0, 0, 0.5f},
                    s * 0.5f);
        atlas.Add("shadow", shadow.ToImage(), {float(s), float(s), float(s), float(s)});
        SP glow(s * 2, s * 2);
        // The gradient reaches zero alpha exactly at the circle's radius, so no hard edge shows.
        glow.Fill(SP::Circle(float(s), float(s), float(s)),
                  SP::RadialGradient(float(s), float(s), float(s), ColorF{1, 1, 1, 1}, ColorF{1, 1, 1, 0}));
        atlas.Add("glow", glow.ToImage());
    }
    // Registered although the atlas has its own white fallback, because a lookup of "white" would
    // otherwise count as missing and be logged.
    atlas.Add("white", Bitmap(4, 4, {1, 1, 1, 1}), {1, 1, 1, 1});
    // Each recipe holds its own copy of the name, as well as the size worked out here.
    for (const std::string& name : IconNames())
        atlas.AddRecipe("icon_" + name, [name, size = px(96)] { return Icon(name, size); });
}

SpriteAtlas SpriteFactory::CreateAtlas(int blockSize) {
    SpriteAtlas atlas;
    // The recipes capture plain values and no reference to the atlas, so it can be handed back by
    // value.
    Populate(atlas, blockSize);
    return atlas;
}

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// One texel of a straight-alpha picture read bilinearly, weighting colour by alpha so that the
// clear texels around a shape do not darken its edge.
void SampleBilinear(const Bitmap& src, float x, float y, float out[4]) {
    // Positions outside the picture read the nearest edge texel. After clamping, the value is not
    // negative, so the cast to int rounds down.
    x = std::clamp(x, 0.0f, static_cast<float>(src.Width() - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(src.Height() - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // At the last row or column the neighbour is the texel itself, which keeps the read in bounds.
    const int x1 = std::min(x0 + 1, src.Width() - 1), y1 = std::min(y0 + 1, src.Height() - 1);
    const float fx = x - x0, fy = y - y0;
    float acc[4] = {0, 0, 0, 0};
    const std::pair<int, int> at[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    for (int k = 0; k < 4; ++k) {
        const uint8_t* p = src.Pixel(at[k].first, at[k].second);
        // Each texel counts by its distance weight times its alpha. Halfway between opaque red and
        // clear black the sums are 0.5 red and 0.5 alpha, and dividing gives full red at half
        // alpha.
        const float a = p[3] / 255.0f * w[k];
        for (int c = 0; c < 3; ++c) acc[c] += p[c] / 255.0f * a;
        acc[3] += a;
    }
    // Where everything around is clear there is no colour to recover, so it becomes black instead
    // of a division by zero.
    for (int c = 0; c < 3; ++c) out[c] = acc[3] > 1e-6f ? acc[c] / acc[3] : 0.0f;
    out[3] = acc[3];
}

// Where destination texel centre d (of `size`) reads in a source span [start, start + length)
// whose two ends (`lo`, `hi` texels) keep their shape scaled by k and whose middle stretches.
float SlicedSource(float d, int size, float start, float length, float lo, float hi, float k) {
    float dlo = lo * k, dhi = hi * k;
    // When the two ends do not fit they shrink in proportion and the middle vanishes: ends of 20
    // and 20 in a size of 30 become 15 and 15.
    if (dlo + dhi > size) {
        const float shrink = size / std::max(1e-3f, dlo + dhi);
        dlo *= shrink;
        dhi *= shrink;
    }
    // The near end maps back by the inverse of its scale. With lo 40 and k 0.5, the end is 20 long
    // and position 10 reads 20 texels into the source.
    if (d < dlo) return start + d * (lo / std::max(1e-3f, dlo));
    // The far end is measured back from its edge, so the last texels line up whatever the middle
    // does.
    if (d >= size - dhi) return start + length - (size - d) * (hi / std::max(1e-3f, dhi));
    const float mid = size - dlo - dhi;
    // The rest is spread evenly over the middle. For a source of 160 with ends of 40, k 0.5 and a
    // size of 480, position 240 gives 40 + 220 * 80 / 440 = 80, the centre of both.
    return start + lo + (d - dlo) * ((length - lo - hi) / std::max(1e-3f, mid));
}

// The sprite redrawn at w x h: corners scaled evenly (by the height ratio), the middle stretched.
Bitmap ScaleSliced(const Sprite& sprite, int w, int h) {
    Bitmap out(w, h);
    if (!sprite.Valid()) return out;
    const Bitmap& src = sprite.texture->Straight();
    const RectF& r = sprite.source;
    const SpriteBorder& b = sprite.border;
    // One ratio serves both axes, so corners keep their proportions. A sprite 96 high drawn at 160
    // scales by about 1.67, and a border of 38.4 becomes 64.
    const float k = h / std::max(1.0f, r.h);
    std::vector<float> sx(static_cast<size_t>(w));
    // Columns map the same way in each row, so they are worked out once. Adding 0.5 goes to the
    // texel's centre and subtracting it returns to the index: at equal sizes and k 1, column 5
    // reads column 5.
    for (int x = 0; x < w; ++x) sx[x] = SlicedSource(x + 0.5f, w, r.x, r.w, b.left, b.right, k) - 0.5f;
    for (int y = 0; y < h; ++y) {
        const float sy = SlicedSource(y + 0.5f, h, r.y, r.h, b.top, b.bottom, k) - 0.5f;
        for (int x = 0; x < w; ++x) {
            float c[4];
            SampleBilinear(src, sx[x], sy, c);
            uint8_t* d = out.Pixel(x, y);
            for (int i = 0; i < 4; ++i)
                d[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return out;
}

// Paints a colour through an 8-bit coverage mask onto a straight-alpha picture.
void PaintMask(Bitmap& dst, const std::vector<uint8_t>& mask, ColorF color) {
    const int w = dst.Width(), h = dst.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The mask is stored row by row and must have exactly as many entries as the picture
            // has texels.
            const uint8_t m = mask[static_cast<size_t>(y) * w + x];
            if (!m) continue;
            uint8_t* d = dst.Pixel(x, y);
            const float a = color.a * m / 255.0f, da = d[3] / 255.0f;
            // Ordinary "over" blending. On a clear texel da is 0, so oa equals a and the division
            // below gives back the pure colour; on an opaque one oa stays 1.
            const float oa = a + da * (1 - a);
            if (oa <= 0) continue;
            const float cs[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const float v = (cs[c] * a + d[c] / 255.0f * da * (1 - a)) / oa;
                d[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            d[3] = static_cast<uint8_t>(std::min(1.0f, oa) * 255.0f + 0.5f);
        }
}

// Shared by FitWords and Worded so that the words are rendered in the same face and language they
// were measured in.
TextStyle WordStyle(const WordedLayout& L, const std::string& language) {
    TextStyle style;
    style.face = FontFace::Bold;
    style.size = L.fontSize;
    style.language = language;
    return style;
}

}  // namespace

WordedLayout SpriteFactory::WordedLayoutFor(const std::string& baseName) {
    WordedLayout L;
    // Takes the corners as fractions of the picture and multiplies by L.width and L.height at the
    // time of the call. Each branch must therefore set the size before calling it. For a button of
    // 480 x 128 the box starts at (43.2, 12.8) and measures 393.6 x 87.04.
    auto box = [&L](float x0, float y0, float x1, float y1) {
        L.textBox = {x0 * L.width, y0 * L.height, (x1 - x0) * L.width, (y1 - y0) * L.height};
    };
    const ColorF ink = ColorF::Hex(0x0E1430, 0.85f);
    if (StartsWith(baseName, "button_")) {
        // The words sit on the button's raised face, above its lip.
        L.width = 480, L.height = 128;
        box(0.09f, 0.1f, 0.91f, 0.78f);
        L.fontSize = 56, L.minFontSize = 32;
        L.outline = ColorF{0, 0, 0, 0.35f}, L.outlineWidth = 3;
    } else if (StartsWith(baseName, "icon_")) {
        // The icon in the upper part, the words as a caption under it.
        L.width = 256, L.height = 256;
        // The top of this box does double duty: Worded uses it as the edge of the icon, so 0.72 *
        // 256 gives an icon of 184 texels with the caption right below.
        box(0.02f, 0.72f, 0.98f, 0.98f);
        L.fontSize = 52, L.minFontSize = 28;
        L.outline = ink, L.outlineWidth = 4;
    } else if (baseName == "panel" || baseName == "panel_white") {
        L.width = 640, L.height = 160;
        box(0.07f, 0.14f, 0.93f, 0.86f);
        L.fontSize = 68, L.minFontSize = 34;
        L.fill = ColorF::Hex(0x5A3A1A);
    } else if (baseName == "rounded") {
        // A white pill the scene may tint; dark words read on any light tint.
        L.width = 560, L.height = 128;
        box(0.1f, 0.12f, 0.9f, 0.88f);
        L.fontSize = 60, L.minFontSize = 32;
        L.fill = ColorF::Hex(0x1B2440);
    } else if (baseName == "glow") {
        L.width = 640, L.height = 256;
        box(0.04f, 0.2f, 0.96f, 0.8f);
        L.fontSize = 84, L.minFontSize = 44;
        L.fill = ColorF::Hex(0xFFD23F);
        L.outline = ColorF::Hex(0x6B3000), L.outlineWidth = 5;
    } else if (baseName == "bar_bg") {
        L.width = 384, L.height = 96;
        box(0.08f, 0.1f, 0.92f, 0.9f);
        L.fontSize = 48, L.minFontSize = 26;
        L.outline = ink, L.outlineWidth = 3;
    } else {
        // Dark panels and anything else: a title banner, white words with a dark rim.
        L.width = 640, L.height = 160;
        box(0.06f, 0.12f, 0.94f, 0.88f);
        L.fontSize = 68, L.minFontSize = 34;
        L.outline = ink, L.outlineWidth = 4;
    }
    return L;
}

// Measures without drawing or touching the atlas, so a caller can learn from the result whether
// the words fit. Worded uses the same result for its lines and sizes.
WordedFit SpriteFactory::FitWords(const std::string& baseName, const std::string& words,
                                  const std::string& language, TextLayout& layout) {
    WordedFit fit;
    fit.layout = WordedLayoutFor(baseName);
    const WordedLayout& L = fit.layout;
    TextOptions options;
    options.align = TextAlign::MiddleCenter;
    options.wrap = true;
    options.bestFit = true;
    options.minSize = L.minFontSize;
    // The rim is drawn outside the glyphs, so it needs room inside the box too.
    const Vec2F box{L.textBox.w - 2 * L.outlineWidth, L.textBox.h - 2 * L.outlineWidth};
    fit.block = layout.Fit(WordStyle(L, language), words, box, options);
    // A split word counts as not fitting even if the block is small enough. Half a texel of slack
    // absorbs rounding: a button's inner width of 387.6 accepts up to 388.1.
    fit.fits = !fit.block.brokeWord && fit.block.width <= box.x + 0.5f && fit.block.height <= box.y + 0.5f;
    return fit;
}

Bitmap SpriteFactory::Worded(const SpriteAtlas& atlas, const std::string& baseName, const std::string& words,
                             bool pressed, const std::string& language, TextLayout& layout) {
    const WordedFit fit = FitWords(baseName, words, language, layout);
    const WordedLayout& L = fit.layout;
    Bitmap out;
    // Buttons and icons are drawn afresh at the picture's size; other bases are scaled from the atlas.
    // A button's face is the same under all its words, so the few colours are kept once drawn.
    for (auto [name, hex] : kButtonColors)
        if (baseName == std::string("button_") + name) {
            // Kept for the whole run and shared by all calls without a lock, so this function
            // belongs on one thread. The key is the colour value, and a face is redrawn if the
            // layout size no longer matches.
            static std::map<uint32_t, Bitmap> faces;
            auto it = faces.find(hex);
            if (it == faces.end() || it->second.Width() != L.width || it->second.Height() != L.height)
                it = faces.insert_or_assign(hex, Button(ColorF::Hex(hex), L.width, L.height)).first;
            // This has to be a copy, since the pressed shade and the words are painted straight
            // into it.
            out = it->second;
        }
    // Still being empty means no button colour matched.
    if (out.Empty() && StartsWith(baseName, "icon_")) {
        out = Bitmap(L.width, L.height);
        // The icon is a square filling the space above the caption. In the 256-wide layout it is
        // 184 texels and starts at column 36. The prefix of five letters is cut off to get the
        // icon's own name.
        const int side = static_cast<int>(L.textBox.y);
        const Bitmap icon = Icon(baseName.substr(5), side);
        const int ox = (L.width - side) / 2;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) std::copy_n(icon.Pixel(x, y), 4, out.Pixel(ox + x, y));
    }
    // Also reached by a button name outside the table. A name the atlas lacks yields its white
    // fallback, stretched to the layout.
    if (out.Empty()) out = ScaleSliced(atlas.Get(baseName), L.width, L.height);
    if (pressed) {
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x) {
                uint8_t* p = out.Pixel(x, y);
                // Darkens to about 78%, so 255 becomes 199, and leaves alpha alone. It happens
                // before the words are painted, which therefore keep their full colour.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] * 200 / 256);
            }
    }
    if (words.empty()) return out;

    // The glyph coverage of every line, centred in the text box.
    const int w = out.Width(), h = out.Height();
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    const TextStyle style = WordStyle(L, language);
    const float shift = pressed ? L.height * 0.03f : 0.0f;
    // Centres the whole block of lines by its height. Pressing moves it down by 3% of the picture,
    // 3.84 texels on a button, so the words follow the press.
    const float top = L.textBox.y + (L.textBox.h - fit.block.height) * 0.5f + shift;
    // The bounds start inverted. If no line produces a picture they remain so, and the rim loops
    // find nothing to do.
    int inkLeft = w, inkRight = 0, inkTop = h, inkBottom = 0;
    for (size_t i = 0; i < fit.block.lines.size(); ++i) {
        const TextLine& line = fit.block.lines[i];
        const LineImage img = layout.RenderLine(style, fit.block.pixelSize, line.text);
        // A line without a picture is skipped, but its index still counts, so the lines after it
        // keep their place.
        if (!img.texture) continue;
        const Bitmap& glyphs = img.texture->Straight();
        // Each line is centred by its own width, while its height comes from the common line
        // spacing plus the offset of its image.
        const int x0 = static_cast<int>(std::lround(L.textBox.x + (L.textBox.w - line.width) * 0.5f));
        const int y0 = static_cast<int>(std::lround(top + fit.block.lineHeight * i + img.offsetY));
        inkLeft = std::min(inkLeft, x0), inkRight = std::max(inkRight, x0 + glyphs.Width());
        inkTop = std::min(inkTop, y0), inkBottom = std::max(inkBottom, y0 + glyphs.Height());
        for (int y = 0; y < glyphs.Height(); ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= h) continue;
            for (int x = 0; x < glyphs.Width(); ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= w) continue;
                uint8_t& m = mask[static_cast<size_t>(ty) * w + tx];
                // Taking the larger value keeps overlapping line images from erasing each other,
                // and unlike adding it cannot overflow the byte.
                m = std::max(m, glyphs.Pixel(x, y)[3]);
            }
        }
    }
    if (L.outlineWidth > 0 && L.outline.a > 0) {
        // The rim: the glyph coverage spread in sixteen directions, inside the words' bounds.
        std::vector<uint8_t> rim(mask.size(), 0);
        const int r = static_cast<int>(std::lround(L.outlineWidth));
        // Limiting the work to the words' bounds, widened by the rim and cut to the picture, saves
        // sixteen passes over empty texels.
        const int x0 = std::max(0, inkLeft - r), x1 = std::min(w, inkRight + r);
        const int y0 = std::max(0, inkTop - r), y1 = std::min(h, inkBottom + r);
        for (int step = 0; step < 16; ++step) {
            const double angle = step * std::numbers::pi / 8;
            // The steps are 22.5 degrees apart and rounded to whole texels. With a width of 3,
            // step 2 gives cos 45 * 3 = 2.12, a shift of (2, 2).
            const int dx = static_cast<int>(std::lround(std::cos(angle) * r));
            const int dy = static_cast<int>(std::lround(std::sin(angle) * r));
            // The limits keep y - dy between 0 and h - 1. With dy -3 and h 128 the last row
            // written is 124, which reads row 127. The x loop does the same for columns.
            for (int y = std::max(y0, dy); y < std::min(y1, h + dy); ++y) {
                const size_t from = static_cast<size_t>(y - dy) * w, to = static_cast<size_t>(y) * w;
                for (int x = std::max(x0, dx); x < std::min(x1, w + dx); ++x)
                    rim[to + x] = std::max(rim[to + x], mask[from + (x - dx)]);
            }
        }
        // The rim also covers the area of the letters themselves, so it has to be painted before
        // them.
        PaintMask(out, rim, L.outline);
    }
    PaintMask(out, mask, L.fill);
    return out;
}

}  // namespace engine
