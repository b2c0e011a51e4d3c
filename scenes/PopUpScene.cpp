/*
 * Builds the game's popups under one canvas and hands them to the PopUpController. BuildPopUps
 * calls one builder per popup; a builder here gets the shared frame from PopUpRoot (full-screen
 * root, touch-blocking cover, panel parked at kHiddenY), fills it through small helpers for
 * labels, pictures and buttons, stores references to the parts in the popup component's fields,
 * and switches the panel off. No click handler is attached here; the components just receive their
 * buttons. Creation order matters, since siblings made later lie over earlier ones, and the win
 * and fail popups need the unlock popup to exist first.
 */
#include "scenes/PopUpScene.h"

#include <string>

#include "engine/ui/Effects.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateButton.h"
#include "game/foundation/TranslateSprite.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/GameConst.h"
#include "game/ui/ClassicExpPopUp.h"
#include "game/ui/ItemNoads.h"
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
    // The builders place most parts at fixed distances from the panel's centre: a 900 by 900 panel
    // reaches from -450 to 450 each way, so shrinking one here means moving its contents too.
    // TitledPopUp is the exception, placing its title and close button from the size it is given.
    Vector2 winPanel{900.f, 900.f};
    Vector2 failPanel{940.f, 1180.f};
    Vector2 smallPanel{820.f, 640.f};
    Vector2 button{400.f, 150.f};
    Vector2 homeButton{220.f, 150.f};
    Vector2 unlockPanel{820.f, 820.f};
    Vector2 settingPanel{820.f, 1080.f};
    // Shared by the booster reward and the daily reward popups; a change here resizes both.
    Vector2 rewardPanel{820.f, 820.f};
    Vector2 offerPanel{880.f, 1100.f};
    Vector2 noAdsPanel{900.f, 1100.f};
    Vector2 classicPanel{900.f, 1000.f};
};
constexpr PopUpLayout kLayout{};

// The label takes no touches, so a tap on the words reaches the button image below. The text may
// shrink to 45 % of its size, 60 down to 27. Callers that want wrapping or another alignment
// override these settings after the call.
Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& s, float size, Color color) {
    Text& t = MakeText(name, parent, x, y, w, h, s, size, color);
    t.fontStyle = FontFace::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.ShrinkToFit(size * 0.45f);
    return t;
}

// Hangs the translation on the text's own object, so the texts passed in are created with an empty
// string. BuildNoads relies on this placement when it looks the component up again.
void Translated(Text& text, TextId id) {
    TranslateText& t = text.gameObject().AddComponent<TranslateText>();
    t.txtSelect = &text;
    t.type = id;
}

// The words of a localised picture on a text of their own, over the picture.
Text& Words(Image& image, float size, Color color) {
    // The words take their box from the picture's size, so the image must already have it: a 400
    // by 150 button gives 360 by 120. The PictureWords component added here still lacks its kind
    // and id; Picture, WordButton and SwitchButton fetch it from the returned text and set both.
    const Vector2 box = RectOf(image)->sizeDelta();
    Text& words = Label("Words", image.transform(), 0, 6, box.x * 0.9f, box.y * 0.8f, "", size, color);
    words.gameObject().AddComponent<PictureWords>().txtWords = &words;
    return words;
}

// A translated picture has two halves that must carry the same id: TranslateSprite for the image
// and PictureWords for the words laid over it. The words' size follows the height, so 140 high
// gives 58.8. Neither half takes touches.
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

