// The loading scene: background, title, a block motif and the loading label,
// with the OpenAds component that runs the update check and opens the home
// scene. Positions and sizes come from one layout per variant.
#include "scenes/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/services/OpenAds.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

struct LoadingLayout {
    Vector2 reference;  // canvas reference resolution
    float titleY;
    float titleSize;
    float blocksY;
    float block;  // side of one motif block
    float labelY;
    float labelSize;
};

constexpr LoadingLayout kPhone{{1080.f, 1920.f}, 260.f, 150.f, -40.f, 110.f, -520.f, 64.f};
constexpr LoadingLayout kTablet{{1536.f, 2048.f}, 300.f, 170.f, -20.f, 120.f, -560.f, 68.f};

const Color kBackground = Color::FromHex(0x1b2440);
const Color kTitle = Color::FromHex(0xF4F1E8);
const Color kLabel = Color::FromHex(0xFFC83D);

void BuildLoading(const LoadingLayout& L) {
    GameObject& canvasGo = MakeCanvas("LoadingCanvas");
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

    // Three blocks of the game's own colours under the title.
    const Color blocks[] = {Color::FromHex(0x4CC26A), Color::FromHex(0x3D8BFF), Color::FromHex(0xFF8A3D)};
    for (int i = 0; i < 3; ++i) {
        Image& block = MakeImage("Block" + std::to_string(i), root, (i - 1) * L.block * 1.15f, L.blocksY,
                                 L.block, L.block, "");
        block.color = blocks[i];
        block.raycastTarget = false;
    }

    Text& label = MakeText("LoadingLabel", root, 0, L.labelY, L.reference.x - 120.f, L.labelSize * 1.6f, "",
                           L.labelSize, kLabel);
    label.raycastTarget = false;

    GameObject& openAdsGo = GameObject::Create("OpenAds");
    OpenAds& openAds = openAdsGo.AddComponent<OpenAds>();
    openAds.txtLoading = &label;
}

}  // namespace

void BuildLoadingScene(Scene&) {
    BuildLoading(kPhone);
}

void BuildLoadingTabletScene(Scene&) {
    BuildLoading(kTablet);
}

}  // namespace scenes
