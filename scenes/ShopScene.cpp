#include "scenes/ShopScene.h"

#include <string>

#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateSprite.h"
#include "game/ui/PictureWords.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kInk = Color::FromHex(0x5a3a1e);
const Color kLight = Color::FromHex(0xF4F1E8);
const Color kCard = Color::FromHex(0xFFF3D6);

Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& s, float size, Color color) {
    Text& t = MakeText(name, parent, x, y, w, h, s, size, color);
    t.fontStyle = FontFace::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.ShrinkToFit(size * 0.45f);
    return t;
}

Button& PlainButton(const std::string& name, Transform& parent, float x, float y, Vector2 size,
                    const char* sprite, Text*& label, float fontSize) {
    Image& image = MakeImage(name, parent, x, y, size.x, size.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    label = &Label("Label", image.transform(), 0, 4, size.x * 0.86f, size.y * 0.78f, "", fontSize, kLight);
    return button;
}

Image& Card(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    Image& card = MakeImage(name, parent, x, y, w, h, "rounded", kCard);
    card.type = Image::Type::Sliced;
    card.raycastTarget = false;
    return card;
}

GameObject& ValueRow(const std::string& name, Transform& parent, float x, float y, const char* icon,
                     Text*& value) {
    GameObject& row = MakeRect(name, parent, x, y, 200, 70);
    const bool coin = std::string(icon) == "coin";
    MakeImage("Icon", row.transform(), -55, 0, 64, 64, icon, coin ? Color::white() : kInk).raycastTarget =
        false;
    value = &Label("Value", row.transform(), 40, 0, 120, 64, "x0", 44, kInk);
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
    screen.controller = &shop;
    Image& panel = MakeImage("Panel", root.transform(), 0, 0, 0, 0, "", Color::FromHex(0xF7E2B5));
    RectOf(panel)->StretchToParent();  // takes every touch under it
    screen.gobjPanel = &panel.gameObject();
    Transform& t = panel.transform();

    // Header: the shop's picture title, the coins, the close button.
    Image& title = MakeImage("Title", t, 0, 840, 560, 140, "rounded");
    title.raycastTarget = false;
    TranslateSprite& titleSprite = title.gameObject().AddComponent<TranslateSprite>();
    titleSprite.imgSelect = &title;
    titleSprite._spriteId = SpriteId::S_Shop;
    Text& titleWords = Label("Words", title.transform(), 0, 6, 500, 110, "", 60, kInk);
    PictureWords& words = titleWords.gameObject().AddComponent<PictureWords>();
    words.txtWords = &titleWords;
    words.spriteId = SpriteId::S_Shop;
    Image& coinBox = Card("CoinBox", t, -330, 690, 320, 100);
    MakeImage("Coin", coinBox.transform(), -110, 0, 80, 80, "coin").raycastTarget = false;
    screen.txtCoin = &Label("Coins", coinBox.transform(), 40, 0, 210, 84, "0", 56, kInk);
    Image& close = MakeImage("Close", t, 440, 840, 120, 120, "button_red");
    close.type = Image::Type::Sliced;
    Button& closeButton = close.gameObject().AddComponent<Button>();
    closeButton.targetGraphic = &close;
    MakeImage("Icon", close.transform(), 0, 6, 72, 72, "icon_close", kLight).raycastTarget = false;
    screen.btnClose = &closeButton;

    // Boosters for coins.
    for (int i = 0; i < DataShopCoin::kShopSlots; ++i) {
        Image& card =
            Card("Booster" + std::to_string(i), t, -250.f + 500.f * static_cast<float>(i), 470, 460, 260);
        ItemShop& item = card.gameObject().AddComponent<ItemShop>();
        Image& icon = MakeImage("Icon", card.transform(), -130, 30, 140, 140, "icon_rotate", kInk);
        icon.raycastTarget = false;
        item.imgItem = &icon;
        item.txtAmount = &Label("Amount", card.transform(), -130, -85, 160, 60, "x0", 48, kInk);
        Text* price = nullptr;
        item.btnItemShop =
            &PlainButton("Buy", card.transform(), 100, 0, {200, 120}, "button_green", price, 48);
        MakeImage("Coin", item.btnItemShop->transform(), -70, 0, 50, 50, "coin").raycastTarget = false;
        price->transform().SetLocalPosition({22, 4, 0});
        RectOf(*price)->SetSizeDelta({120, 90});
        item.txtPrice = price;
        screen.lstItemShop.push_back(&item);
    }

    // Coin packs for money.
    for (int i = 0; i < CoinPackList::kShopSlots; ++i) {
        Image& card =
            Card("CoinPack" + std::to_string(i), t, -420.f + 210.f * static_cast<float>(i), 170, 196, 300);
        ItemConsumable& item = card.gameObject().AddComponent<ItemConsumable>();
        MakeImage("Coin", card.transform(), 0, 70, 110, 110, "coin").raycastTarget = false;
        item.txtValueCoin = &Label("Value", card.transform(), 0, -20, 180, 60, "x0", 44, kInk);
        Text* price = nullptr;
        item.btnBuy = &PlainButton("Buy", card.transform(), 0, -100, {176, 84}, "button_green", price, 38);
        item.txtPrice = price;
        screen.lstItemCoin.push_back(&item);
    }

    // Bundles for money.
    for (int i = 0; i < ScriptableBundle::kShopSlots; ++i) {
        const float x = i % 2 == 0 ? -255.f : 255.f, y = i < 2 ? -165.f : -485.f;
        Image& card = Card("Bundle" + std::to_string(i), t, x, y, 490, 300);
        ItemConsumable& item = card.gameObject().AddComponent<ItemConsumable>();
        item.txtName = &Label("Name", card.transform(), 0, 110, 440, 64, "", 48, kInk);
        Text* value = nullptr;
        item.gobjItemCoin = &ValueRow("Coin", card.transform(), -110, 40, "coin", value);
        item.txtValueCoin = value;
        item.gobjItemRotate = &ValueRow("Rotate", card.transform(), -110, -40, "icon_rotate", value);
        item.txtValueRotate = value;
        item.gobjItemSpawn = &ValueRow("Shuffle", card.transform(), 110, -40, "icon_shuffle", value);
        item.txtValueSpawn = value;
        Text* price = nullptr;
        item.btnBuy = &PlainButton("Buy", card.transform(), 0, -100, {260, 80}, "button_green", price, 40);
        item.txtPrice = price;
        screen.lstItemBundle.push_back(&item);
    }

    // The ad-removal offer.
    // Above the banner's place at the bottom of the screen.
    Image& noAds = MakeImage("Noads", t, 0, -720, 620, 140, "button_orange");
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

    panel.gameObject().SetActive(false);
    shop.shopOnPhone = &screen;
    shop.shopOnTablet = &screen;
}

}  // namespace scenes
