/*
 * Builds two popups in code under a given canvas. Each starts from Root(), which makes the
 * full-screen root, the cover and the panel, and then gets its texts, pictures and close button,
 * whose pointers are handed to the popup component. The panel is switched off at the end, while
 * the root stays active. Opening a popup and reacting to its close button are left to others.
 */
#include "scenes/CollectionPopUps.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/ui/CollectionItemUI.h"
#include "game/ui/PopUpBase.h"
#include "game/ui/PopUpCollectionComplete.h"
#include "game/ui/PopUpGemCollection.h"
#include "scenes/DailySprites.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kInk = Color::FromHex(0x5a3a1e);
const Color kLight = Color::FromHex(0xF4F1E8);

// The twelve boxes: three columns, four rows.
constexpr float kBoxStepX = 290.f;
constexpr float kBoxStepY = 255.f;
// Row centres are 300, 45, -210 and -465, and column centres -290, 0 and 290, which leaves gaps of
// 50 across and 15 down between the boxes.
constexpr float kFirstBoxY = 300.f;
constexpr float kBox = 240.f;

Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& s, float size, Color color) {
    Text& t = MakeText(name, parent, x, y, w, h, s, size, color);
    t.fontStyle = FontFace::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.wrap = false;
    // The limit follows the size: a 64 title passes 28.8.
    t.ShrinkToFit(size * 0.45f);
    return t;
}

void Translated(Text& text, TextId id) {
    TranslateText& t = text.gameObject().AddComponent<TranslateText>();
    t.txtSelect = &text;
    t.type = id;
}

Button& CloseButton(Transform& parent, float x, float y) {
    Image& image = MakeImage("Close", parent, x, y, 110, 110, "button_red");
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The icon lets touches through, so a press on it lands on the button image beneath.
    MakeImage("Icon", image.transform(), 0, 6, 66, 66, "icon_close", kLight).raycastTarget = false;
    return button;
}

// A popup's root (full screen, always active), its cover and its panel, parked off-screen.
template <class P>
P& Root(const std::string& name, Transform& canvasRoot, Vector2 size, Transform*& panelOut) {
    GameObject& root = CreateUIObject(name, &canvasRoot);
    RectOf(root)->StretchToParent();
    P& popup = root.AddComponent<P>();
    Image& cover = MakeImage("Cover", root.transform(), 0, 0, 0, 0, "", Color(0.f, 0.f, 0.f, 0.f));
    RectOf(cover)->StretchToParent();
    // Transparent and inactive at first, so it does not cover the screen before the popup is
    // opened.
    cover.gameObject().SetActive(false);
    Image& panel = MakeImage("Panel", root.transform(), 0, PopUpBase::kHiddenY, size.x, size.y, "panel");
    panel.type = Image::Type::Sliced;
    popup.imgCover = &cover;
    popup.tfmPopup = &panel.transform();
    // The builder gets the same panel that the popup holds in tfmPopup, so that it can add the
    // contents.
    panelOut = &panel.transform();
    return popup;
}

CollectionItemUI& MonthBox(Transform& parent, int month) {
    // Month runs from 0 to 11; the remainder gives the column and the integer division the row.
    // Month 7 is column 1, row 2, so x is 0 and y is 300 - 2 * 255 = -210.
    const float x = (month % 3 - 1) * kBoxStepX, y = kFirstBoxY - (month / 3) * kBoxStepY;
    Image& box = MakeImage("Month" + std::to_string(month), parent, x, y, kBox, kBox, "gem_box_lock");
    box.raycastTarget = false;
    CollectionItemUI& item = box.gameObject().AddComponent<CollectionItemUI>();
    item.imgBox = &box;
    item.sprLock = "gem_box_lock";
    item.sprUnLock = "gem_box_unlock";
    Image& cover = MakeImage("Cover", box.transform(), 0, 22, 150, 150, MonthLockSprite(month));
    cover.raycastTarget = false;
    item.imgGemCover = &cover;
    // A child of the cover, so deactivating the cover would hide the gem as well.
    Image& gem = MakeImage("Gem", cover.transform(), 0, 0, 110, 110, MonthGemSprite(month));
    gem.raycastTarget = false;
    gem.gameObject().SetActive(false);
    item.imgGem = &gem;
    item.txtMonth = &Label("Name", box.transform(), 0, -86, kBox - 24.f, 48, "", 36, kInk);
    // The count from two gems on, at the box's top right corner.
    Text& amount = Label("Amount", box.transform(), 76, 88, 90, 50, "x0", 40, Color::FromHex(0xC8323A));
    // Replaces the centring from Label(), so a longer count grows to the left and not out of the
    // corner.
    amount.alignment = TextAnchor::MiddleRight;
    item.txtAmountGem = &amount;
    return item;
}

}  // namespace

PopUpGemCollection& BuildGemCollectionPopUp(Transform& canvasRoot) {
    RegisterDailySprites();
    Transform* panel = nullptr;
    auto& popup = Root<PopUpGemCollection>("PopUpGemCollection", canvasRoot, {960.f, 1260.f}, panel);
    Translated(Label("Title", *panel, 0, 520, 700, 110, "", 64, kInk), TextId::T_GemCollection);
    popup.btnClose = &CloseButton(*panel, 410, 560);
    // Index m stands for the same month in all four lists, so they must be filled together and in
    // order.
    for (int m = 0; m < 12; ++m) {
        popup.lstSprGemCoverUnlock.push_back(MonthCoverSprite(m));
        popup.lstSprGemCoverLock.push_back(MonthLockSprite(m));
        popup.lstSprGem.push_back(MonthGemSprite(m));
        popup.lstCollectionItem.push_back(&MonthBox(*panel, m));
    }
    panel->gameObject().SetActive(false);
    return popup;
}

PopUpCollectionComplete& BuildCollectionCompletePopUp(Transform& canvasRoot) {
    Transform* panel = nullptr;
    auto& popup = Root<PopUpCollectionComplete>("PopUpCollectionComplete", canvasRoot, {820.f, 760.f}, panel);
    // Narrow enough to keep clear of the close button in the corner.
    Text& title = Label("Title", *panel, 0, 270, 540, 110, "", 60, kInk);
    // Label() turned wrapping off; this title may take several lines. The floor of 24 set below is
    // also lower than the 27 that Label() passed for size 60.
    title.wrap = true;
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 24.f;
    Translated(title, TextId::T_EndCollection);
    Image& picture = MakeImage("Collection", *panel, 0, 20, 300, 300, "star_gold");
    // Keeps a picture that is not square from being stretched to the 300 by 300 rect.
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    popup.imgCollection = &picture;
    popup.txtName = &Label("Name", *panel, 0, -220, 640, 90, "", 56, kInk);
    popup.btnClose = &CloseButton(*panel, 340, 310);
    panel->gameObject().SetActive(false);
    return popup;
}

}  // namespace scenes
