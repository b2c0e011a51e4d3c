// The home scene: title, coin balance and the "Classic" and "Level 1" buttons, with the scene's
// screen controller and installer. Positions and sizes come from one layout per variant.
#include "scenes/MainScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/ui/MainInstaller.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScreenController.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

struct MainLayout {
    Vector2 reference;  // canvas reference resolution
    float titleY;
    float titleSize;
    float coinY;
    float classicY;
    float levelY;
    Vector2 button;  // size of a menu button
};

constexpr MainLayout kPhone{{1080.f, 1920.f}, 520.f, 150.f, 760.f, -80.f, -300.f, {640.f, 170.f}};
constexpr MainLayout kTablet{{1536.f, 2048.f}, 560.f, 170.f, 850.f, -60.f, -280.f, {700.f, 180.f}};

const Color kBackground = Color::FromHex(0x1b2440);
const Color kTitle = Color::FromHex(0xF4F1E8);
const Color kGold = Color::FromHex(0xFFC83D);

Button& MenuButton(const std::string& name, Transform& parent, const MainLayout& L, float y,
                   const std::string& sprite, const std::string& label) {
    Image& image = MakeImage(name, parent, 0, y, L.button.x, L.button.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    Text& text = MakeText("Label", image.transform(), 0, 6, L.button.x - 40.f, L.button.y - 30.f, label, 72);
    text.fontStyle = FontFace::Bold;
    text.raycastTarget = false;
    return button;
}

void BuildMain(const MainLayout& L) {
    GameObject& canvasGo = MakeCanvas("MainCanvas");
    canvasGo.GetComponent<CanvasScaler>()->referenceResolution = L.reference;
    Transform& root = canvasGo.transform();
    Image& bg = MakeImage("Background", root, 0, 0, 0, 0, "");
    RectOf(bg)->StretchToParent();
    bg.color = kBackground;
    bg.raycastTarget = false;

    Text& title = MakeText("Title", root, 0, L.titleY, L.reference.x - 80.f, L.titleSize * 1.4f, "Tessera",
                           L.titleSize, kTitle);
    title.fontStyle = FontFace::Bold;
    title.raycastTarget = false;

    const float half = L.reference.x * 0.5f;
    Image& coinIcon = MakeImage("CoinIcon", root, half - 250.f, L.coinY, 70, 70, "coin");
    coinIcon.raycastTarget = false;
    Text& coins = MakeText("Coins", root, half - 110.f, L.coinY, 180, 76, "0", 54, kTitle);
    coins.fontStyle = FontFace::Bold;
    coins.alignment = TextAnchor::MiddleLeft;
    coins.raycastTarget = false;

    GameObject& menuGo = MakeRect("Menu", root, 0, 0, L.reference.x, L.reference.y);
    MainMenu& menu = menuGo.AddComponent<MainMenu>();
    menu.txtCoin = &coins;
    menu.btnClassic = &MenuButton("Classic", root, L, L.classicY, "button_green", "Classic");
    menu.btnLevelOne = &MenuButton("Level1", root, L, L.levelY, "button_blue", "Level 1");
    Text& hint = MakeText("Hint", root, 0, L.levelY - 170.f, L.reference.x - 120.f, 70,
                          "Fill rows and columns to clear them", 40, kGold);
    hint.raycastTarget = false;

    GameObject& screensGo = GameObject::Create("ScreenController");
    screensGo.AddComponent<ScreenController>();
    GameObject& installerGo = GameObject::Create("MainInstaller");
    installerGo.AddComponent<MainInstaller>().screenController = &screensGo;
}

}  // namespace

void BuildMainScene(Scene&) {
    BuildMain(kPhone);
}

void BuildMainTabletScene(Scene&) {
    BuildMain(kTablet);
}

}  // namespace scenes
