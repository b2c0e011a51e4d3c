/*
 * Paints the pictures of the daily calendar and the gem collection and files them in the shared
 * sprite atlas under fixed names. Each painter returns one square bitmap, measured almost wholly
 * in fractions of the size passed in, with y growing downwards. RegisterDailySprites gives the
 * atlas a recipe per name instead of a finished bitmap. The month recipes are filed under names
 * built by the same functions the header offers to callers, which keeps registration and lookup in
 * step.
 */
#include "scenes/DailySprites.h"

#include <cmath>
#include <vector>

#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/UISystem.h"

namespace scenes {
using namespace engine;

namespace {

// Edges in pixels of the painted bitmaps. kCover serves the month covers and the box frames alike,
// and kCell the three cell pictures, so those sets keep matching sizes.
constexpr int kGem = 160;
constexpr int kCover = 200;
constexpr int kCell = 128;
constexpr int kGlow = 256;

// One colour per month, January to December: the birthstone family of hues.
const uint32_t kMonthHue[12] = {0xB0203A, 0x8E4FD6, 0x5FC8E8, 0xE8F0F8, 0x2FBF6A, 0xE6D6F0,
                                0xE0304E, 0x9ACD32, 0x2F5FD6, 0xF07AB0, 0xF2A83A, 0x36B4C8};

// Wraps any month into the table. The second step is for negative input, since % keeps the sign in
// C++: -1 becomes -1 + 12 = 11, December, while 12 becomes 0, January.
ColorF Hue(int month) {
    return ColorF::Hex(kMonthHue[((month % 12) + 12) % 12]);
}

// A cut gem: crown, table and pavilion facets in shades of the month's colour, with a glint.
// Each month's gem has its own cut so the twelve read apart even in grey.
Bitmap Gem(int month, int size) {
    ShapePainter p(size, size);
    const float s = static_cast<float>(size), c = s * 0.5f;
    const ColorF base = Hue(month);
    // The remainder picks one of three outlines: 0 has the narrow table, 1 the lower girdle, 2 the
    // wider girdle. Months 0, 3, 6 and 9 therefore share an outline and differ by hue.
    const int cut = month % 3;
    const float top = s * 0.22f, girdle = s * (cut == 1 ? 0.40f : 0.36f), bottom = s * 0.86f;
    const float wide = s * (cut == 2 ? 0.44f : 0.40f), table = s * (cut == 0 ? 0.20f : 0.24f);
    // Painted first so that the facets cover all but its lower rim. The drop is a fixed 6 pixels
    // and does not scale with the size.
    p.Fill(ShapePainter::Polygon({{c - wide, girdle + 6}, {c + wide, girdle + 6}, {c, bottom + 6}}),
           ColorF{0, 0, 0, 0.25f}, 4.f);
    // Crown.
    p.Fill(
        ShapePainter::Polygon({{c - table, top}, {c + table, top}, {c + wide, girdle}, {c - wide, girdle}}),
        Lighten(base, 0.25f));
    // This facet and the next leave an upside-down triangle of the first crown fill showing
    // between them, which forms the table. The left one is lighter than the right, so the light
    // seems to come from the left.
    p.Fill(ShapePainter::Polygon({{c - table, top}, {c, girdle}, {c - wide, girdle}}), Lighten(base, 0.45f));
    p.Fill(ShapePainter::Polygon({{c + table, top}, {c + wide, girdle}, {c, girdle}}), base);
    // Pavilion.
    p.Fill(ShapePainter::Polygon({{c - wide, girdle}, {c + wide, girdle}, {c, bottom}}), Darken(base, 0.15f));
    // The two side facets cover only the outer parts of the girdle; the middle 30 percent keeps
    // the 0.15 shade painted just before.
    p.Fill(ShapePainter::Polygon({{c - wide, girdle}, {c - wide * 0.3f, girdle}, {c, bottom}}), base);
    p.Fill(ShapePainter::Polygon({{c + wide * 0.3f, girdle}, {c + wide, girdle}, {c, bottom}}),
           Darken(base, 0.35f));
    // Glint.
    p.Fill(
        ShapePainter::Polygon(ShapePainter::Star(c - table * 0.6f, top + s * 0.07f, s * 0.07f, s * 0.02f, 4)),
        ColorF{1, 1, 1, 0.9f});
    return p.ToImage();
}

// A month box's cover: a rounded tile in the month's colour (or grey when empty) with a gem-shaped
// well in the middle for the gem to sit in.
Bitmap Cover(int month, int size, bool unlocked) {
    ShapePainter p(size, size);
    // At size 200 the margin is 10, the tile 180 wide and the shadow 6 pixels lower, ending at
    // 196, still inside the bitmap.
    const float s = static_cast<float>(size), m = s * 0.05f, r = s * 0.22f;
    // The month is read only for an unlocked cover; a locked one has the same greys whatever the
    // month.
    const ColorF hue = unlocked ? Hue(month) : ColorF::Hex(0x6B7393);
    const ColorF top = unlocked ? Lighten(hue, 0.35f) : ColorF::Hex(0x858CA8);
    const ColorF bottom = unlocked ? Darken(hue, 0.25f) : ColorF::Hex(0x4A506C);
    p.Fill(ShapePainter::RoundedRect(m, m * 1.6f, s - 2 * m, s - 2 * m, r), ColorF{0, 0, 0, 0.3f}, 3.f);
    p.Fill(ShapePainter::RoundedRect(m, m, s - 2 * m, s - 2 * m, r),
           ShapePainter::Vertical(m, top, s - m, bottom));
    p.Fill(ShapePainter::Ring(s * 0.5f, s * 0.5f, s * 0.32f, s * 0.03f),
           ColorF{1, 1, 1, unlocked ? 0.55f : 0.25f});
    p.Fill(ShapePainter::Circle(s * 0.5f, s * 0.5f, s * 0.29f), ColorF{0, 0, 0, unlocked ? 0.18f : 0.28f});
    if (!unlocked) {
        // The gem's outline, waiting to be earned.
        const float c = s * 0.5f;
        p.Fill(ShapePainter::Polygon({{c - s * 0.11f, s * 0.38f},
                                      {c + s * 0.11f, s * 0.38f},
                                      {c + s * 0.19f, s * 0.47f},
                                      {c, s * 0.66f},
                                      {c - s * 0.19f, s * 0.47f}}),
               ColorF{1, 1, 1, 0.22f});
    }
    return p.ToImage();
}

Bitmap Cell(int size) {
    ShapePainter p(size, size);
    // At size 128 the margin is 7.68. The gradient runs from the tile's top edge to its bottom
    // edge, so both end colours are reached exactly there.
    const float s = static_cast<float>(size), m = s * 0.06f;
    p.Fill(ShapePainter::RoundedRect(m, m * 1.5f, s - 2 * m, s - 2 * m, s * 0.2f), ColorF{0, 0, 0, 0.22f},
           2.f);
    p.Fill(ShapePainter::RoundedRect(m, m, s - 2 * m, s - 2 * m, s * 0.2f),
           ShapePainter::Vertical(m, ColorF::Hex(0xFFF6E4), s - m, ColorF::Hex(0xF1DEC0)));
    return p.ToImage();
}

Bitmap SolvedCell(int size) {
    ShapePainter p(size, size);
    const float s = static_cast<float>(size), m = s * 0.06f;
    // Same rectangle and corner radius as the face in Cell, without a shadow: at equal size it
    // covers that face exactly and leaves the shadow under it visible.
    p.Fill(ShapePainter::RoundedRect(m, m, s - 2 * m, s - 2 * m, s * 0.2f),
           ShapePainter::Vertical(m, ColorF::Hex(0x6FD98A), s - m, ColorF::Hex(0x2E9E55)));
    return p.ToImage();
}

// The frame of a month box in the collection: warm when the month has gems, dim when not.
Bitmap Box(int size, bool unlocked) {
    ShapePainter p(size, size);
    const float s = static_cast<float>(size), m = s * 0.04f;
    p.Fill(ShapePainter::RoundedRect(m, m * 1.5f, s - 2 * m, s - 2 * m, s * 0.14f), ColorF{0, 0, 0, 0.25f},
           3.f);
    p.Fill(ShapePainter::RoundedRect(m, m, s - 2 * m, s - 2 * m, s * 0.14f),
           unlocked ? ShapePainter::Vertical(m, ColorF::Hex(0xFFF3D6), s - m, ColorF::Hex(0xF0D39A))
                    : ShapePainter::Vertical(m, ColorF::Hex(0xE4DED2), s - m, ColorF::Hex(0xC9C1B2)));
    return p.ToImage();
}

Bitmap SelectRing(int size) {
    ShapePainter p(size, size);
    const float s = static_cast<float>(size), t = s * 0.07f;
    // Moving the inner outline in by one t on each side gives a band exactly t thick, 8.96 pixels
    // at size 128. The middle stays transparent so that the cell shows through.
    const auto outer = ShapePainter::RoundedRect(t * 0.2f, t * 0.2f, s - t * 0.4f, s - t * 0.4f, s * 0.22f);
    const auto inner = ShapePainter::RoundedRect(t * 1.2f, t * 1.2f, s - t * 2.4f, s - t * 2.4f, s * 0.16f);
    p.Fill(ShapePainter::Subtract(outer, inner), ColorF::Hex(0xFFB020));
    return p.ToImage();
}

// The light behind a gem just earned: a warm halo with soft rays.
Bitmap GemGlow(int size) {
    ShapePainter p(size, size);
    const float s = static_cast<float>(size), c = s * 0.5f;
    p.Fill(ShapePainter::Polygon(ShapePainter::Star(c, c, s * 0.48f, s * 0.2f, 12)),
           ColorF{1.f, 0.92f, 0.6f, 0.28f}, s * 0.03f);
    // The gradient reaches zero alpha at the circle's rim, so the halo melts into the rays without
    // an edge.
    p.Fill(ShapePainter::Circle(c, c, s * 0.36f),
           ShapePainter::RadialGradient(c, c, s * 0.36f, ColorF{1.f, 0.95f, 0.75f, 0.85f},
                                        ColorF{1.f, 0.8f, 0.3f, 0.f}),
           s * 0.02f);
    return p.ToImage();
}

}  // namespace

std::string GemGlowSprite() {
    return "daily_gem_glow";
}

// The index goes into the name as it is, without the wrapping Hue does; only 0 to 11 match a
// registered picture.
std::string MonthGemSprite(int monthIndex) {
    return "daily_gem_" + std::to_string(monthIndex);
}
std::string MonthCoverSprite(int monthIndex) {
    return "daily_gem_cover_" + std::to_string(monthIndex);
}
std::string MonthLockSprite(int monthIndex) {
    return "daily_gem_lock_" + std::to_string(monthIndex);
}

void RegisterDailySprites() {
    SpriteAtlas& atlas = UISystem::Sprites();
    // One name stands for the whole set, so this entry must stay among those added below, or a
    // second call would register everything again.
    if (atlas.Has("daily_cell")) return;
    atlas.AddRecipe("daily_cell", [] { return Cell(kCell); });
    atlas.AddRecipe("daily_cell_solved", [] { return SolvedCell(kCell); });
    atlas.AddRecipe("daily_cell_select", [] { return SelectRing(kCell); });
    atlas.AddRecipe("gem_box_lock", [] { return Box(kCover, false); });
    atlas.AddRecipe("gem_box_unlock", [] { return Box(kCover, true); });
    atlas.AddRecipe(GemGlowSprite(), [] { return GemGlow(kGlow); });
    for (int m = 0; m < 12; ++m) {
        // m is captured by value because the recipe can run long after the loop variable is gone.
        atlas.AddRecipe(MonthGemSprite(m), [m] { return Gem(m, kGem); });
        atlas.AddRecipe(MonthCoverSprite(m), [m] { return Cover(m, kCover, true); });
        atlas.AddRecipe(MonthLockSprite(m), [m] { return Cover(m, kCover, false); });
    }
}

}  // namespace scenes
