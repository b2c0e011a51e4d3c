// The home scene: the home, mode, level-map, classic and daily screens over the bottom menu, with
// the scene's screen controller and installer. Positions and sizes come from one layout per
// variant; the screens start closed and the controller opens the one that suits the last game.
#include "scenes/MainScene.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateText.h"
#include "game/ui/ChangeUINonBanner.h"
#include "game/ui/ClassicScreen.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/LevelMapScreen.h"
#include "game/ui/MainInstaller.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ModeScreen.h"
#include "game/ui/ScreenController.h"
#include "game/ui/ShowDailyPopup.h"
#include "game/ui/TranslateWords.h"
#include "scenes/DailyScreens.h"
#include "scenes/HomeSprites.h"
#include "scenes/ModeScreens.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

struct MainLayout {
    Vector2 reference;  // canvas reference resolution
    float topBarY;      // coins, settings and back buttons
    float titleY;
    float homeTitleSize;
    float playY;
    Vector2 button;    // a large button
    float tabSpacing;  // between the centres of the bottom menu's buttons
    float expBarWidth;
};

constexpr MainLayout kPhone{{1080.f, 1920.f}, 850.f, 620.f, 170.f, -120.f, {640.f, 180.f}, 340.f, 700.f};
constexpr MainLayout kTablet{{1536.f, 2048.f}, 914.f, 660.f, 190.f, -120.f, {700.f, 190.f}, 460.f, 800.f};

const Color kBackground = Color::FromHex(0x1b2440);
const Color kTitle = Color::FromHex(0xF4F1E8);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kMuted = Color::FromHex(0xAEB8DE);

// The bottom ad banner's height in canvas units.
constexpr float kBannerHeight = 150.f;

// Seconds of the panels' fade in and out; the screens wait 0.6 s before they go on.
constexpr float kFadeSeconds = 0.3f;

Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& text, float size, Color color = kTitle, bool bold = true) {
    Text& t = MakeText(name, parent, x, y, w, h, text, size, color);
    if (bold) t.fontStyle = FontFace::Bold;
    t.wrap = false;
    t.ShrinkToFit(size * 0.45f);
    return t;
}

void Words(Text& text, SpriteId id) {
    text.gameObject().AddComponent<TranslateWords>().txtSelect = &text;
    text.gameObject().GetComponent<TranslateWords>()->spriteId = id;
}

void Words(Text& text, BtnId id) {
    TranslateWords& words = text.gameObject().AddComponent<TranslateWords>();
    words.txtSelect = &text;
    words.buttonId = id;
}

void Translated(Text& text, TextId id) {
    TranslateText& t = text.gameObject().AddComponent<TranslateText>();
    t.txtSelect = &text;
    t.type = id;
}

Button& OnClick(Button& button, std::function<void()> handler) {
    button.onClick.Subscribe(std::move(handler));
    return button;
}

