// The engine's sample scene: panels, a button, a filled bar, the block and gem
// sprites and a line of text in each of the game's languages. The screenshot
// test draws it to catch changes in drawing.
#include "scenes/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/Selectable.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

// Builds everything through the UIBuilder helpers and leaves the scene argument unused. Positions
// are relative to the parent with y growing upwards, and later siblings are meant to lie over
// earlier ones.
void BuildDemoScene(Scene&) {
    GameObject& canvas = MakeCanvas("Canvas");
    Transform& root = canvas.transform();
    Image& bg = MakeImage("Background", root, 0, 0, 0, 0, "");
    RectOf(bg)->StretchToParent();
    bg.color = Color::FromHex(0x1b2440);

    Image& panel = MakeImage("Panel", root, 0, 420, 960, 760, "panel");
    panel.type = Image::Type::Sliced;
    Text& title = MakeText("Title", panel.transform(), 0, 300, 900, 110, "Tessera", 88, Color::FromHex(0x5a3a1e));
    title.fontStyle = FontFace::Bold;

    const auto& colours = SpriteFactory::BlockColors();
    // A step of 100 with blocks 92 wide leaves a gap of 8; the first sits at -400 and a ninth
    // would sit at 400.
    for (size_t i = 0; i < colours.size(); ++i)
        MakeImage("Block " + colours[i], panel.transform(), -400.f + 100.f * static_cast<float>(i), 150, 92, 92,
                  "block_" + colours[i]);
    const auto& gems = SpriteFactory::GemColors();
    for (size_t g = 0; g < gems.size(); ++g) {
        // Four gems end at x = 70. A fifth would land at 210 and run into the wood block at 250.
        Image& gem = MakeImage("Gem " + gems[g], panel.transform(), -350.f + 140.f * static_cast<float>(g), 20, 110, 110,
                               "gem_" + gems[g]);
        // The first gem stays bare; the others carry the guard whose number is their index,
        // starting with guard_1.
        if (g > 0) MakeImage("Guard", gem.transform(), 0, 0, 110, 110, "guard_" + std::to_string(g));
    }
    MakeImage("Wood", panel.transform(), 250, 20, 110, 110, "wood");
    MakeImage("Coin", panel.transform(), 380, 20, 90, 90, "coin");

    Image& barBg = MakeImage("Bar", panel.transform(), 0, -120, 800, 56, "bar_bg");
    barBg.type = Image::Type::Sliced;
    Image& fill = MakeImage("Fill", barBg.transform(), 0, 0, 800, 56, "bar_fill");
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Shows 0.62 of the 800 wide bar, that is 496. The fixed amounts here and on the ring keep the
    // picture the same on each run.
    fill.fillAmount = 0.62f;
    Image& ring = MakeImage("Ring", panel.transform(), 0, -260, 140, 140, "circle", Color::FromHex(0xffc83d));
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillAmount = 0.7f;

    Image& button = MakeImage("Play", root, 0, -60, 520, 150, "button_green");
    button.type = Image::Type::Sliced;
    button.gameObject().AddComponent<Button>();
    MakeText("Label", button.transform(), 0, 6, 480, 120, "PLAY", 64).fontStyle = FontFace::Bold;

    const char* lines[] = {"Clear the rows!", "Очистите ряды!", "列を消そう！", "Reihen leeren!",
                           "Videz les lignes !", "Svuota le righe!", "清除行列！", "줄을 지우세요!"};
    const char* langs[] = {"en", "ru", "ja", "de", "fr", "it", "zh-TW", "ko"};
    // The count must match both arrays, which are read in step. The language code only names the
    // object. Rows are 78 apart, from -240 down to -786.
    for (int i = 0; i < 8; ++i) {
        Text& t = MakeText(std::string("Lang ") + langs[i], root, 0, -240.f - 78.f * static_cast<float>(i), 1000, 72,
                           lines[i], 48);
        (void)t;
    }
}

}  // namespace scenes