// The image stays a touch target, unlike Picture's, because it is the button's face.
// TranslateButton and PictureWords must again share one id. The words are set at 36 % of the
// height: 54 for a button 150 high.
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
    // The icon is a square of 60 % of the shorter side, so it fits wide buttons as well: 220 by
    // 150 gives 90. It lets touches through to the button image under it.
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
    // The component sits on the root, which stays active, so it can run while its cover and panel
    // are switched off.
    P& popup = root.AddComponent<P>();
    // The cover is made before the panel and so lies under it: the panel's buttons keep their
    // touches while the rest of the screen is blocked. It starts inactive, since an active one
    // would swallow touches even while fully transparent.
    Image& cover = MakeImage("Cover", root.transform(), 0, 0, 0, 0, "", Color(0.f, 0.f, 0.f, 0.f));
    RectOf(cover)->StretchToParent();  // takes every touch while shown
    cover.gameObject().SetActive(false);
    Image& panel =
        MakeImage("Panel", root.transform(), 0, PopUpBase::kHiddenY, panelSize.x, panelSize.y, "panel");
    panel.type = Image::Type::Sliced;
    popup.imgCover = &cover;
    popup.tfmPopup = &panel.transform();
    // The panel is handed out still active. The builder fills it and switches it off as its last
    // step; neither PopUpRoot nor TitledPopUp does that.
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
        PopUpRoot<PopupUnlockGameMode>("PopupUnlockGameMode", canvasRoot, kLayout.unlockPanel, panel);
    Transform& t = panel->transform();
    // The popup writes its title: the announcement it picks.
    // Narrow enough to keep clear of the close button in the corner.
    Text& title = Label("Title", t, 0, 270, 540, 150, "", 60, kInk);
    // Label has set the text to shrink on one line down to 27 (60 x 0.45). These settings come
    // after it to let a long announcement wrap first and then go down to 24.
    title.wrap = true;
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 24.f;
    unlock.txtTitle = &title;
    Image& mode = MakeImage("Mode", t, 0, 80, 220, 220, "icon_map", kGold);
    mode.raycastTarget = false;
    unlock.imgMode = &mode;
    // The three mode buttons share one place and are all left active, so one has to be shown by
    // itself; together, the Journey button, made last, would cover the others.
    unlock.btnDaily = &IconButton("Daily", t, 0, -200, {300, 160}, "button_blue", "icon_calendar");
    unlock.btnClassic = &IconButton("Classic", t, 0, -200, {300, 160}, "button_orange", "icon_trophy");
    unlock.btnJourney = &IconButton("Journey", t, 0, -200, {300, 160}, "button_green", "icon_map");
    // The close button begins at x 285 and the title ends at 270. Their heights overlap (title up
    // to 345, button from 295), so these 15 units are what keeps them apart.
    unlock.btnClose = &IconButton("Close", t, 340, 350, {110, 110}, "button_red", "icon_close");
    panel->SetActive(false);
    return unlock;
}

