// The gameplay scene: HUD, the 10 x 10 board with its effect layers, the three tray pieces and the
// scene's controllers with their bindings. Positions and sizes come from one layout per variant.
#include "scenes/GamePlayScene.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Physics2D.h"
#include "engine/ui/Selectable.h"
#include "game/board/BoardController.h"
#include "game/board/ClassicExp.h"
#include "game/board/ClearBlockEffect.h"
#include "game/board/DraggableComponent.h"
#include "game/board/EffectCombo.h"
#include "game/board/EffectController.h"
#include "game/board/EffectScore.h"
#include "game/board/EffectStockUse.h"
#include "game/board/FakeObjectFly.h"
#include "game/board/GamePlayInstaller.h"
#include "game/board/GamePlayUI.h"
#include "game/board/GameUI.h"
#include "game/board/MSItemUI.h"
#include "game/board/MissionController.h"
#include "game/board/PlayScreen.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/SpawnUI.h"
#include "game/board/SpawnerController.h"
#include "game/board/TutorialInstaller.h"
#include "game/flow/GameController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/modes/TutorialController.h"
#include "game/services/BannerAds.h"
#include "game/ui/BackKey.h"
#include "game/ui/Cover.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/PopUpController.h"
#include "game/ui/ProjectInstaller.h"
#include "game/ui/ShopController.h"
#include "scenes/GamePlayEffects.h"
#include "scenes/LevelPanels.h"
#include "scenes/NetworkPanel.h"
#include "scenes/PopUpScene.h"
#include "scenes/ServiceObjects.h"
#include "scenes/ShopScene.h"
#include "scenes/TutoPopUp.h"
#include "scenes/TutorialScene.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

struct GamePlayLayout {
    Vector2 reference;  // canvas reference resolution
    float hudY;         // centre of the score row
    float boardY;       // centre of the board
    float cell;         // slot edge; cell + spacing must equal the shapes' block size
    float spacing;
    float boardPad;  // frame around the grid
    float trayY;
    float trayDx;   // distance between tray pieces
    float trayHit;  // touch area of a tray piece at full size
};

// Above the popups (20), under the no-internet panel (90) and the scene fade (100).
constexpr int kPurchaseCoverSortingOrder = 50;

constexpr GamePlayLayout kPhone{{1080.f, 1920.f}, 790.f, 140.f, 96.f, 4.f, 20.f, -660.f, 350.f, 620.f};
constexpr GamePlayLayout kTablet{{1536.f, 2048.f}, 860.f, 170.f, 96.f, 4.f, 20.f, -630.f, 420.f, 640.f};

const Color kBackground = Color::FromHex(0x1b2440);
const Color kHudText = Color::FromHex(0xF4F1E8);
const Color kGold = Color::FromHex(0xFFC83D);
// The tray's three views each draw their pieces in one colour.
const char* const kTrayBlocks[3] = {"block_orange", "block_cyan", "block_purple"};

Image& Invisible(Image& image) {
    image.raycastTarget = false;
    return image;
}

// A rounded square of any size from a sliced panel, for overlays that cover a whole cell.
Image& Sliced(Image& image) {
    image.type = Image::Type::Sliced;
    return Invisible(image);
}

// Cell edge plus the gap between cells: the distance between two cell centres.
float Pitch(const GamePlayLayout& layout) {
    return layout.cell + layout.spacing;
}