// A wide button with its label, the label's words in the player's language.
Button& BigButton(const std::string& name, Transform& parent, float x, float y, Vector2 size,
                  const std::string& sprite, BtnId words, const std::string& fallback) {
    Image& image = MakeImage(name, parent, x, y, size.x, size.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    Text& label = Label("Label", image.transform(), 0, 6, size.x - 60.f, size.y - 50.f, fallback, 72);
    Words(label, words);
    return button;
}

Button& IconButton(const std::string& name, Transform& parent, float x, float y, const std::string& icon) {
    Image& image = MakeImage(name, parent, x, y, 96, 96, icon, kTitle);
    image.preserveAspect = true;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    return button;
}

// The motion behind the screens' "isShow" bool: the panel fades and grows in, and fades out.
void ShowHideMotion(Animator& anim, GameObject& panel) {
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Ref<CanvasGroup> g(&group);
    Ref<Transform> t(&panel.transform());
    anim.AddState("Hidden", 0.f);
    anim.AddState("Show", kFadeSeconds, [g, t](Animator&) {
        if (!g || !t) return;
        g->alpha = 0.f;
        t->SetLocalScale({0.94f, 0.94f, 1.f});
        Tween::Value(0.f, 1.f, kFadeSeconds,
                     [g](float a) {
                         if (g) g->alpha = a;
                     })
            .SetTarget(g)
            .SetRealtime()
            .SetEase(Ease::OutQuad);
        Tween::Scale(t, 1.f, kFadeSeconds).SetRealtime().SetEase(Ease::OutBack);
    });
    anim.AddState("Hide", kFadeSeconds, [g](Animator&) {
        if (!g) return;
        const float from = g->alpha;
        Tween::Value(from, 0.f, kFadeSeconds,
                     [g](float a) {
                         if (g) g->alpha = a;
                     })
            .SetTarget(g)
            .SetRealtime()
            .SetEase(Ease::InQuad);
    });
    anim.SetDefaultState("Hidden");
    anim.AddTransition(Animator::Transition::OnBool("Hidden", "Show", "isShow", true));
    anim.AddTransition(Animator::Transition::OnBool("Hide", "Show", "isShow", true));
    anim.AddTransition(Animator::Transition::OnBool("Show", "Hide", "isShow", false));
}

// A screen: its component and animator on an always-active root, its content on a closed panel
// that fills the canvas; every screen shows the coin balance at the top right.
template <class T>
T& MakeScreen(const std::string& name, Transform& root, const MainLayout& L, Transform*& panelOut) {
    GameObject& go = MakeRect(name, root, 0, 0, L.reference.x, L.reference.y);
    RectOf(go)->StretchToParent();
    T& screen = go.AddComponent<T>();
    Animator& anim = go.AddComponent<Animator>();
    GameObject& panel = MakeRect("Panel", go.transform(), 0, 0, L.reference.x, L.reference.y);
    RectOf(panel)->StretchToParent();
    ShowHideMotion(anim, panel);
    screen.anim = &anim;
    screen.gobjPanel = &panel;

    const float half = L.reference.x * 0.5f;
    Image& coinIcon = MakeImage("CoinIcon", panel.transform(), half - 260.f, L.topBarY, 76, 76, "coin");
    coinIcon.raycastTarget = false;
    Text& coins = Label("Coins", panel.transform(), half - 110.f, L.topBarY, 200, 80, "0", 56);
    coins.alignment = TextAnchor::MiddleLeft;
    screen.txtCoin = &coins;
    panel.SetActive(false);
    panelOut = &panel.transform();
    return screen;
}

struct MenuTab {
    Button* button = nullptr;
    GameObject* lock = nullptr;
    Text* caption = nullptr;
    Text* label = nullptr;
};

// `text`, when given, words the label from the text table instead of the picture `words`.
MenuTab Tab(Transform& bar, float x, size_t index, SpriteId words, const std::string& fallback, bool lockable,
            std::optional<TextId> text = std::nullopt) {
    const std::string name = HomeTabNames()[index];
    GameObject& slot = MakeRect("Tab_" + name, bar, x, 0, 300, 240);
    Image& tile = MakeImage("Button", slot.transform(), 0, 28, 150, 150, "home_tab_" + name);
    Button& button = tile.gameObject().AddComponent<Button>();
    button.targetGraphic = &tile;
    button.transition = Selectable::Transition::None;
    Text& label = Label("Label", slot.transform(), 0, -82, 290, 56, fallback, 40, kMuted);
    if (text)
        Translated(label, *text);
    else
        Words(label, words);
    MenuTab tab{&button, nullptr, nullptr, &label};
    if (lockable) {
        GameObject& lock = MakeRect("Lock", slot.transform(), 0, 28, 150, 150);
        Image& back =
            MakeImage("Back", lock.transform(), 0, 0, 150, 150, "rounded", Color::FromHex(0x151B36));
        back.raycastTarget = false;
        MakeImage("Icon", lock.transform(), 0, 18, 70, 70, "icon_lock", kMuted).raycastTarget = false;
        Text& caption = Label("Level", lock.transform(), 0, -42, 140, 44, "Level", 30, kGold);
        tab.lock = &lock;
        tab.caption = &caption;
    }
    return tab;
}

void BuildMain(const MainLayout& L) {
    RegisterHomeSprites();
    GameObject& canvasGo = MakeCanvas("MainCanvas");
    canvasGo.GetComponent<CanvasScaler>()->referenceResolution = L.reference;
    Transform& root = canvasGo.transform();
    Image& bg = MakeImage("Background", root, 0, 0, 0, 0, "");
    RectOf(bg)->StretchToParent();
    bg.color = kBackground;
    bg.raycastTarget = false;

    GameObject& controllerGo = GameObject::Create("ScreenController");
    ScreenController& controller = controllerGo.AddComponent<ScreenController>();
    Ref<ScreenController> sc(&controller);
    auto call = [sc](void (ScreenController::*handler)()) {
        return [sc, handler] {
            if (sc) (sc.Get()->*handler)();
        };
    };
    const float left = -L.reference.x * 0.5f;
    // The once-a-day check: the daily reward on the first home screen of a new day.
    controllerGo.AddComponent<ShowDailyPopup>();

    // Home: the game's name, the way into the level modes, settings and shop.
    Transform* panel = nullptr;
    MainScreen& home = MakeScreen<MainScreen>("HomeScreen", root, L, panel);
    Text& name = Label("Title", *panel, 0, L.titleY - 80.f, L.reference.x - 100.f, L.homeTitleSize * 1.4f,
                       "Tessera", L.homeTitleSize);
    name.raycastTarget = false;
    OnClick(BigButton("Play", *panel, 0, L.playY, L.button, "button_green", BtnId::B_Play, "PLAY"),
            call(&ScreenController::OnPlayClick));
    // The corner where every other screen has its back arrow stays free: a second tap there after
    // going back must not open anything.
    OnClick(IconButton("Settings", *panel, left + 210.f, L.topBarY, "icon_settings"),
            call(&ScreenController::OnOpenSettingClick));
    Button& shop = IconButton("Shop", *panel, left + 330.f, L.topBarY, "icon_cart");
    OnClick(shop, call(&ScreenController::OnShopClick));
    home.tfmShopBtn = &shop.transform();
    OnClick(IconButton("Trophy", *panel, left + 330.f, L.topBarY, "icon_trophy"),
            call(&ScreenController::OnOpenTrophyClick));
    OnClick(IconButton("NoAds", *panel, left + 450.f, L.topBarY, "icon_ads_off"),
            call(&ScreenController::OnShowPopupNoadsClick));

    // Modes: the mode list and the journey.
    ModeScreen& modes = MakeScreen<ModeScreen>("ModeScreen", root, L, panel);
    BuildModeScreen(modes, *panel, L.reference, sc);

    // Level map: the 100 levels of the chosen mode.
    LevelMapScreen& map = MakeScreen<LevelMapScreen>("LevelMapScreen", root, L, panel);
    BuildLevelMapScreen(map, *panel, L.reference, sc);

    // Classic: score, best score, experience level and bar, continue and new game.
    ClassicScreen& classic = MakeScreen<ClassicScreen>("ClassicScreen", root, L, panel);
    Words(Label("Title", *panel, 0, L.titleY, L.reference.x - 200.f, 140, "CLASSIC", 100),
          SpriteId::S_Classic);
    Words(Label("ScoreLabel", *panel, 0, 420, 700, 60, "SCORE", 44, kMuted), SpriteId::S_CurScore);
    classic.txtCurScore = &Label("Score", *panel, 0, 330, 700, 120, "0", 110);
    Words(Label("BestLabel", *panel, 0, 200, 700, 60, "BEST SCORE", 44, kMuted), SpriteId::S_BestScore);
    classic.txtBestScore = &Label("Best", *panel, 0, 125, 700, 90, "0", 76, kGold);
    Image& badge = MakeImage("LevelBadge", *panel, -L.expBarWidth * 0.5f - 10.f, -10, 110, 110, "circle",
                             Color::FromHex(0x3D7BF2));
    badge.raycastTarget = false;
    classic.txtLevel = &Label("Level", badge.transform(), 0, 2, 90, 70, "0", 56);
    Image& barBack = MakeImage("ExpBar", *panel, 40.f, -10, L.expBarWidth - 40.f, 46, "bar_bg");
    barBack.type = Image::Type::Sliced;
    barBack.raycastTarget = false;
    Image& fill = MakeImage("Fill", barBack.transform(), 0, 0, L.expBarWidth - 52.f, 34, "bar_fill");
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    classic.imgFillExp = &fill;
    Ref<ScreenController> scc = sc;
    Button& cont =
        BigButton("Continue", *panel, 0, -200, L.button, "button_green", BtnId::B_PlayContinue, "CONTINUE");
    OnClick(cont, [scc] {
        if (scc) scc->OnPlayClassic(0);
    });
    classic.gobjBtnContinue = &cont.gameObject();
    OnClick(BigButton("NewGame", *panel, 0, -410, L.button, "button_blue", BtnId::B_PlayNew, "NEW GAME"),
            [scc] {
                if (scc) scc->OnPlayClassic(1);
            });

    // Daily: the month calendar and the way into the chosen day's game.
    DailyScreen& daily = MakeScreen<DailyScreen>("DailyScreen", root, L, panel);
    BuildDailyScreen(daily, *panel, {L.titleY, L.topBarY, left}, call(&ScreenController::OnPlayClick));

    // The bottom menu, standing on the bottom edge so its bounce keeps its foot in place.
    GameObject& bar = MakeRect("BottomMenu", root, 0, 0, L.reference.x, ScreenController::kMenuHeight);
    RectTransform& barRect = *RectOf(bar);
    barRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    barRect.SetPivot({0.5f, 0.f});
    barRect.SetAnchoredPosition({0.f, 0.f});
    // The bar's colour reaches down past the screen's edge, so the strip under a lifted bar
    // (where the banner stands) is never bare.
    Image& foot = MakeImage("Foot", bar.transform(), 0, -ScreenController::kMenuHeight * 0.5f - 150.f,
                            L.reference.x + 8.f, ScreenController::kMenuHeight + 300.f, "white",
                            Color::FromHex(0x1C244A));
    foot.raycastTarget = false;
    Image& barBg = MakeImage("Bar", bar.transform(), 0, 0, L.reference.x + 8.f, ScreenController::kMenuHeight,
                             "panel_dark");
    RectOf(barBg)->StretchToParent(-4.f, 0.f, -4.f, 0.f);
    barBg.type = Image::Type::Sliced;
    GameObject& tabs = MakeRect("Tabs", bar.transform(), 0, 0, L.reference.x, ScreenController::kMenuHeight);
    RectOf(tabs)->StretchToParent();
    // The level screens' tab reads as the mode screen's chosen tab: MODE, or JOURNEY while the
    // journey is shown there.
    const MenuTab journey =
        Tab(tabs.transform(), -L.tabSpacing, 0, SpriteId::S_Mode, "MODE", false, TextId::T_MODE);
    modes.menuTabWords = journey.label->gameObject().GetComponent<TranslateText>();
    const MenuTab classicTab = Tab(tabs.transform(), 0, 1, SpriteId::S_Classic, "CLASSIC", true);
    const MenuTab dailyTab = Tab(tabs.transform(), L.tabSpacing, 2, SpriteId::S_Daily, "DAILY", true);
    OnClick(*journey.button, call(&ScreenController::OnModeClick));
    OnClick(*classicTab.button, call(&ScreenController::OnClassicClick));
    OnClick(*dailyTab.button, call(&ScreenController::OnDailyClick));
    ChangeUINonBanner& banner = bar.AddComponent<ChangeUINonBanner>();
    banner.lstRctUI = {&barRect};
    // With ads the banner takes the bottom strip and the bar stands on it.
    banner.lstPosUI = {{0.f, 0.f}};
    banner.lstPosUIUseAds = {{0.f, kBannerHeight}};

    controller.mainScreen = &home;
    controller.modeScreen = &modes;
    controller.levelMapScreen = &map;
    controller.classicScreen = &classic;
    controller.dailyScreen = &daily;
    controller.rctBottomMenu = &barRect;
    controller.lstButtonMenu = {journey.button, classicTab.button, dailyTab.button};
    for (const std::string& tab : HomeTabNames()) {
        controller.lstSprBtnHighNormal.push_back("home_tab_" + tab);
        controller.lstSprBtnHighLight.push_back("home_tab_" + tab + "_high");
    }
    controller.gobjLockClassic = classicTab.lock;
    controller.txtLevelUnLockClassic = classicTab.caption;
    controller.gobjLockDaily = dailyTab.lock;
    controller.txtLevelUnLockDaily = dailyTab.caption;
    Button& cheat =
        IconButton("CheatNoAds", root, L.reference.x * 0.5f - 70.f, L.topBarY - 120.f, "icon_ads_off");
    OnClick(cheat, call(&ScreenController::OnCheatNoadsClick));
    controller.btnCheatNoads = &cheat.gameObject();
    BuildDailyGemPicture(daily, root);

    GameObject& installerGo = GameObject::Create("MainInstaller");
    installerGo.AddComponent<MainInstaller>().screenController = &controllerGo;
}

}  // namespace

void BuildMainScene(Scene&) {
    BuildMain(kPhone);
}

void BuildMainTabletScene(Scene&) {
    BuildMain(kTablet);
}

}  // namespace scenes
