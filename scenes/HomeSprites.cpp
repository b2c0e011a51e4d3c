/*
 * Paints the bottom-menu tiles pixel by pixel and stores them in the atlas that UISystem hands
 * out. RegisterHomeSprites pairs each tab name with an icon by index and calls Tab once per colour
 * look. The name list built here also forms the sprite keys, so changing a name changes the keys
 * under which its tiles are found.
 */
#include "scenes/HomeSprites.h"

#include <algorithm>

#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/UISystem.h"

namespace scenes {
using namespace engine;

namespace {

constexpr int kTile = 192;

struct TabLook {
    ColorF top, bottom, icon;
};

// A rounded tile with the white icon tinted on its face.
Bitmap Tab(const std::string& icon, const TabLook& look) {
    ShapePainter p(kTile, kTile);
    const float s = static_cast<float>(kTile), r = s * 0.24f, m = s * 0.04f;
    // The shadow goes first, so the face covers all but the strip below it: its top is at 1.6m
    // against m, about 4.6 pixels lower.
    p.Fill(ShapePainter::RoundedRect(m, m * 1.6f, s - 2 * m, s - 2 * m, r), ColorF{0, 0, 0, 0.28f}, 3.f);
    p.Fill(ShapePainter::RoundedRect(m, m, s - 2 * m, s - 2 * m, r),
           ShapePainter::Vertical(m, look.top, s - m, look.bottom));
    Bitmap tile = p.ToImage();
    // Integer arithmetic: 192 * 58 / 100 gives 111.
    const int iconSize = kTile * 58 / 100;
    const Bitmap glyph = SpriteFactory::Icon(icon, iconSize);
    const int ox = (kTile - glyph.Width()) / 2, oy = (kTile - glyph.Height()) / 2;
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            const int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= tile.Width() || ty >= tile.Height()) continue;
            // Only the glyph's alpha is used; the visible colour comes from look.icon.
            const float a = glyph.At(x, y).a;
            if (a <= 0.f) continue;
            const ColorF under = tile.At(tx, ty);
            tile.Set(tx, ty,
                     ColorF{Mix(under, look.icon, a).r, Mix(under, look.icon, a).g,
                            Mix(under, look.icon, a).b, std::max(under.a, a)});
        }
    }
    return tile;
}

}  // namespace

const std::vector<std::string>& HomeTabNames() {
    static const std::vector<std::string> names = {"journey", "classic", "daily"};
    return names;
}

void RegisterHomeSprites() {
    SpriteAtlas& atlas = UISystem::Sprites();
    // Parallel to HomeTabNames(): a name added there needs an icon here, or the loop reads past
    // the end.
    static const char* const kIcons[] = {"map", "trophy", "calendar"};
    const TabLook normal{ColorF::Hex(0x34427A), ColorF::Hex(0x222C58), ColorF::Hex(0xC9D2F2)};
    const TabLook high{ColorF::Hex(0xFFD75A), ColorF::Hex(0xF3A91E), ColorF::Hex(0x3B2A08)};
    for (size_t i = 0; i < HomeTabNames().size(); ++i) {
        const std::string base = "home_tab_" + HomeTabNames()[i];
        if (!atlas.Has(base)) atlas.Add(base, Tab(kIcons[i], normal));
        if (!atlas.Has(base + "_high")) atlas.Add(base + "_high", Tab(kIcons[i], high));
    }
}

}  // namespace scenes
