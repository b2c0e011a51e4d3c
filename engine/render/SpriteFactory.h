// Draws every sprite the game uses at start-up, so the game ships no image files.
//
// Names: "block_<colour>" and "block_0".."block_8" for the same nine colours (BlockColors order);
// "gem_blue", "gem_orange", "gem_yellow", "gem_green" and "gem_0".."gem_3" by gem type, each
// colour with its own outline (a loose gem on a clear ground, for badges and flights);
// "gem_block_<colour>" and "gem_block_0".."gem_block_3": a block with its gem on it, what a board
// cell or a tray block holding a gem shows; "wood", "coin", "guard_1".."guard_3" (drawn over a gem), "slot",
// "board"; sliced: "panel", "panel_dark", "panel_white", "button_green", "button_blue",
// "button_orange", "button_red", "button_gray", "bar_bg", "bar_fill", "rounded", "shadow";
// "star_gold", "star_empty", "glow", "circle", "white"; white icons for tinting: "icon_<name>"
// (IconNames).
#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace engine {

class SpriteFactory {
public:
    // Nine block colours, in the order of "block_0".."block_8".
    static const std::vector<std::string>& BlockColors();
    // Gem colours in gem-type order: blue, orange, yellow, green.
    static const std::vector<std::string>& GemColors();
    static const std::vector<std::string>& IconNames();

    // Adds every sprite to the atlas; size is the edge of a block in texels.
    static void Populate(SpriteAtlas& atlas, int blockSize = 128);
    static SpriteAtlas CreateAtlas(int blockSize = 128);

    static Bitmap Block(ColorF color, int size);
    static Bitmap Gem(int gemType, int size);
    // A pale block tile with the gem over most of its face.
    static Bitmap GemBlock(int gemType, int size);
    static Bitmap Wood(int size);
    static Bitmap Coin(int size);
    static Bitmap Guard(int layers, int size);
    static Bitmap Slot(int size);
    static Bitmap Star(ColorF color, int size);
    // Draws the icon from the icon font; a plain dot when the font is missing.
    static Bitmap Icon(const std::string& name, int size);
};

}  // namespace engine