// One board cell: the empty cell, the block or gem, its guard, the drop tint, the line-clear
// preview, the tutorial outline, the layer-break burst and the flying copy of a collected gem.
// The slot's own rect, and so its collider, is a whole pitch wide: the hit areas of the cells
// tile the board with no gap between them, so a piece dropped over a gap still finds its slot.
// The pictures inside keep the cell size, which leaves the visible gaps.
Prefab SlotTemplate(const GamePlayLayout& layout) {
    const float s = layout.cell;
    const float pitch = Pitch(layout);
    return [s, pitch](Transform* parent) -> GameObject& {
        GameObject& root = MakeRect("Slot", parent, 0, 0, pitch, pitch);
        Slot& slot = root.AddComponent<Slot>();
        SlotUI& ui = root.AddComponent<SlotUI>();
        root.AddComponent<BoxCollider2D>();
        Transform& t = root.transform();

        Invisible(MakeImage("Cell", t, 0, 0, s, s, "slot"));
        Image& fill = Invisible(MakeImage("Fill", t, 0, 0, s, s, "block_0"));
        fill.SetEnabled(false);
        Image& fakeGem = Invisible(MakeImage("FakeGem", t, 0, 0, s * 0.8f, s * 0.8f, "gem_0"));
        fakeGem.SetEnabled(false);
        Image& guard = Invisible(MakeImage("Guard", t, 0, 0, s, s, "guard_2"));
        guard.SetEnabled(false);
        Image& tint = Sliced(
            MakeImage("DropTint", t, 0, 0, s - 4.f, s - 4.f, "panel_white", Color(1.f, 1.f, 1.f, 0.f)));
        // The line-clear preview brightens the whole cell, block and all.
        Image& clear = Sliced(MakeImage("ClearPreview", t, 0, 0, s - 4.f, s - 4.f, "panel_white",
                                        Color(1.f, 0.97f, 0.8f, 0.5f)));
        clear.SetEnabled(false);
        Image& outline = Invisible(
            MakeImage("TutoOutline", t, 0, 0, s + 8.f, s + 8.f, "glow", Color(1.f, 0.9f, 0.3f, 0.2f)));
        outline.SetEnabled(false);
        Image& burst =
            Invisible(MakeImage("LayerBurst", t, 0, 0, s * 1.4f, s * 1.4f, "glow", Color::FromHex(0xBFE4FF)));
        burst.gameObject().SetActive(false);

        GameObject& flyRoot = MakeRect("Fly", t, 0, 0, s, s);
        FakeObjectFly& fly = flyRoot.AddComponent<FakeObjectFly>();
        Image& flying =
            Invisible(MakeImage("FlyingGem", flyRoot.transform(), 0, 0, s * 0.8f, s * 0.8f, "gem_0"));
        flying.gameObject().SetActive(false);
        fly.lstObject = {&flying};

        ui.ImgHightlight = &tint;
        ui.ImgHightlightClear = &clear;
        ui.ImgFill = &fill;
        ui.imgFakeGem = &fakeGem;
        ui.ImgGuardGem = &guard;
        ui.uiOutline = &outline;
        ui.slot = &slot;
        slot.slotUI = &ui;
        slot.fakeObj = &fly;
        slot.gobjEffectClearLayerGem = &burst.gameObject();
        return root;
    };
}