PopUpWin& BuildWin(Transform& canvasRoot, PopupUnlockGameMode& unlock) {
    GameObject* panelGo = nullptr;
    auto& win = PopUpRoot<PopUpWin>("PopUpWin", canvasRoot, kLayout.winPanel, panelGo);
    // Children of the cover appear and vanish with it, and lie under the panel, which is the
    // cover's later sibling.
    Transform& cover = win.imgCover->transform();
    Transform& panel = panelGo->transform();

    // The celebration over the cover, above the panel: the mission banner with the score target,
    // and the score counting up under it.
    auto banner = [&](const std::string& name, const char* icon) -> GameObject& {
        // Both banners use this one place, so they are built hidden and one at a time is to be
        // shown. At y 770 and 140 high a banner spans 700 to 840, clear of a centred panel, whose
        // top is at 450.
        Image& b = MakeImage(name, cover, 0, 770, 640, 140, "rounded", Color::FromHex(0x2A3560));
        b.raycastTarget = false;
        // Keep the name: the gem banner's picture is found again as "Icon" below, and the result
        // is used without a null check.
        Image& picture = MakeImage("Icon", b.transform(), -240, 0, 100, 100, icon);
        picture.raycastTarget = false;
        Translated(Label("Text", b.transform(), -40, 0, 280, 110, "", 54, kGold), TextId::T_Target);
        b.gameObject().SetActive(false);
        return b.gameObject();
    };
    GameObject& gem = banner("WinBlockMission", "gem_0");
    GameObject& score = banner("WinScoreMission", "star_gold");
    win.gobjWinBlockMission = &gem;
    win.gobjWinScoreMission = &score;
    // The score target and the count-up belong to the score banner: a gem goal has no score to show.
    win.txtScoreTarget = &Label("ScoreTarget", score.transform(), 200, 0, 200, 100, "0", 56, kGold);
    win.txtScoreCur = &Label("ScoreCur", score.transform(), 0, -160, 600, 150, "0", 120, kLight);
    // The gem banner shows the goal's own gem and its count.
    win.imgWinGem = gem.transform().Find("Icon")->gameObject().GetComponent<Image>();
    win.txtWinGem = &Label("GemCount", gem.transform(), 200, 0, 200, 100, "0", 56, kGold);
    win.lstSprGem = {"gem_0", "gem_1", "gem_2", "gem_3"};
    win.sprCollectGem = "gem_0";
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
    // A plain label in place of Words(): the popup writes the caption through txtCongrats, so no
    // PictureWords component is attached.
    win.txtCongrats = &Label("Words", congrats.transform(), 0, 6, 680, 130, "", 72, kInk);
    GameObject& box = MakeRect("BoxLevel", panel, 0, 160, 700, 110);
    Translated(Label("Label", box.transform(), -90, 0, 400, 100, "", 64, kInk), TextId::T_Level);
    win.txtLevel = &Label("Level", box.transform(), 190, 0, 220, 100, "1", 72, kInk);
    win.gobjBoxLevel = &box;
    GameObject& coins = MakeRect("Coins", panel, 0, -10, 700, 150);
    MakeImage("Coin", coins.transform(), -110, 0, 120, 120, "coin").raycastTarget = false;
    win.txtCoinWin = &Label("CoinWin", coins.transform(), 90, 0, 260, 130, "0", 96, kInk);
    // Label centres its text. Left alignment makes the number start at x -40, 10 units right of
    // the coin, and grow away from it as digits are added.
    win.txtCoinWin->alignment = TextAnchor::MiddleLeft;
    GameObject& effect = MakeRect("RewardEffect", coins.transform(), -110, 0, 10, 10);
    RewardEffect& reward = effect.AddComponent<RewardEffect>();
    for (int i = 0; i < 10; ++i) {
        Image& coin = MakeImage("FlyCoin", effect.transform(), 0, 0, 80, 80, "coin");
        coin.raycastTarget = false;
        // The effect sits at the coin picture's place, x -110, so all ten coins start on top of it
        // and are hidden until they are needed.
        coin.gameObject().SetActive(false);
        reward.lstCoin.push_back(&coin);
    }
    win.rewardEffect = &reward;
    // Home spans x -360 to -140 and Next -90 to 310, a gap of 50. The fail popup's button row uses
    // the same x positions and sizes.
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
    // The endless game's final score, between the board and the buttons.
    GameObject& score = MakeRect("Score", panel, 0, -298, 600, 90);
    MakeImage("Trophy", score.transform(), -150, 0, 72, 72, "icon_trophy", kGold).raycastTarget = false;
    fail.txtScore = &Label("Value", score.transform(), 60, 0, 360, 90, "0", 68, kInk);
    fail.txtScore->alignment = TextAnchor::MiddleLeft;
    fail.txtScore->ShrinkToFit(30.f);
    fail.gobjScore = &score;
    score.SetActive(false);
    fail.btnHome = &IconButton("Home", panel, -250, -430, kLayout.homeButton, "button_blue", "icon_home");
    fail.btnRestart =
        &WordButton("Restart", panel, 110, -430, kLayout.button, BtnId::B_RestartFail, "button_red");
    fail.unlockPopup = &unlock;
    // Hides what hangs from the panel; the ShapeDaddy holder is a child of the root and stays
    // active.
    panelGo->SetActive(false);
    return fail;
}

// A popup with a panel of its own size, its worded title picture and a close button.
template <class P>
P& TitledPopUp(const std::string& name, Transform& canvasRoot, Vector2 size, SpriteId title, bool withClose,
               GameObject*& panel) {
    P& popup = PopUpRoot<P>(name, canvasRoot, size, panel);
    Transform& t = panel->transform();
    // The title ends 160 units short of the panel's side and the close button begins 135 short of
    // it, a gap of 25 at any width: 250 against 275 on an 820 panel. Without withClose, btnClose
    // is left unset and the caller must assign its own.
    Picture("Title", t, 0, size.y * 0.5f - 110, size.x - 320, 140, title);
    if (withClose)
        popup.btnClose = &IconButton("Close", t, size.x * 0.5f - 80, size.y * 0.5f - 80, {110, 110},
                                     "button_red", "icon_close");
    return popup;
}

