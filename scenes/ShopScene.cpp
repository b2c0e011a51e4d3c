/*
 * Builds the shop's object tree in code: a root with the screen component, a full-size panel, and
 * in it the header, the scrolling list of offers and the ad-removal button. Small helpers make the
 * labels, buttons, cards and icon rows; BuildShop places them and stores pointers to the live
 * parts in the screen and its item components. Texts start as placeholders such as "x0" or as
 * empty strings. The controller gets the screen last, after its fields are set, the list is fitted
 * and the panel is hidden.
 */
#include "scenes/ShopScene.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateSprite.h"
#include "game/ui/PictureWords.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/model/ShopRules.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kInk = Color::FromHex(0x5a3a1e);
const Color kLight = Color::FromHex(0xF4F1E8);
const Color kCard = Color::FromHex(0xFFF3D6);
// The header's band at the top of the panel; the list scrolls under it.
constexpr float kHeaderHeight = 350.f;
// Rows are centred on x = 0, so cards must stay within -520 to 520. Coin packs, 196 wide and 210
// apart from -420, fit five: the fifth is centred at 420 and ends at 518.
constexpr float kListWidth = 1040.f;
// The bottom block's frame above the panel's bottom edge: at the block's places (see
// shop_rules::ListPlaces) its centre is 240 units up with a banner under it and 90 without.
constexpr float kBottomFrameY = 1300.f;

// Labels ignore raycasts so that they don't take touches meant for the button or list beneath. The
// shrink limit scales with the font: size 60 gives 27.
Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& s, float size, Color color) {
    Text& t = MakeText(name, parent, x, y, w, h, s, size, color);
    t.fontStyle = FontFace::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.ShrinkToFit(size * 0.45f);
    return t;
}

// Returns the button and hands its text back through `label`, which is overwritten whatever it
// held. The text box is a share of the button, so a 200 by 120 button gets about 172 by 94.
Button& PlainButton(const std::string& name, Transform& parent, float x, float y, Vector2 size,
                    const char* sprite, Text*& label, float fontSize) {
    Image& image = MakeImage(name, parent, x, y, size.x, size.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    label = &Label("Label", image.transform(), 0, 4, size.x * 0.86f, size.y * 0.78f, "", fontSize, kLight);
    return button;
}

// A card takes no raycasts itself, so a drag that starts on it can reach the list's touch surface;
// only its buy button reacts.
Image& Card(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    Image& card = MakeImage(name, parent, x, y, w, h, "rounded", kCard);
    card.type = Image::Type::Sliced;
    card.raycastTarget = false;
    return card;
}

GameObject& ValueRow(const std::string& name, Transform& parent, float x, float y, const char* icon,
                     Text*& value) {
    GameObject& row = MakeRect(name, parent, x, y, 200, 70);
    // Compared as a std::string because == on two char pointers would compare addresses. The coin
    // keeps its own colours under a white tint, while other icons are tinted with the ink colour.
    const bool coin = std::string(icon) == "coin";
    MakeImage("Icon", row.transform(), -55, 0, 64, 64, icon, coin ? Color::white() : kInk).raycastTarget =
        false;
    value = &Label("Value", row.transform(), 55, 0, 150, 64, "x0", 44, kInk);
    value->alignment = TextAnchor::MiddleLeft;
    return row;
}

}  // namespace