Prefab ClearEffectTemplate(const GamePlayLayout& layout) {
    const float s = layout.cell;
    const float pitch = Pitch(layout);
    return [s, pitch](Transform* parent) -> GameObject& {
        GameObject& root = MakeRect("ClearEffect", parent, 0, 0, pitch, pitch);
        ClearBlockEffect& effect = root.AddComponent<ClearBlockEffect>();
        Image& flash = Invisible(MakeImage("BlockFlash", root.transform(), 0, 0, s * 1.3f, s * 1.3f, "glow",
                                           Color::FromHex(0xFFF6D0)));
        GameObject& gem = MakeRect("GemBurst", root.transform(), 0, 0, s, s);
        Invisible(
            MakeImage("Glow", gem.transform(), 0, 0, s * 1.6f, s * 1.6f, "glow", Color::FromHex(0xBFE4FF)));
        Image& gemImage = Invisible(MakeImage("Gem", gem.transform(), 0, 0, s * 0.9f, s * 0.9f, "gem_0"));
        effect.blockEffect = &flash.gameObject();
        effect.gemEffect = &gem;
        effect.gemImage = &gemImage;
        return root;
    };
}

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// A tray piece view: a touch area and one block slot per block of the largest piece, each with
// its shadow, block image, line highlight and guard overlay.
ShapeSpawnByData& MakePieceView(int index, Transform& parent, const GamePlayLayout& layout, float x) {
    const float block = ShapeLibrary::Shipped().BlockSize();
    const int slots = std::max(9, ShapeLibrary::Shipped().MaxBlockCount());
    GameObject& root =
        MakeRect("Shape " + std::to_string(index), parent, x, 0, layout.trayHit, layout.trayHit);
    Image& hit = root.AddComponent<Image>();
    hit.color = Color(0.f, 0.f, 0.f, 0.f);  // invisible, but it takes the touches
    ShapeSpawnByData& view = root.AddComponent<ShapeSpawnByData>();
    ShapeUI& ui = root.AddComponent<ShapeUI>();
    DraggableComponent& drag = root.AddComponent<DraggableComponent>();

    const std::string sprite = kTrayBlocks[index % 3];
    ui.lstSprShape = {sprite};
    ui.lstSprHasShadow.assign(static_cast<size_t>(slots), sprite);
    // A block that carries a gem is drawn as a block with the gem on it.
    ui.lstSprDiamond = Numbered("gem_block_", 4);
    ui.lstSpr2Layer = {"guard_2"};
    ui.lstSpr3Layer = {"guard_3"};
    ui.lstLayer.assign(static_cast<size_t>(slots), 0);
    for (int i = 0; i < slots; ++i) {
        GameObject& b = MakeRect("Block " + std::to_string(i), root.transform(), 0, 0, block, block);
        Transform& bt = b.transform();
        Image& shadow = Sliced(MakeImage("Shadow", bt, 4.f, -8.f, block - 4.f, block - 4.f, "panel_white",
                                         Color(0.f, 0.f, 0.f, 0.35f)));
        Image& img = Invisible(MakeImage("Img", bt, 0, 0, block - 4.f, block - 4.f, sprite));
        Image& highlight = Invisible(
            MakeImage("Highlight", bt, 0, 0, block + 16.f, block + 16.f, "glow", Color::FromHex(0xFFF2B0)));
        highlight.SetEnabled(false);
        Image& layer = Invisible(MakeImage("Layer", bt, 0, 0, block - 4.f, block - 4.f, "guard_2"));
        layer.SetEnabled(false);
        view.lstBabyShape.push_back(RectOf(b));
        ui.lstImgShadow.push_back(&shadow);
        ui.lstImgShape.push_back(&img);
        ui.lstImgHighlight.push_back(&highlight);
        ui.lstGemLayer.push_back(&layer);
        b.SetActive(false);
    }
    view.currentShape = RectOf(root);
    view.shapeUI = &ui;
    view.draggableComponent = &drag;
    view.id = index;
    drag.shapeSpawnByData = &view;
    drag.shapeIndex = index;
    drag.rectTransform = RectOf(root);
    root.transform().SetLocalScale({0.f, 0.f, 1.f});  // shown by the tray's spawn animation
    return view;
}

Text& HudText(const std::string& name, Transform& parent, float x, float y, float w, float h,
              const std::string& s, float size, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = MakeText(name, parent, x, y, w, h, s, size, color);
    t.fontStyle = FontFace::Bold;
    t.alignment = align;
    return t;
}

// A counter of the HUD: one line that shrinks to its box as the number grows, never wrapping
// into its neighbours.
Text& HudNumber(const std::string& name, Transform& parent, float x, float y, float w, float h, float size,
                Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = HudText(name, parent, x, y, w, h, "0", size, color, align);
    t.ShrinkToFit(size * 0.4f);
    return t;
}

// A round icon button of the HUD.
Button& HudButton(const std::string& name, Transform& parent, float x, float y, const std::string& icon) {
    Image& image = MakeImage(name, parent, x, y, 88, 88, icon, kHudText);
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The tint replaces the picture's colour: keep the HUD's light tone, darker while pressed.
    button.colors.normalColor = kHudText;
    button.colors.highlightedColor = kHudText;
    button.colors.pressedColor = Color::FromHex(0xB8B4AA);
    return button;
}