// A text button (the no-thanks exits, the prices).
Button& TextButton(const std::string& name, Transform& parent, float x, float y, Vector2 size,
                   const char* sprite, Text*& label, float fontSize) {
    Image& image = MakeImage(name, parent, x, y, size.x, size.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The text leaves empty through label; the caller translates it, as for the no-thanks exits,
    // or passes it to the popup, as for the prices.
    label = &Label("Label", image.transform(), 0, 4, size.x * 0.88f, size.y * 0.8f, "", fontSize, kLight);
    return button;
}

// A row of a bundle: an icon and its "x{n}".
GameObject& ValueRow(const std::string& name, Transform& parent, float y, const char* icon, Text*& value) {
    GameObject& row = MakeRect(name, parent, 0, y, 600, 130);
    // The coin keeps its colours; the booster glyphs are drawn in ink.
    const bool coin = std::string(icon) == "coin";
    MakeImage("Icon", row.transform(), -140, 0, 120, 120, icon, coin ? Color::white() : kInk).raycastTarget =
        false;
    // value is replaced by each call, so a caller that reuses one pointer must copy it out before
    // building the next row. "x0" stands until an amount is set.
    value = &Label("Value", row.transform(), 90, 0, 300, 120, "x0", 80, kInk);
    value->alignment = TextAnchor::MiddleLeft;
    return row;
}

Button& SwitchButton(const std::string& name, Transform& parent, float x, float y) {
    Image& image = MakeImage(name, parent, x, y, 240, 110, "rounded");
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    PictureWords& words = *Words(image, 46, kInk).gameObject().GetComponent<PictureWords>();
    words.kind = PictureWords::Kind::Sprite;
    // A new switch reads S_On whatever the player's setting is; the words must be brought in line
    // from outside this function.
    words.spriteId = SpriteId::S_On;
    return button;
}

PopUpSetting& BuildSetting(Transform& canvasRoot) {
    GameObject* panel = nullptr;
    auto& setting = TitledPopUp<PopUpSetting>("PopUpSetting", canvasRoot, kLayout.settingPanel,
                                              SpriteId::S_PopupSetting, true, panel);
    Transform& t = panel->transform();
    // One row is an icon, a caption and a switch at the same height, named from one stem: Sound
    // gives SoundIcon, SoundLabel and Sound. The caption's box runs from x -230 to 30 and the
    // switch from 110 to 350, so a long caption shrinks inside its box before it can reach the
    // switch.
    const auto row = [&](const char* name, float y, const char* icon, TextId caption) -> Button& {
        MakeImage(std::string(name) + "Icon", t, -300, y, 100, 100, icon, kInk).raycastTarget = false;
        Text& label = Label(std::string(name) + "Label", t, -100, y, 260, 100, "", 56, kInk);
        label.alignment = TextAnchor::MiddleLeft;
        Translated(label, caption);
        return SwitchButton(name, t, 230, y);
    };
    setting.btnSound = &row("Sound", 290, "icon_sound_on", TextId::T_Sound);
    setting.btnVibrate = &row("Vibrate", 150, "icon_vibrate", TextId::T_Vibrate);
    setting.btnRestart = &WordButton("Restart", t, 0, -20, kLayout.button, BtnId::B_Restart, "button_orange");
    // Two buttons 340 wide at -185 and 185 span -355 to 355 with 30 between them; the 710 wide
    // HowToPlay button below lines up with their outer edges.
    setting.btnTutorial =
        &WordButton("Tutorial", t, -185, -210, {340, 150}, BtnId::B_Tutorial, "button_blue");
    setting.btnShop = &WordButton("Shop", t, 185, -210, {340, 150}, BtnId::B_Shop, "button_orange");
    // The book of goal kinds, page by page.
    setting.btnHowToPlay =
        &WordButton("HowToPlay", t, 0, -390, {710, 130}, BtnId::B_HowToPlay, "button_green");
    panel->SetActive(false);
    return setting;
}

PopUpReward& BuildReward(Transform& canvasRoot) {
    GameObject* panel = nullptr;
    auto& reward = PopUpRoot<PopUpReward>("PopUpReward", canvasRoot, kLayout.rewardPanel, panel);
    Transform& t = panel->transform();
    // Clear of the close button in the corner and of the glow below.
    Text& title = Label("Title", t, 0, 262, 540, 120, "", 60, kInk);
    title.wrap = true;
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 24.f;
    // An offer until the ad has paid: the popup closes when the booster is granted.
    Translated(title, TextId::T_RewardOffer);
    // Made before the booster so that it lies behind it. Its top is at 200 and the title's lower
    // edge at 202, so enlarging it would bring it under the title.
    Image& glow = MakeImage("Glow", t, 0, 60, 280, 280, "glow", kGold);
    glow.raycastTarget = false;
    Image& booster = MakeImage("Booster", t, 0, 60, 200, 200, "icon_rotate", kInk);
    booster.raycastTarget = false;
    reward.imgFunc = &booster;
    reward.btnWatchAds = &WordButton("WatchAds", t, 0, -240, {460, 160}, BtnId::B_WatchAds, "button_green");
    reward.btnClose = &IconButton("Close", t, 330, 330, {110, 110}, "button_red", "icon_close");
    panel->SetActive(false);
    return reward;
}

PopUpDailyOffer& BuildDailyOffer(Transform& canvasRoot) {
    GameObject* panel = nullptr;
    auto& offer = TitledPopUp<PopUpDailyOffer>("PopUpDailyOffer", canvasRoot, kLayout.offerPanel,
                                               SpriteId::S_DailyOffer, false, panel);
    Transform& t = panel->transform();
    Text* value = nullptr;
    offer.gobjItemCoin = &ValueRow("Coin", t, 250, "coin", value);
    offer.txtValueCoin = value;
    offer.gobjItemRotate = &ValueRow("Rotate", t, 100, "icon_rotate", value);
    offer.txtValueRotate = value;
    offer.gobjItemSpawn = &ValueRow("Shuffle", t, -50, "icon_shuffle", value);
    offer.txtValueSpawn = value;
    Text* price = nullptr;
    offer.btnBuy = &TextButton("Buy", t, 0, -250, {420, 150}, "button_green", price, 64);
    offer.txtPrice = price;
    Text* noThanks = nullptr;
    offer.btnClose = &TextButton("NoThanks", t, 0, -420, {420, 110}, "button_blue", noThanks, 48);
    Translated(*noThanks, TextId::T_NoThanks);
    offer.gobjNoThanks = &offer.btnClose->gameObject();
    // This is the popup's close button, as the frame was asked for none. While it is hidden the
    // panel offers no way to decline, so gobjNoThanks has to be switched on from outside this
    // function.
    offer.gobjNoThanks->SetActive(false);
    panel->SetActive(false);
    return offer;
}

PopupDailyReward& BuildDailyReward(Transform& canvasRoot) {
    GameObject* panel = nullptr;
    auto& daily = TitledPopUp<PopupDailyReward>("PopupDailyReward", canvasRoot, kLayout.rewardPanel,
                                                SpriteId::S_DailyReward, false, panel);
    Transform& t = panel->transform();
    Text* value = nullptr;
    ValueRow("Coin", t, 60, "coin", value);
    // The amount is written once, at build time, and the text is not handed to the popup.
    value->SetText("x" + std::to_string(GameConst::dailyRewardCoin));
    daily.btnClaim = &WordButton("Claim", t, 0, -150, {460, 160}, BtnId::B_WatchAds, "button_green");
    Text* noThanks = nullptr;
    daily.btnClose = &TextButton("NoThanks", t, 0, -320, {420, 110}, "button_blue", noThanks, 48);
    Translated(*noThanks, TextId::T_NoThanks);
    daily.gobjNoThanks = &daily.btnClose->gameObject();
    daily.gobjNoThanks->SetActive(false);
    panel->SetActive(false);
    return daily;
}

PopupNoads& BuildNoads(Transform& canvasRoot) {
    GameObject* panel = nullptr;
    auto& noads = PopUpRoot<PopupNoads>("PopupNoads", canvasRoot, kLayout.noAdsPanel, panel);
    Transform& t = panel->transform();
    Image& banner = Picture("Banner", t, 0, 420, 600, 140, SpriteId::S_BannerNoads);
    (void)banner;
    Text& notice = Label("Notice", t, 0, 260, 760, 150, "", 50, kInk);
    notice.wrap = true;
    notice.resizeTextForBestFit = true;
    notice.resizeTextMinSize = 24.f;
    Translated(notice, TextId::T_NoticeNoads);
    // Has to follow Translated, which adds this component; before it the lookup would find none.
    noads.txtNotice = notice.gameObject().GetComponent<TranslateText>();
    for (int i = 0; i < 3; ++i) {
        // Rows step down by 220: 70, -150 and -370. At 190 high they leave 30 between them, and
        // the last ends at -465, above the panel's lower edge at -550.
        const float y = 70.f - 220.f * static_cast<float>(i);
        Image& row = MakeImage("ItemNoads" + std::to_string(i), t, 0, y, 780, 190, "rounded",
                               Color::FromHex(0xFFF3D6));
        row.type = Image::Type::Sliced;
        ItemNoads& item = row.gameObject().AddComponent<ItemNoads>();
        Image& icon = MakeImage("Icon", row.transform(), -300, 0, 130, 130, "icon_ads_off", kInk);
        icon.raycastTarget = false;
        item.imgNoAds = &icon;
        Text& title = Label("Title", row.transform(), -60, 0, 320, 120, "", 54, kInk);
        title.alignment = TextAnchor::MiddleLeft;
        item.txtTitle = &title;
        Text* price = nullptr;
        item.btnBuy = &TextButton("Buy", row.transform(), 240, 0, {260, 130}, "button_green", price, 50);
        item.txtPrice = price;
        noads.lstItemAds.push_back(&item);
    }
    noads.btnClose = &IconButton("Close", t, 370, 480, {110, 110}, "button_red", "icon_close");
    panel->SetActive(false);
    return noads;
}

PopUpCompleteClassicReward& BuildClassicReward(Transform& canvasRoot) {
    GameObject* panel = nullptr;
    auto& popup = PopUpRoot<PopUpCompleteClassicReward>("PopUpCompleteClassicReward", canvasRoot,
                                                        kLayout.classicPanel, panel);
    Transform& t = panel->transform();
    Text& title = Label("Title", t, 0, 380, 700, 130, "", 60, kInk);
    title.wrap = true;
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 24.f;
    Translated(title, TextId::T_HereIsYourReward);

    // The experience bar: three segments to 30 %, 70 % and the end, the chests above their marks.
    GameObject& barGo = MakeRect("ClassicExp", t, 0, 150, 760, 260);
    ClassicExpPopUp& bar = barGo.AddComponent<ClassicExpPopUp>();
    Transform& b = barGo.transform();
    Text& level = Label("Level", b, -330, 90, 120, 90, "1", 64, kInk);
    bar._txtLevel = &level;
    // The bar runs from x -250 to 350. The spans are shares of it: 0.3 ends the first segment at
    // -70, 0.7 the second at 170.
    const float left = -250.f, width = 600.f;
    const struct { float from, to; } spans[3] = {{0.f, 0.3f}, {0.3f, 0.7f}, {0.7f, 1.f}};
    // These tables point at the component's own fields, so the loop below fills all nine
    // references by index. Their order must match the spans: entry 0 is the 30 % mark, entry 2 the
    // end.
    Ref<Image>* segments[3] = {&bar._imgLineExp1, &bar._imgLineExp2, &bar._imgLineExp3};
    Ref<Image>* chests[3] = {&bar._imgTreasure30, &bar._imgTreasure70, &bar._imgTreasure100};
    Ref<Text>* marks[3] = {&bar._txt30Threshold, &bar._txt70Threshold, &bar._txt100Threshold};
    for (int i = 0; i < 3; ++i) {
        const float x0 = left + width * spans[i].from, x1 = left + width * spans[i].to;
        // Taking 6 off each width opens a gap of 6 between neighbours, 3 from either side: the
        // first segment is 174 wide about -160, the second 234 about 50.
        const float cx = (x0 + x1) * 0.5f, w = x1 - x0 - 6.f;
        Image& back = MakeImage("Back" + std::to_string(i), b, cx, -20, w, 44, "bar_bg");
        back.type = Image::Type::Sliced;
        back.raycastTarget = false;
        // Made after its background and of the same size, so it lies exactly over it. A fill
        // amount of 0 starts the bar empty, with the background showing.
        Image& fill = MakeImage("Fill" + std::to_string(i), b, cx, -20, w, 44, "bar_fill");
        fill.type = Image::Type::Filled;
        fill.fillAmount = 0.f;
        fill.raycastTarget = false;
        *segments[i] = &fill;
        Image& chest = MakeImage("Chest" + std::to_string(i), b, x1 - 30, 60, 90, 90, "icon_lock", kGold);
        chest.raycastTarget = false;
        *chests[i] = &chest;
        *marks[i] = &Label("Mark" + std::to_string(i), b, x1 - 30, -90, 160, 70, "", 44, kInk);
    }
    // The dot is made after the segments to lie above them, and starts at the bar's left end, the
    // point for zero.
    Image& dot = MakeImage("Dot", b, left, -20, 40, 40, "circle", kGold);
    dot.raycastTarget = false;
    bar._rctDot = &dot.transform();
    popup.classicExpPopUp = &bar;

    GameObject& coins = MakeRect("Coins", t, 0, -130, 700, 150);
    MakeImage("Coin", coins.transform(), -110, 0, 120, 120, "coin").raycastTarget = false;
    popup.txtCoin = &Label("Value", coins.transform(), 90, 0, 300, 130, "x0", 96, kInk);
    popup.txtCoin->alignment = TextAnchor::MiddleLeft;
    GameObject& effect = MakeRect("RewardEffect", coins.transform(), -110, 0, 10, 10);
    RewardEffect& fly = effect.AddComponent<RewardEffect>();
    for (int i = 0; i < 10; ++i) {
        Image& coin = MakeImage("FlyCoin", effect.transform(), 0, 0, 80, 80, "coin");
        coin.raycastTarget = false;
        coin.gameObject().SetActive(false);
        fly.lstCoin.push_back(&coin);
    }
    popup.rewardEffect = &fly;
    // The check button named Ok serves as this popup's btnClose; there is no separate cross.
    popup.btnClose = &IconButton("Ok", t, 0, -360, {300, 150}, "button_green", "icon_check");
    panel->SetActive(false);
    return popup;
}

}  // namespace