void BuildShop(ShopController& shop, Transform& canvasRoot) {
    GameObject& root = CreateUIObject("ShopScreen", &canvasRoot);
    RectOf(root)->StretchToParent();
    // Under every popup: the no-ads popup opens over the shop.
    root.transform().SetAsFirstSibling();
    ShopScreen& screen = root.AddComponent<ShopScreen>();
    // The screen component sits on the root, not on the panel, so hiding the panel leaves the
    // component's own object active.
    screen.controller = &shop;
    Image& panel = MakeImage("Panel", root.transform(), 0, 0, 0, 0, "", Color::FromHex(0xF7E2B5));
    RectOf(panel)->StretchToParent();  // takes every touch under it
    screen.gobjPanel = &panel.gameObject();
    Transform& t = panel.transform();

    // Header at the top: the shop's picture title, the coins, the close button.
    GameObject& header = MakeRect("Header", t, 0, 0, 0, kHeaderHeight);
    RectOf(header)->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    // The band hangs from the panel's top edge: its centre is half its height down, at -175, so it
    // covers 0 to -350.
    RectOf(header)->SetAnchoredPosition({0.f, -kHeaderHeight * 0.5f});
    Transform& h = header.transform();
    Image& title = MakeImage("Title", h, 0, 55, 560, 140, "rounded");
    title.raycastTarget = false;
    TranslateSprite& titleSprite = title.gameObject().AddComponent<TranslateSprite>();
    titleSprite.imgSelect = &title;
    // The picture and the words over it are chosen by the same sprite id, set on two components;
    // change both together.
    titleSprite._spriteId = SpriteId::S_Shop;
    Text& titleWords = Label("Words", title.transform(), 0, 6, 500, 110, "", 60, kInk);
    PictureWords& words = titleWords.gameObject().AddComponent<PictureWords>();
    words.txtWords = &titleWords;
    words.spriteId = SpriteId::S_Shop;
    Image& coinBox = Card("CoinBox", h, -330, -95, 320, 100);
    MakeImage("Coin", coinBox.transform(), -110, 0, 80, 80, "coin").raycastTarget = false;
    screen.txtCoin = &Label("Coins", coinBox.transform(), 40, 0, 210, 84, "0", 56, kInk);
    Image& close = MakeImage("Close", h, 440, 55, 120, 120, "button_red");
    close.type = Image::Type::Sliced;
    Button& closeButton = close.gameObject().AddComponent<Button>();
    closeButton.targetGraphic = &close;
    MakeImage("Icon", close.transform(), 0, 6, 72, 72, "icon_close", kLight).raycastTarget = false;
    screen.btnClose = &closeButton;

    // The item list under the header: dragged up and down inside its clipped viewport, its rows
    // stacked from the top; the bottom padding keeps the last row clear of the block below.
    GameObject& view = MakeRect("ScrollShop", t, 0, 0, 0, 0);
    // The top inset equals the header's height, so the viewport ends where the header begins.
    RectOf(view)->StretchToParent(0, 0, 0, kHeaderHeight);
    view.AddComponent<Mask>().showMaskGraphic = false;
    Image& hit = view.AddComponent<Image>();
    // Fully transparent, this image is there to give the viewport a surface that catches drags
    // between and over the cards.
    hit.color = Color{1, 1, 1, 0};
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeRect("ContentShop", view.transform(), 0, 0, kListWidth, 0);
    RectTransform* contentRect = RectOf(content);
    // Anchored and pivoted at the top centre, the content grows downwards: a change of height
    // leaves the first row where it is.
    contentRect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    contentRect->SetPivot({0.5f, 1.f});
    contentRect->SetAnchoredPosition({0.f, 0.f});
    VerticalLayoutGroup& column = content.AddComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::UpperCenter;
    // Tight enough that on a phone every row shows above the bottom block before any scrolling.
    column.spacing = 24;
    column.padding.top = 20;
    // Starts with the padding for the case with a banner, matching the place the ad-removal button
    // starts in.
    column.padding.bottom = shop_rules::ListPlaces(true).bottomPadding;
    scroll.content = contentRect;
    screen.scrShop = &scroll;
    screen.contentShop = &column;
    screen.rctContentShop = contentRect;
    // Direct children of this transform are stacked in the order they are created: boosters, coin
    // packs, then bundles. Cards go inside a row object, so the column moves the row and the cards
    // keep their hand-set x.
    Transform& list = content.transform();

    // Boosters for coins.
    Transform& boosterRow = MakeRect("Boosters", list, 0, 0, kListWidth, 260).transform();
    for (int i = 0; i < DataShopCoin::kShopSlots; ++i) {
        // Slot 0 is centred at -250 and slot 1 at 250; with 460-wide cards that leaves a 40 unit
        // gap in the middle. A third slot would be centred at 750, outside the list.
        Image& card = Card("Booster" + std::to_string(i), boosterRow, -250.f + 500.f * static_cast<float>(i),
                           0, 460, 260);
        ItemShop& item = card.gameObject().AddComponent<ItemShop>();
        Image& icon = MakeImage("Icon", card.transform(), -130, 30, 140, 140, "icon_rotate", kInk);
        icon.raycastTarget = false;
        item.imgItem = &icon;
        item.txtAmount = &Label("Amount", card.transform(), -130, -85, 160, 60, "x0", 48, kInk);
        Text* price = nullptr;
        item.btnItemShop =
            &PlainButton("Buy", card.transform(), 100, 0, {200, 120}, "button_green", price, 48);
        MakeImage("Coin", item.btnItemShop->transform(), -70, 0, 50, 50, "coin").raycastTarget = false;
        // Moves the price right to make room for the coin: the coin spans -95 to -45 and the
        // narrowed text -38 to 82, inside the button's half width of 100.
        price->transform().SetLocalPosition({22, 4, 0});
        RectOf(*price)->SetSizeDelta({120, 90});
        item.txtPrice = price;
        // Pushed in slot order, so an index into the screen's list is also the card's slot number.
        screen.lstItemShop.push_back(&item);
    }

    // Coin packs for money; the largest pack's coins pulse.
    Transform& coinRow = MakeRect("CoinPacks", list, 0, 0, kListWidth, 300).transform();
    for (int i = 0; i < CoinPackList::kShopSlots; ++i) {
        Image& card = Card("CoinPack" + std::to_string(i), coinRow, -420.f + 210.f * static_cast<float>(i), 0,
                           196, 300);
        ItemConsumable& item = card.gameObject().AddComponent<ItemConsumable>();
        Image& coin = MakeImage("Coin", card.transform(), 0, 70, 110, 110, "coin");
        coin.raycastTarget = false;
        // Picks the last slot, which relies on the packs being ordered from smallest to largest.
        if (i == CoinPackList::kShopSlots - 1) coin.gameObject().AddComponent<ShopAnim>();
        item.txtValueCoin = &Label("Value", card.transform(), 0, -20, 180, 60, "x0", 44, kInk);
        Text* price = nullptr;
        item.btnBuy = &PlainButton("Buy", card.transform(), 0, -100, {176, 84}, "button_green", price, 38);
        item.txtPrice = price;
        screen.lstItemCoin.push_back(&item);
    }

    // Bundles for money, two to a row.
    Transform* bundleRow = nullptr;
    for (int i = 0; i < ScriptableBundle::kShopSlots; ++i) {
        // An even index opens a new row and the odd one after it joins on the right, so index 3
        // lands in "Bundles1" at 255. Index 0 is even, so the row pointer is set before its first
        // use.
        if (i % 2 == 0)
            bundleRow = &MakeRect("Bundles" + std::to_string(i / 2), list, 0, 0, kListWidth, 300).transform();
        const float x = i % 2 == 0 ? -255.f : 255.f;
        Image& card = Card("Bundle" + std::to_string(i), *bundleRow, x, 0, 490, 300);
        ItemConsumable& item = card.gameObject().AddComponent<ItemConsumable>();
        item.txtName = &Label("Name", card.transform(), 0, 116, 440, 56, "", 46, kInk);
        Text* value = nullptr;
        item.gobjItemCoin = &ValueRow("Coin", card.transform(), -110, 50, "coin", value);
        // `value` is reused by the next two rows, so each result must be stored before the
        // following call overwrites it.
        item.txtValueCoin = value;
        item.gobjItemRotate = &ValueRow("Rotate", card.transform(), -110, -15, "icon_rotate", value);
        item.txtValueRotate = value;
        item.gobjItemSpawn = &ValueRow("Shuffle", card.transform(), 110, -15, "icon_shuffle", value);
        item.txtValueSpawn = value;
        Text* price = nullptr;
        item.btnBuy = &PlainButton("Buy", card.transform(), 0, -102, {260, 76}, "button_green", price, 40);
        item.txtPrice = price;
        screen.lstItemBundle.push_back(&item);
    }

    // The ad-removal offer, over the list's bottom. Its frame stands on the panel's bottom edge;
    // the offer's own height follows the banner (see ShopScreen::ChangeUINoads), and starts where
    // it clears a banner, which is where a tablet keeps it.
    GameObject& bottom = MakeRect("BottomFrame", t, 0, 0, 0, 0);
    RectOf(bottom)->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    // The frame has no size and serves only as an origin, so the button's y is measured from 1300
    // above the bottom edge; a y of -1060 puts its centre at 240.
    RectOf(bottom)->SetAnchoredPosition({0.f, kBottomFrameY});
    Image& noAds = MakeImage("Noads", bottom.transform(), 0, shop_rules::ListPlaces(true).bottomBannerY, 620,
                             140, "button_orange");
    noAds.type = Image::Type::Sliced;
    Button& noAdsButton = noAds.gameObject().AddComponent<Button>();
    noAdsButton.targetGraphic = &noAds;
    TranslateSprite& noAdsSprite = noAds.gameObject().AddComponent<TranslateSprite>();
    noAdsSprite.imgSelect = &noAds;
    noAdsSprite._spriteId = SpriteId::S_ButtonNoads;
    Text& noAdsText = Label("Words", noAds.transform(), 0, 6, 540, 110, "", 52, kLight);
    PictureWords& noAdsWords = noAdsText.gameObject().AddComponent<PictureWords>();
    noAdsWords.txtWords = &noAdsText;
    noAdsWords.spriteId = SpriteId::S_ButtonNoads;
    screen.btnNoads = &noAdsButton;
    // The screen keeps the button's own transform, not the frame's, so moving it leaves the
    // frame's origin fixed.
    screen.tfmBottomBanner = &noAds.transform();
    // Runs after the rows exist and the scroll, column and content pointers are set, since fitting
    // depends on what the list holds.
    screen.FitContent();

    // The shop starts closed; only the panel is switched off.
    panel.gameObject().SetActive(false);
    // Both layouts share one screen object, so a change made for the phone also shows on a tablet.
    shop.shopOnPhone = &screen;
    shop.shopOnTablet = &screen;
}

}  // namespace scenes