// The HUD: back and settings along the top, the coins on the right, the endless game's score box
// (best score on the left, the score in the middle) and the developers' score button.
PlayScreen& BuildHud(GameObject& hud, const GamePlayLayout& L) {
    PlayScreen& play = hud.AddComponent<PlayScreen>();
    Transform& t = hud.transform();
    const float left = -L.reference.x * 0.5f;
    const float right = L.reference.x * 0.5f;
    play.btnBack = &HudButton("Back", t, left + 90.f, 120, "icon_back");
    play.btnSetting = &HudButton("Setting", t, right - 90.f, 120, "icon_settings");

    GameObject& box = MakeRect("BoxScore", t, 0, 0, L.reference.x, 220);
    Transform& b = box.transform();
    Invisible(MakeImage("Trophy", b, left + 90.f, 40, 64, 64, "icon_trophy", kGold));
    // The number boxes are a line of their font tall (1.36 em), so a short number keeps its size.
    play._txtBestScore = &HudNumber("Best", b, left + 240.f, 40, 220, 76, 54, kGold, TextAnchor::MiddleLeft);
    play._txtCurScore = &HudNumber("Score", b, 0, -40, 500, 152, 110, kHudText);
    play._gobjBoxScore = &box;

    Invisible(MakeImage("CoinIcon", t, right - 290.f, 40, 70, 70, "coin"));
    play.txtCoin = &HudNumber("Coins", t, right - 150.f, 40, 200, 76, 54, kHudText, TextAnchor::MiddleLeft);

    // Shown only while the debug log is on.
    GameObject& cheat = MakeRect("Cheat", t, left + 90.f, -60, 120, 64);
    Image& plus = Sliced(
        MakeImage("AddScore", cheat.transform(), 0, 0, 120, 64, "panel_white", Color::FromHex(0x3A4A80)));
    plus.raycastTarget = true;
    Button& plusButton = plus.gameObject().AddComponent<Button>();
    plusButton.targetGraphic = &plus;
    plusButton.colors.normalColor = Color::FromHex(0x3A4A80);
    plusButton.colors.highlightedColor = Color::FromHex(0x3A4A80);
    plusButton.colors.pressedColor = Color::FromHex(0x2A3560);
    HudNumber("Label", plus.transform(), 0, 0, 110, 56, 36, kHudText).SetText("+50");
    play.gobjCheat = &cheat;
    cheat.SetActive(false);  // the HUD shows it when the debug log is on
    play.btnCheatScore = &plusButton;

    // The booster buttons' price texts; the buttons' own builder fills them.
    hud.AddComponent<GamePlayUI>();
    return play;
}

// The start-of-level goal preview: a dark panel over the whole screen (it takes every touch while
// it shows) and the card of goal items, which starts above the screen.
GameUI& BuildGoalPreview(Transform& root, const GamePlayLayout& L) {
    GameObject& gameUiGo = GameObject::Create("GameUI");
    GameUI& gameUI = gameUiGo.AddComponent<GameUI>();

    Image& panel = MakeImage("PreviewPanel", root, 0, 0, 0, 0, "", Color(0.f, 0.f, 0.f, 0.f));
    RectOf(panel)->StretchToParent();
    panel.gameObject().SetActive(false);

    const float cardW = std::min(960.f, L.reference.x - 80.f);
    Image& card = MakeImage("MsPreview", panel.transform(), 0, 1500, cardW, 460, "panel");
    card.type = Image::Type::Sliced;
    card.raycastTarget = false;
    Text& title =
        HudText("Title", card.transform(), 0, 150, cardW - 80.f, 90, "Target", 64, Color::FromHex(0x5a3a1e));
    title.ShrinkToFit(28.f);
    TranslateText& titleWords = title.gameObject().AddComponent<TranslateText>();
    titleWords.txtSelect = &title;
    titleWords.type = TextId::T_Target;

    GameObject& items = MakeRect("Items", card.transform(), 0, -40, cardW - 60.f, 240);
    HorizontalLayoutGroup& row = items.AddComponent<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    row.spacing = 24.f;
    // Up to four colours and the score.
    for (int i = 0; i < 5; ++i) {
        GameObject& item = MakeRect("Item " + std::to_string(i), items.transform(), 0, 0, 160, 230);
        MSItemUI& ui = item.AddComponent<MSItemUI>();
        Image& glow = Invisible(MakeImage("Effect", item.transform(), 0, 30, 200, 200, "glow", kGold));
        glow.gameObject().SetActive(false);
        ui.gobjEffect = &glow.gameObject();
        ui.imgItem = &Invisible(MakeImage("Img", item.transform(), 0, 30, 130, 130, "gem_0"));
        ui.txtMission = &HudNumber("Count", item.transform(), 0, -80, 160, 70, 52, Color::FromHex(0x5a3a1e));
        item.SetActive(i == 0);
        gameUI.lstMsItem.push_back(&ui);
    }
    gameUI.imgBlackPanel = &panel;
    gameUI.tfmMsPreview = &card.transform();
    gameUI.hrzGroup = &row;
    gameUI.lstSprGem = Numbered("gem_", 4);
    gameUI.sprCollectGem = "gem_0";  // as the collect-total badge shows it
    gameUI.scoreSpr = "star_gold";
    return gameUI;
}

