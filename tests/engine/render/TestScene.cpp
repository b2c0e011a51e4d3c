/*
 * Draws one fixed 540 by 960 screen through the Renderer interface, from the top bar down to the
 * text samples. Later draws land on top of earlier ones, so the order of calls is part of the
 * picture. Positions are literal pixels and sprites come from the atlas by name, which makes the
 * result depend only on the renderer, the atlas and the fonts. Moving, reordering or recolouring
 * anything changes what the reference image is compared with.
 */
#include "tests/engine/render/TestScene.h"

#include <string>

#include "engine/render/SpriteFactory.h"

namespace engine::testing {

namespace {
TextStyle Style(FontFace face, float size, ColorF color, std::string lang = {}) {
    TextStyle s;
    s.face = face;
    s.size = size;
    s.color = color;
    s.language = std::move(lang);
    return s;
}
}  // namespace

// Opens and closes the frame itself, so the caller must not wrap it in another one.
void DrawTestScene(Renderer& r, const SpriteAtlas& atlas) {
    const ColorF white{1, 1, 1, 1};
    const ColorF ink = ColorF::Hex(0x5A3A1A);
    r.BeginFrame(ColorF::Hex(0x1F2B5E));
    // Reaches from -160 to 700 across and from -200 down to 500, so the screen's edges cut it on
    // the left, top and right.
    r.DrawSprite(atlas.Get("glow"), {-160, -200, 860, 700}, ColorF::Hex(0x4F6BD8, 0.45f));

    // Top bar: coins and settings.
    r.DrawSlicedSprite(atlas.Get("panel_dark"), {16, 16, 200, 56}, white, 0.5f);
    r.DrawSprite(atlas.Get("coin"), {20, 18, 52, 52});
    TextOptions left;
    left.align = TextAlign::MiddleLeft;
    r.DrawText(Style(FontFace::Bold, 26, white), "1,250", {80, 16, 130, 56}, left);
    r.DrawSlicedSprite(atlas.Get("button_blue"), {464, 14, 60, 60}, white, 0.5f);
    r.DrawSprite(atlas.Get("icon_settings"), {476, 22, 36, 36});

    // Level panel with a progress bar and stars.
    r.DrawSprite(atlas.Get("shadow"), {20, 84, 500, 196}, ColorF{1, 1, 1, 0.8f});
    r.DrawSlicedSprite(atlas.Get("panel"), {28, 88, 484, 180}, white, 0.6f);
    TextOptions centre;
    centre.align = TextAlign::MiddleCenter;
    r.DrawText(Style(FontFace::Bold, 34, ink), "Level 12", {28, 96, 484, 50}, centre);
    // Stars start at x 186, 244 and 302. The first two are gold, and the outer ones are turned by
    // 12 degrees in opposite directions.
    for (int i = 0; i < 3; ++i)
        r.DrawSprite(atlas.Get(i < 2 ? "star_gold" : "star_empty"), {186.0f + i * 58, 146, 54, 54}, white,
                     i == 1 ? 0.0f : (i == 0 ? 12.0f : -12.0f));
    r.DrawSlicedSprite(atlas.Get("bar_bg"), {64, 212, 412, 36}, white, 0.75f);
    // Lights about 268 of the 412 pixels. The label below is a separate literal, so the two have
    // to be changed together.
    r.DrawFilledSprite(atlas.Get("bar_fill"), {64, 212, 412, 36}, FillMethod::Horizontal, 0, 0.65f);
    r.DrawText(Style(FontFace::Bold, 20, white), "65%", {64, 212, 412, 36}, centre);

    // A corner of the board: slots, the nine blocks, gems with guards, wood and a coin.
    r.DrawSlicedSprite(atlas.Get("board"), {20, 284, 500, 236}, white, 0.6f);
    // Nine cells of 52 make 468, which leaves 16 pixels of board on each side; four rows make 208
    // and leave 14 above and below.
    const float cell = 52, ox = 36, oy = 298;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 9; ++col) {
            const RectF c{ox + col * cell, oy + row * cell, cell, cell};
            // The slot goes first because the pieces are drawn over it in the same cell.
            r.DrawSprite(atlas.Get("slot"), c);
            const int i = row * 9 + col;
            if (row == 0) r.DrawSprite(atlas.Get("block_" + std::to_string(col)), c);
            if (row == 1 && col < 4) r.DrawSprite(atlas.Get("gem_" + std::to_string(col)), c);
            // Guards lie over their gem, so the gem comes first. Column 5, for example, shows
            // gem_1 under guard_2.
            if (row == 1 && col >= 4 && col < 7) {
                r.DrawSprite(atlas.Get("gem_" + std::to_string(col - 4)), c);
                r.DrawSprite(atlas.Get("guard_" + std::to_string(col - 3)), c);
            }
            if (row == 1 && col == 7) r.DrawSprite(atlas.Get("wood"), c);
            if (row == 1 && col == 8) r.DrawSprite(atlas.Get("coin"), c.Inset(6));
            // Row 2 holds indices 18 to 26, so columns 0, 3 and 6 stay empty and show their bare
            // slots.
            if (row == 2 && (i % 3 != 0)) r.DrawSprite(atlas.Get("block_5"), c);
            if (row == 3 && col % 2 == 0) r.DrawSprite(atlas.Get("block_2"), c, ColorF{1, 1, 1, 0.45f});
        }

