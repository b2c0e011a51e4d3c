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
//
// Worded pictures: a base sprite redrawn at the size of its kind (WordedLayoutFor) with words
// laid over it, shrunk until they fit the picture's text box; the pressed state draws the base
// darker and the words a little lower.
#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {

// How words sit on a base sprite: the picture's size, the box the words must fit in (texels of
// the picture), their largest and smallest size and their colours.
struct WordedLayout {
    int width = 0, height = 0;
    RectF textBox;
    float fontSize = 0;
    float minFontSize = 0;
    ColorF fill{1, 1, 1, 1};
    ColorF outline{0, 0, 0, 0};
    float outlineWidth = 0;  // texels; 0 draws no outline
};

// The words laid out for their picture: the lines at the size best fit chose, and whether they
// fit the text box at that size without breaking a word.
struct WordedFit {
    WordedLayout layout;
    TextBlock block;
    bool fits = false;
};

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

    // The layout of the worded pictures made from the base sprite of that name.
    static WordedLayout WordedLayoutFor(const std::string& baseName);
    // Lays the words out in the text box of the base's layout, in the font of `language`.
    static WordedFit FitWords(const std::string& baseName, const std::string& words,
                              const std::string& language, TextLayout& layout);
    // Draws the base sprite (from the atlas; darker when pressed) at its layout's size with the
    // words over it. The words are drawn even when they do not fit (at the smallest size).
    static Bitmap Worded(const SpriteAtlas& atlas, const std::string& baseName, const std::string& words,
                         bool pressed, const std::string& language, TextLayout& layout);
};

}  // namespace engine