void BuildPopUps(PopUpController& controller, Transform& canvasRoot) {
    // Each builder adds its popup after the ones before it, so moving a line here changes which
    // popup lies on top if two are open. The end-of-game and unlock holders come last and cover
    // these.
    controller.popUpSetting = &BuildSetting(canvasRoot);
    controller.popUpReward = &BuildReward(canvasRoot);
    controller.popUpGemCollection = &BuildGemCollectionPopUp(canvasRoot);
    controller.popUpDailyOffer = &BuildDailyOffer(canvasRoot);
    controller.popupNoads = &BuildNoads(canvasRoot);
    controller.popUpCollectionComplete = &BuildCollectionCompletePopUp(canvasRoot);
    controller.popUpCompleteClassicReward = &BuildClassicReward(canvasRoot);
    controller.popupDailyReward = &BuildDailyReward(canvasRoot);
    // Built before the unlock popup, which opens over both.
    GameObject& endHolder = CreateUIObject("GameOverPopUps", &canvasRoot);
    // A popup's root stretches to its parent, so the holder must fill the canvas itself or the
    // covers would not block the whole screen.
    RectOf(endHolder)->StretchToParent();
    GameObject& unlockHolder = CreateUIObject("UnlockPopUp", &canvasRoot);
    RectOf(unlockHolder)->StretchToParent();
    // Build order and stacking differ here. The unlock popup is built first because win and fail
    // store a reference to it, yet it lies over them because its holder was created after theirs.
    PopupUnlockGameMode& unlock = BuildUnlock(unlockHolder.transform());
    controller.popUpWin = &BuildWin(endHolder.transform(), unlock);
    controller.popUpFail = &BuildFail(endHolder.transform(), unlock);
}

}  // namespace scenes
