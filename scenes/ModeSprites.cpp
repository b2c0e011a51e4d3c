/*
 * Paints the pictures of the mode and journey screens at run time and adds them to the atlas that
 * UISystem::Sprites() returns. RegisterModeSprites drives the work: for a name not yet in the
 * atlas, Tile draws a bevelled block, Stamp lays an icon on it where one is wanted, and the bitmap
 * is stored under that name. The three name functions serve registration and lookup alike, which
 * keeps the two in step. Registration has to run before a name is used to show a picture.
 */
#include "scenes/ModeSprites.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/UISystem.h"

namespace scenes {
using namespace engine;

namespace {

constexpr int kTile = 192;

// One colour per mode, from gentle to fierce.
constexpr std::array<uint32_t, kModeAvatarCount> kModeColours = {0x4CC23A, 0x2F8BF0, 0x19B7B0, 0x8C5CF0,
                                                                 0xFF9A1F, 0xE8465A, 0xB5234A, 0xFFC83D};
constexpr std::array<uint32_t, kJourneyCollections> kCollectionColours = {0x2F8BF0, 0xFF9A1F, 0x4CC23A};

// Lays the white glyph `icon` on `tile`, tinted, centred, at `fraction` of the tile's side.
void Stamp(Bitmap& tile, const std::string& icon, ColorF tint, float fraction, int dy = 0) {
    const int size = static_cast<int>(static_cast<float>(std::min(tile.Width(), tile.Height())) * fraction);
    const Bitmap glyph = SpriteFactory::Icon(icon, size);
    const int ox = (tile.Width() - glyph.Width()) / 2, oy = (tile.Height() - glyph.Height()) / 2 + dy;
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            const int tx = ox + x, ty = oy + y;
            // A glyph larger than the tile, or pushed over its edge by dy, is clipped here;
            // without this the reads and writes below would leave the tile.
            if (tx < 0 || ty < 0 || tx >= tile.Width() || ty >= tile.Height()) continue;
            const float a = glyph.At(x, y).a;
            if (a <= 0.f) continue;
            const ColorF under = tile.At(tx, ty);
            const ColorF mixed = Mix(under, tint, a);
            // Keeping the larger of the two alphas stops the glyph's soft edges from punching
            // half-transparent pixels into an opaque tile.
            tile.Set(tx, ty, ColorF{mixed.r, mixed.g, mixed.b, std::max(under.a, a)});
        }
    }
}

// A bevelled rounded tile in `colour`, like the board's blocks, with a shadow under it.
Bitmap Tile(ColorF colour, int w, int h, float radiusFraction) {
    ShapePainter p(w, h);
    // The 4 % margin leaves room for the shadow. On a 192 tile m is 7.68, and the shadow's
    // outline, set 0.8 m lower than the face, ends at 190.46, still inside the bitmap.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh) * 0.04f;
    const float r = std::min(fw, fh) * radiusFraction;
    p.Fill(ShapePainter::RoundedRect(m, m * 1.8f, fw - 2 * m, fh - 2 * m, r), ColorF{0, 0, 0, 0.3f}, 3.f);
    p.Fill(ShapePainter::RoundedRect(m, m, fw - 2 * m, fh - 2 * m, r),
           ShapePainter::Vertical(m, Lighten(colour, 0.18f), fh - m, Darken(colour, 0.22f)));
    p.Fill(ShapePainter::RoundedRect(m * 2.5f, m * 2.f, fw - 5 * m, (fh - 2 * m) * 0.42f, r * 0.8f),
           ColorF{1, 1, 1, 0.16f});
    return p.ToImage();
}

// mode indexes the colour table directly, so it must lie in 0 to 7. The last mode, 7, gets the
// trophy and the others the star.
Bitmap Avatar(int mode) {
    const ColorF c = ColorF::Hex(kModeColours[static_cast<size_t>(mode)]);
    Bitmap tile = Tile(c, kTile, kTile, 0.26f);
    Stamp(tile, mode + 1 == kModeAvatarCount ? "trophy" : "star", ColorF{1, 1, 1, 1}, 0.46f);
    return tile;
}

