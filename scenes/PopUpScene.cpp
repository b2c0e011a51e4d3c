#include "scenes/PopUpScene.h"

#include <string>

#include "engine/ui/Effects.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateButton.h"
#include "game/foundation/TranslateSprite.h"
#include "game/foundation/TranslateText.h"
#include "game/ui/PictureWords.h"
#include "game/ui/PopUpCollectionComplete.h"
#include "game/ui/PopUpCompleteClassicReward.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpDailyOffer.h"
#include "game/ui/PopUpFail.h"
#include "game/ui/PopUpGemCollection.h"
#include "game/ui/PopUpReward.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopUpWin.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNoads.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "game/ui/RewardEffect.h"
#include "scenes/CollectionPopUps.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kInk = Color::FromHex(0x5a3a1e);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kLight = Color::FromHex(0xF4F1E8);

// Sizes and places of the popups, in the popup canvas's 1080 x 1920 reference units; tablets get a
// wider canvas and keep these.
struct PopUpLayout {
    Vector2 winPanel{900.f, 900.f};
    Vector2 failPanel{940.f, 1180.f};
    Vector2 smallPanel{820.f, 640.f};
    Vector2 button{400.f, 150.f};
    Vector2 homeButton{220.f, 150.f};
};
constexpr PopUpLayout kLayout{};

Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& s, float size, Color color) {
    Text& t = MakeText(name, parent, x, y, w, h, s, size, color);
    t.fontStyle = FontFace::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.ShrinkToFit(size * 0.45f);
    return t;
}

void Translated(Text& text, TextId id) {
    TranslateText& t = text.gameObject().AddComponent<TranslateText>();
    t.txtSelect = &text;
    t.type = id;
}

// The words of a localised picture on a text of their own, over the picture.
Text& Words(Image& image, float size, Color color) {
    const Vector2 box = RectOf(image)->sizeDelta();
    Text& words = Label("Words", image.transform(), 0, 6, box.x * 0.9f, box.y * 0.8f, "", size, color);
    words.gameObject().AddComponent<PictureWords>().txtWords = &words;
    return words;
}

Image& Picture(const std::string& name, Transform& parent, float x, float y, float w, float h, SpriteId id) {
    Image& image = MakeImage(name, parent, x, y, w, h, "rounded");
    image.raycastTarget = false;
    TranslateSprite& t = image.gameObject().AddComponent<TranslateSprite>();
    t.imgSelect = &image;
    t._spriteId = id;
    PictureWords& words = *Words(image, h * 0.42f, kInk).gameObject().GetComponent<PictureWords>();
    words.kind = PictureWords::Kind::Sprite;
    words.spriteId = id;
    return image;
}