// The scene's ten bindings; the gameplay and the tutorial installers take the same objects.
template <class InstallerT>
void AddInstaller(const char* name, const GamePlayLayout& L, GameObject& spawner, GameObject& board,
                  GameObject& rotate, GameObject& effect, GameObject& missions, GameObject& score,
                  GameObject& stock, GameObject& hud) {
    GameObject& installerGo = GameObject::Create(name);
    InstallerT& installer = installerGo.AddComponent<InstallerT>();
    installer.spawnerController = &spawner;
    installer.boardController = &board;
    installer.rotateController = &rotate;
    installer.effectController = &effect;
    installer.gobjMissionController = &missions;
    installer.gobjEffectScore = &score;
    installer.gobjEffectStock = &stock;
    installer.gobjPlayScreen = &hud;
    installer.slotPrefab = SlotTemplate(L);
    installer.clearEffectPrefab = ClearEffectTemplate(L);
}

void BuildGamePlay(const GamePlayLayout& L, bool phone, bool tutorial) {
    GameState::isPhoneLayout = phone;
    GameObject& canvasGo = MakeCanvas("GameCanvas");
    canvasGo.GetComponent<CanvasScaler>()->referenceResolution = L.reference;
    Transform& root = canvasGo.transform();
    Image& bg = Invisible(MakeImage("Background", root, 0, 0, 0, 0, ""));
    RectOf(bg)->StretchToParent();
    bg.color = kBackground;

    GameObject& hud = MakeRect("PlayScreen", root, 0, L.hudY, L.reference.x, 220);
    PlayScreen& play = BuildHud(hud, L);
    Transform& coinIcon = *hud.transform().Find("CoinIcon");

    // The board: frame, grid of slots, clear effects over it and the score pop-ups over those.
    // The grid's cells are laid out a pitch apart with no spacing: each cell object is a whole
    // pitch, its pictures are one cell edge (see SlotTemplate).
    const float grid = Pitch(L) * 10.f;
    const float frame = grid - L.spacing + 2 * L.boardPad;  // the visible cells plus the pad
    Image& boardBg = Invisible(
        MakeImage("BoardBG", root, 0, L.boardY, frame, frame, "panel_dark", Color::FromHex(0x2A3560)));
    boardBg.type = Image::Type::Sliced;
    auto gridRect = [&](const std::string& name) -> GameObject& {
        GameObject& g = MakeRect(name, root, 0, L.boardY, grid, grid);
        auto& layout = g.AddComponent<GridLayoutGroup>();
        layout.cellSize = {Pitch(L), Pitch(L)};
        layout.spacing = {0.f, 0.f};
        layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        layout.constraintCount = GameConst::boardSize;
        return g;
    };
    GameObject& gridGo = gridRect("Grid");
    GameObject& effectsGo = gridRect("Effects");
    GameObject& scoreFx = MakeRect("ScoreFx", root, 0, L.boardY, grid, grid);
    EffectScore& effectScore = scoreFx.AddComponent<EffectScore>();
    Text& scoreText = HudNumber("Gain", scoreFx.transform(), 0, 0, 300, 100, 72, Color::FromHex(0xFFF6D0));
    scoreText.gameObject().SetActive(false);
    effectScore.txtScore = &scoreText;

    // Where collected gems fly: per colour along the HUD, coins to the coin counter.
    std::vector<Ref<Transform>> gemTargets;
    for (int g = 0; g < 4; ++g) {
        GameObject& target =
            MakeRect("GemTarget " + std::to_string(g), hud.transform(), -150.f + 100.f * g, 105, 10, 10);
        gemTargets.push_back(&target.transform());
    }

    // The tray.
    GameObject& tray = MakeRect("Tray", root, 0, L.trayY, L.reference.x, 400);
    std::vector<Ref<ShapeSpawnByData>> views;
    std::vector<Ref<GameObject>> shapeObjects;
    for (int i = 0; i < 3; ++i) {
        ShapeSpawnByData& v = MakePieceView(i, tray.transform(), L, (static_cast<float>(i) - 1.f) * L.trayDx);
        views.push_back(&v);
        shapeObjects.push_back(&v.gameObject());
    }
    GameObject& stockFx = MakeRect("EffectStock", root, 0, L.trayY + 260.f, 600, 80);
    EffectStockUse& stockUse = stockFx.AddComponent<EffectStockUse>();
    Text& stockText = HudText("Label", stockFx.transform(), 0, 0, 600, 80, "", 48, kGold);
    stockText.gameObject().SetActive(false);
    stockUse.txtStock = &stockText;

    // Controllers.
    GameObject& boardGo = GameObject::Create("BoardController");
    BoardController& board = boardGo.AddComponent<BoardController>();
    board.gridParent = &gridGo.transform();
    board.lstSprtDiamond = Numbered("gem_block_", 4);  // a gem cell: a block with its gem
    board.lstSprHasShadow = Numbered("block_", 9);
    board.lstTfmBoardMs = gemTargets;
    board.tfmBoardCoin = &coinIcon;
    board.gobjBoardBG = &boardBg.gameObject();
    board.lstShape = shapeObjects;
    GameObject& expGo = GameObject::Create("ClassicExp");
    board.classicExp = &expGo.AddComponent<ClassicExp>();

    GameObject& spawnerGo = GameObject::Create("SpawnerController");
    SpawnerController& spawner = spawnerGo.AddComponent<SpawnerController>();
    spawner.lstShape = views;
    spawner.shapeProbOriginal = &ShapeLibrary::Shipped().TrayProbability();
    spawner.spawnUI = &spawnerGo.AddComponent<SpawnUI>();

    GameObject& rotateGo = GameObject::Create("RotateController");
    rotateGo.AddComponent<RotateController>();
    GameObject& effectGo = GameObject::Create("EffectController");
    effectGo.AddComponent<EffectController>().effectParent = &effectsGo.transform();
    GameObject& missionGo = GameObject::Create("MissionController");
    MissionController& missions = missionGo.AddComponent<MissionController>();
    missions.TfmBlockTotal = &coinIcon;
    // The level's goal badges and score bar (they show only in the level modes).
    BuildMissionPanels(missions, root, phone);
    // The level label sits with the goal panels; the HUD writes it and shows it in the numbered
    // levels only (the endless game's score sits where it would be).
    if (Transform* label = root.Find("LevelLabel")) {
        play.txtLevel = label->GetComponent<Text>();
        // "Level 100" in the longest language stays on one line inside its box.
        if (play.txtLevel) play.txtLevel->ShrinkToFit(play.txtLevel->fontSize * 0.4f);
        play.gobjBoxlevel = &label->gameObject();
        label->gameObject().SetActive(false);
    }
    AddDataCondition();
    // The goal preview covers the whole game screen, so it is the canvas's last child.
    GameUI& gameUI = BuildGoalPreview(root, L);
    GameObject& controllerGo = GameObject::Create("GameController");
    controllerGo.AddComponent<GameController>().gameUI = &gameUI;

    play.gobjProgressClassic = BuildGamePlayEffects({root, board, spawner, *rotateGo.GetComponent<RotateController>(), stockUse,
                          L.reference.x, L.boardY, L.boardY - frame * 0.5f, L.trayY, L.trayDx, phone});
    // The guided first game's driver, script and widgets, which the start-up hands the game to.
    // The guide's band and the skip button stay over the board, on a wide tablet canvas too.
    if (tutorial)
        BuildTutorialWidgets(root, {std::min(L.reference.x, frame + 40.f), L.boardY + frame * 0.5f, L.trayY});

    if (tutorial)
        AddInstaller<TutorialInstaller>("TutorialInstaller", L, spawnerGo, boardGo, rotateGo, effectGo,
                                        missionGo, scoreFx, stockFx, hud);
    else
        AddInstaller<GamePlayInstaller>("GamePlayInstaller", L, spawnerGo, boardGo, rotateGo, effectGo,
                                        missionGo, scoreFx, stockFx, hud);
}

}  // namespace