// c must be 0 to 2, as it indexes the colour table unchecked. end swaps the collection's own glyph
// for the trophy and keeps the tile colour, so the two pictures match.
Bitmap Collection(int c, bool end) {
    const ColorF colour = ColorF::Hex(kCollectionColours[static_cast<size_t>(c)]);
    Bitmap tile = Tile(colour, 256, 256, 0.2f);
    Stamp(tile, end ? "trophy" : (c == 0 ? "gem" : c == 1 ? "bolt" : "heart"), ColorF{1, 1, 1, 0.95f}, 0.5f);
    return tile;
}

}  // namespace

std::string ModeAvatarSprite(int mode) {
    if (mode < 0 || mode >= kModeAvatarCount) mode = 0;
    return "mode_avatar_" + std::to_string(mode);
}

// An index outside 0 to 2 becomes 0, so the name returned is one that RegisterModeSprites adds: 3
// gives journey_collection_0.
std::string CollectionSprite(int collection) {
    if (collection < 0 || collection >= kJourneyCollections) collection = 0;
    return "journey_collection_" + std::to_string(collection);
}

std::string CollectionEndSprite(int collection) {
    if (collection < 0 || collection >= kJourneyCollections) collection = 0;
    return "journey_end_" + std::to_string(collection);
}

void RegisterModeSprites() {
    SpriteAtlas& atlas = UISystem::Sprites();
    for (int i = 0; i < kModeAvatarCount; ++i) {
        if (!atlas.Has(ModeAvatarSprite(i))) atlas.Add(ModeAvatarSprite(i), Avatar(i));
    }
    for (int c = 0; c < kJourneyCollections; ++c) {
        if (!atlas.Has(CollectionSprite(c))) atlas.Add(CollectionSprite(c), Collection(c, false));
        if (!atlas.Has(CollectionEndSprite(c))) atlas.Add(CollectionEndSprite(c), Collection(c, true));
    }
    if (!atlas.Has("mode_select_open")) {
        Bitmap b = Tile(ColorF::Hex(0x4CC23A), 160, 160, 0.5f);
        Stamp(b, "play", ColorF{1, 1, 1, 1}, 0.42f);
        atlas.Add("mode_select_open", std::move(b));
    }
    if (!atlas.Has("mode_select_lock")) {
        Bitmap b = Tile(ColorF::Hex(0x59617F), 160, 160, 0.5f);
        Stamp(b, "lock", ColorF::Hex(0xC9D2F2), 0.42f);
        atlas.Add("mode_select_lock", std::move(b));
    }
    if (!atlas.Has("mode_block")) {
        // The face's corner reaches 46.08 pixels in (margin 7.68 plus radius 0.2 x 192 = 38.4), so
        // a border of 48 holds it whole and stretching the card leaves it round. Change radius and
        // border together.
        atlas.Add("mode_block", Tile(ColorF::Hex(0x34427A), kTile, kTile, 0.2f), {48.f, 48.f, 48.f, 48.f});
    }
    const struct {
        const char* name;
        uint32_t colour;
    } levels[] = {{"level_done", 0xFFC83D}, {"level_current", 0x4CC23A}, {"level_locked", 0x3A4470}};
    for (const auto& l : levels) {
        if (!atlas.Has(l.name)) atlas.Add(l.name, Tile(ColorF::Hex(l.colour), 160, 160, 0.28f));
    }
    if (!atlas.Has("journey_node")) {
        ShapePainter p(96, 96);
        p.Fill(ShapePainter::Circle(48, 50, 44), ColorF{0, 0, 0, 0.3f}, 2.f);
        p.Fill(ShapePainter::Circle(48, 47, 43), ColorF{1, 1, 1, 1});
        atlas.Add("journey_node", p.ToImage());
    }
}

}  // namespace scenes