    // Buttons with icons.
    const char* buttons[] = {"button_green", "button_orange", "button_red", "button_gray"};
    const char* icons[] = {"icon_play", "icon_shuffle", "icon_heart", "icon_lock"};
    // A step of 124 with a width of 112 leaves gaps of 12. The icon's offset of 38 centres its 36
    // pixels across the button.
    for (int i = 0; i < 4; ++i) {
        const RectF b{28.0f + i * 124, 560, 112, 64};
        r.DrawSlicedSprite(atlas.Get(buttons[i]), b, white, 0.55f);
        r.DrawSprite(atlas.Get(icons[i]), {b.x + 38, b.y + 12, 36, 36});
    }
    r.DrawSlicedSprite(atlas.Get("button_green"), {110, 636, 320, 72}, white, 0.7f);
    // The text box sits 4 pixels higher than the button, which lifts the word above the button's
    // exact middle.
    r.DrawText(Style(FontFace::Bold, 34, white), "PLAY", {110, 632, 320, 72}, centre);

    // A radial timer and a turned piece, partly clipped by a mask.
    r.DrawSprite(atlas.Get("circle"), {28, 640, 64, 64}, ColorF::Hex(0x0D1228, 0.8f));
    // Inset by 4 pixels on each side, so the dark disc beneath remains as a rim and shows through
    // the unfilled part.
    r.DrawFilledSprite(atlas.Get("circle"), {32, 644, 56, 56}, FillMethod::Radial360, 2, 0.7f,
                       ColorF::Hex(0xFFC61A));
    // The clip ends at x 520 and y 708, while the block's box runs to 532 and 720, so its right
    // and bottom are cut. Without the matching PopClip, everything drawn afterwards would be
    // confined to this square.
    r.PushClip({448, 636, 72, 72});
    r.DrawSprite(atlas.Get("block_6"), {452, 640, 80, 80}, white, 30.0f);
    r.PopClip();

    // Every language the game ships, on a white panel.
    r.DrawSlicedSprite(atlas.Get("panel_white"), {20, 720, 500, 224}, white, 0.5f);
    const std::pair<const char*, const char*> lines[] = {
        {"en", "Well done!"},  {"ru", "Отлично!"},   {"ja", "よくできました！"}, {"de", "Gut gemacht!"},
        {"fr", "Bien joué !"}, {"it", "Ben fatto!"}, {"zh-TW", "做得好！"},      {"ko", "잘했어요!"}};
    for (int i = 0; i < 8; ++i) {
        // Fills two columns row by row using integer division: entry 5 lands at x 276, y 812.
        const RectF box{36.0f + (i % 2) * 240, 732.0f + (i / 2) * 40, 228, 38};
        r.DrawText(
            Style(i % 2 ? FontFace::Regular : FontFace::Bold, 24, ColorF::Hex(0x2A3566), lines[i].first),
            lines[i].second, box, left);
    }
    // The sentence has 73 characters, too many for one line of 460 at size 30, and two lines of
    // that size exceed the 44 pixel height. The text therefore has to wrap and shrink, with 10 as
    // the lower limit.
    TextOptions fit;
    fit.align = TextAlign::UpperCenter;
    fit.wrap = true;
    fit.bestFit = true;
    fit.minSize = 10;
    r.DrawText(Style(FontFace::Regular, 30, ColorF::Hex(0x6B7280)),
               "Place pieces to fill rows and columns. Full lines clear and score points!",
               {40, 894, 460, 44}, fit);
    r.EndFrame();
}

}  // namespace engine::testing