void BuildGamePlayScene(Scene&) {
    BuildGamePlay(kPhone, true, false);
}

void BuildGamePlayTabletScene(Scene&) {
    BuildGamePlay(kTablet, false, false);
}

void BuildTutorialScene(Scene&) {
    BuildGamePlay(kPhone, true, true);
}

void BuildTutorialTabletScene(Scene&) {
    BuildGamePlay(kTablet, false, true);
}

void BuildProjectContext(Scene&) {
    GameObject& canvasGo = MakeCanvas("PopUpCanvas", 20);
    Transform& root = canvasGo.transform();

    GameObject& store = GameObject::Create("DBController");
    store.AddComponent<DBController>().dontDestroyOverload = true;
    GameObject& soundGo = GameObject::Create("SoundController");
    SoundController& sound = soundGo.AddComponent<SoundController>();
    sound.sounds = SoundController::SoundsFromBank(Audio::Bank());
    sound.lstSoundCombo = SoundController::ComboSourcesFromBank(Audio::Bank());

    GameObject& popUps = GameObject::Create("PopUpController");
    PopUpController& popUp = popUps.AddComponent<PopUpController>();

    BuildPopUps(popUp, root);

    GameObject& comboGo = GameObject::Create("EffectCombo");
    EffectCombo& combo = comboGo.AddComponent<EffectCombo>();
    BuildComboBanner(root, combo);

    GameObject& howToPlay = GameObject::Create("HowToPlay");
    BuildTutoPopUp(howToPlay.AddComponent<ModeTutoController>(), root);
    // The purchase cover: a see-through block over the shop and the popups, under the store's sheet.
    GameObject& coverGo = GameObject::Create("Cover");
    Cover& cover = coverGo.AddComponent<Cover>();
    GameObject& coverCanvas = MakeCanvas("PurchaseCoverCanvas", kPurchaseCoverSortingOrder);
    Image& block = MakeImage("Block", coverCanvas.transform(), 0, 0, 0, 0, "", Color(0.f, 0.f, 0.f, 0.f));
    RectOf(block)->StretchToParent();
    block.gameObject().SetActive(false);
    cover.gobjBlock = &block.gameObject();
    GameObject& shopGo = GameObject::Create("Shop");
    BuildShop(shopGo.AddComponent<ShopController>(), root);

    // The scene flow's black screen, above every other canvas; it starts black and the first
    // scene opens out of it. It lets touches through: a change in progress ignores a second one.
    GameObject& fadeCanvas = MakeCanvas("FadeCanvas", 100);
    Image& fade = MakeImage("FadeUI", fadeCanvas.transform(), 0, 0, 0, 0, "", Color(0.f, 0.f, 0.f, 1.f));
    RectOf(fade)->StretchToParent();
    fade.raycastTarget = false;
    GameObject& sceneGo = GameObject::Create("SceneController");
    sceneGo.AddComponent<SceneController>().imgFadeUI = &fade;
    GameObject& translateGo = GameObject::Create("TranslateController");
    translateGo.AddComponent<TranslateController>();
    GameObject& bannerGo = GameObject::Create("BannerAds");
    bannerGo.AddComponent<BannerAds>();
    // Escape and the device's back button.
    GameObject::Create("BackKey").AddComponent<BackKey>();

    GameObject& installerGo = GameObject::Create("ProjectInstaller");
    ProjectInstaller& installer = installerGo.AddComponent<ProjectInstaller>();
    installer.gobjSoundControler = &soundGo;
    installer.gobjSceneController = &sceneGo;
    installer.gobjTranslateController = &translateGo;
    installer.gobjPopUpController = &popUps;
    installer.gocjEffectCombo = &comboGo;
    installer.gobjCover = &coverGo;
    installer.gobjHowToPlay = &howToPlay;
    installer.gobjShop = &shopGo;
    installer.gobjBannerAds = &bannerGo;

    BuildServiceObjects();
    BuildNetworkPanel();
}

}  // namespace scenes