Button& WordButton(const std::string& name, Transform& parent, float x, float y, Vector2 size, BtnId id,
                   const char* sprite) {
    Image& image = MakeImage(name, parent, x, y, size.x, size.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    TranslateButton& t = image.gameObject().AddComponent<TranslateButton>();
    t.imgSelect = &image;
    t.btn = &button;
    t._btnId = id;
    PictureWords& words = *Words(image, size.y * 0.36f, kLight).gameObject().GetComponent<PictureWords>();
    words.kind = PictureWords::Kind::Button;
    words.btnId = id;
    return button;
}

Button& IconButton(const std::string& name, Transform& parent, float x, float y, Vector2 size,
                   const char* sprite, const char* icon) {
    Image& image = MakeImage(name, parent, x, y, size.x, size.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    const float side = std::min(size.x, size.y) * 0.6f;
    Image& glyph = MakeImage("Icon", image.transform(), 0, 6, side, side, icon, kLight);
    glyph.raycastTarget = false;
    return button;
}

// A popup's root (full screen, always active), its cover and its panel, parked off-screen.
template <class P>
P& PopUpRoot(const std::string& name, Transform& canvasRoot, Vector2 panelSize, GameObject*& panelOut) {
    GameObject& root = CreateUIObject(name, &canvasRoot);
    RectOf(root)->StretchToParent();
    P& popup = root.AddComponent<P>();
    Image& cover = MakeImage("Cover", root.transform(), 0, 0, 0, 0, "", Color(0.f, 0.f, 0.f, 0.f));
    RectOf(cover)->StretchToParent();  // takes every touch while shown
    cover.gameObject().SetActive(false);
    Image& panel =
        MakeImage("Panel", root.transform(), 0, PopUpBase::kHiddenY, panelSize.x, panelSize.y, "panel");
    panel.type = Image::Type::Sliced;
    popup.imgCover = &cover;
    popup.tfmPopup = &panel.transform();
    panelOut = &panel.gameObject();
    return popup;
}

// A popup whose content comes later: its title and a close button.
template <class P>
P& EmptyPopUp(const std::string& name, Transform& canvasRoot, TextId title) {
    GameObject* panel = nullptr;
    P& popup = PopUpRoot<P>(name, canvasRoot, kLayout.smallPanel, panel);
    Transform& t = panel->transform();
    // A title may be a sentence (the no-ads notice): it wraps onto two lines before it shrinks.
    Text& caption = Label("Title", t, 0, 190, 640, 110, "", 60, kInk);
    caption.wrap = true;
    caption.resizeTextForBestFit = true;
    caption.resizeTextMinSize = 24.f;
    Translated(caption, title);
    popup.btnClose = &IconButton("Close", t, 340, 250, {110, 110}, "button_red", "icon_close");
    panel->SetActive(false);
    return popup;
}

PopupUnlockGameMode& BuildUnlock(Transform& canvasRoot) {
    GameObject* panel = nullptr;
    auto& unlock =
        PopUpRoot<PopupUnlockGameMode>("PopupUnlockGameMode", canvasRoot, kLayout.smallPanel, panel);
    Transform& t = panel->transform();
    Translated(Label("Title", t, 0, 180, 640, 110, "", 64, kInk), TextId::T_MODE);
    unlock.btnDaily = &IconButton("Daily", t, -230, -40, {200, 200}, "button_blue", "icon_calendar");
    unlock.btnClassic = &IconButton("Classic", t, 0, -40, {200, 200}, "button_orange", "icon_trophy");
    unlock.btnJourney = &IconButton("Journey", t, 230, -40, {200, 200}, "button_green", "icon_map");
    unlock.btnClose = &IconButton("Close", t, 340, 250, {110, 110}, "button_red", "icon_close");
    panel->SetActive(false);
    return unlock;
}

PopUpWin& BuildWin(Transform& canvasRoot, PopupUnlockGameMode& unlock) {
    GameObject* panelGo = nullptr;
    auto& win = PopUpRoot<PopUpWin>("PopUpWin", canvasRoot, kLayout.winPanel, panelGo);
    Transform& cover = win.imgCover->transform();
    Transform& panel = panelGo->transform();

    // The celebration over the cover, above the panel: the mission banner with the score target,
    // and the score counting up under it.
    auto banner = [&](const std::string& name, const char* icon) -> GameObject& {
        Image& b = MakeImage(name, cover, 0, 770, 640, 140, "rounded", Color::FromHex(0x2A3560));
        b.raycastTarget = false;
        MakeImage("Icon", b.transform(), -240, 0, 100, 100, icon).raycastTarget = false;
        Translated(Label("Text", b.transform(), -40, 0, 280, 110, "", 54, kGold), TextId::T_Target);
        b.gameObject().SetActive(false);
        return b.gameObject();
    };
    GameObject& gem = banner("WinBlockMission", "gem_0");
    GameObject& score = banner("WinScoreMission", "star_gold");
    win.gobjWinBlockMission = &gem;
    win.gobjWinScoreMission = &score;
    GameObject& targetRow = MakeRect("ScoreTargetRow", cover, 0, 770, 640, 140);
    win.txtScoreTarget = &Label("ScoreTarget", targetRow.transform(), 200, 0, 200, 100, "0", 56, kGold);
    win.txtScoreCur = &Label("ScoreCur", cover, 0, 610, 600, 150, "0", 120, kLight);
    GameObject& confetti = MakeRect("ParWin", cover, 0, 610, 100, 100);
    ParticleSystem& particles = confetti.AddComponent<ParticleSystem>();
    particles.burstCount = 40;
    particles.lifetime = 1.2f;
    particles.speed = 520.f;
    win.gobjParWin = &confetti;

    // The panel: caption, level, coins, buttons.
    // The caption is picked at random from the localised list each time the popup opens.
    Image& congrats = MakeImage("Congrats", panel, 0, 320, 760, 160, "rounded");
    congrats.raycastTarget = false;
    win.imgCongrats = &congrats;
    win.txtCongrats = &Label("Words", congrats.transform(), 0, 6, 680, 130, "", 72, kInk);
    GameObject& box = MakeRect("BoxLevel", panel, 0, 160, 700, 110);
    Translated(Label("Label", box.transform(), -90, 0, 400, 100, "", 64, kInk), TextId::T_Level);
    win.txtLevel = &Label("Level", box.transform(), 190, 0, 220, 100, "1", 72, kInk);
    win.gobjBoxLevel = &box;
    GameObject& coins = MakeRect("Coins", panel, 0, -10, 700, 150);
    MakeImage("Coin", coins.transform(), -110, 0, 120, 120, "coin").raycastTarget = false;
    win.txtCoinWin = &Label("CoinWin", coins.transform(), 90, 0, 260, 130, "0", 96, kInk);
    win.txtCoinWin->alignment = TextAnchor::MiddleLeft;
    GameObject& effect = MakeRect("RewardEffect", coins.transform(), -110, 0, 10, 10);
    RewardEffect& reward = effect.AddComponent<RewardEffect>();
    for (int i = 0; i < 10; ++i) {
        Image& coin = MakeImage("FlyCoin", effect.transform(), 0, 0, 80, 80, "coin");
        coin.raycastTarget = false;
        coin.gameObject().SetActive(false);
        reward.lstCoin.push_back(&coin);
    }
    win.rewardEffect = &reward;
    win.btnHome = &IconButton("Home", panel, -250, -270, kLayout.homeButton, "button_blue", "icon_home");
    win.btnNext = &WordButton("Next", panel, 110, -270, kLayout.button, BtnId::B_Next, "button_green");
    win.popupUnlock = &unlock;
    panelGo->SetActive(false);
    return win;
}

PopUpFail& BuildFail(Transform& canvasRoot, PopupUnlockGameMode& unlock) {
    GameObject* panelGo = nullptr;
    auto& fail = PopUpRoot<PopUpFail>("PopUpFail", canvasRoot, kLayout.failPanel, panelGo);
    Transform& panel = panelGo->transform();
    Image& caption = Picture("Congrats", panel, 0, 480, 780, 160, SpriteId::S_NoMoreMove);
    fail.gobjCongrats = &caption.gameObject();
    fail.tfmBoardFail = &MakeRect("BoardFail", panel, 0, 60, 640, 640).transform();
    // The piece pictures keep their place on screen: the holder sits at the canvas's centre.
    fail.tfmShapeDaddy = &MakeRect("ShapeDaddy", fail.transform(), 0, 0, 10, 10).transform();
    fail.btnHome = &IconButton("Home", panel, -250, -430, kLayout.homeButton, "button_blue", "icon_home");
    fail.btnRestart =
        &WordButton("Restart", panel, 110, -430, kLayout.button, BtnId::B_RestartFail, "button_red");
    fail.unlockPopup = &unlock;
    panelGo->SetActive(false);
    return fail;
}

PopUpSetting& BuildSetting(Transform& canvasRoot) {
    auto& setting = EmptyPopUp<PopUpSetting>("PopUpSetting", canvasRoot, TextId::T_Sound);
    Transform& t = setting.tfmPopup->transform();
    setting.btnRestart = &WordButton("Restart", t, 0, 40, kLayout.button, BtnId::B_Restart, "button_orange");
    setting.btnTutorial =
        &WordButton("Tutorial", t, -210, -160, kLayout.button, BtnId::B_Tutorial, "button_blue");
    setting.btnShop = &WordButton("Shop", t, 210, -160, kLayout.button, BtnId::B_Shop, "button_orange");
    return setting;
}

}  // namespace

void BuildPopUps(PopUpController& controller, Transform& canvasRoot) {
    controller.popUpSetting = &BuildSetting(canvasRoot);
    controller.popUpReward = &EmptyPopUp<PopUpReward>("PopUpReward", canvasRoot, TextId::T_HereIsYourReward);
    controller.popUpGemCollection = &BuildGemCollectionPopUp(canvasRoot);
    controller.popUpDailyOffer = &EmptyPopUp<PopUpDailyOffer>("PopUpDailyOffer", canvasRoot, TextId::T_Offer);
    controller.popupNoads = &EmptyPopUp<PopupNoads>("PopupNoads", canvasRoot, TextId::T_NoticeNoads);
    controller.popUpCollectionComplete = &BuildCollectionCompletePopUp(canvasRoot);
    controller.popUpCompleteClassicReward = &EmptyPopUp<PopUpCompleteClassicReward>(
        "PopUpCompleteClassicReward", canvasRoot, TextId::T_HereIsYourReward);
    controller.popupDailyReward =
        &EmptyPopUp<PopupDailyReward>("PopupDailyReward", canvasRoot, TextId::T_DailyReward);
    // Built before the unlock popup, which opens over both.
    GameObject& endHolder = CreateUIObject("GameOverPopUps", &canvasRoot);
    RectOf(endHolder)->StretchToParent();
    GameObject& unlockHolder = CreateUIObject("UnlockPopUp", &canvasRoot);
    RectOf(unlockHolder)->StretchToParent();
    PopupUnlockGameMode& unlock = BuildUnlock(unlockHolder.transform());
    controller.popUpWin = &BuildWin(endHolder.transform(), unlock);
    controller.popUpFail = &BuildFail(endHolder.transform(), unlock);
}

}  // namespace scenes
