/*
 * Builds the contents of the level map and of the mode screen on panels that the caller has
 * already made. The two public builders work out bands from the canvas size, fill them through the
 * small helpers, and store pointers to the parts in the screen components, which drive them
 * afterwards. Clicks go from a button to a method of a screen or item through a Ref that is tested
 * first. Coordinates are measured from the parent's centre, and parts made later lie on top of
 * earlier siblings, so the order of creation matters throughout.
 */
#include "scenes/ModeScreens.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/GameConst.h"
#include "game/ui/JourneyMap.h"
#include "game/ui/LevelMapScreen.h"
#include "game/ui/ModeItem.h"
#include "game/ui/ModePageController.h"
#include "game/ui/ModeScreen.h"
#include "game/ui/ScreenController.h"
#include "game/ui/TranslateWords.h"
#include "scenes/ModeSprites.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kTitle = Color::FromHex(0xF4F1E8);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kMuted = Color::FromHex(0xAEB8DE);
// The unfilled state of bars, lines and journey nodes; kGold is laid over it as they fill.
const Color kTrack = Color::FromHex(0x2A3460);
const Color kCard = Color::FromHex(0x2E3A6E);

// Matches the height of the item's bar: Fill0 starts at -180 and Fill2 ends at 180, so a new value
// needs new segment positions in BuildModeItem.
constexpr float kModeItemHeight = 360.f;
// Also the length of the vertical line between two rows, which is what makes it end exactly at the
// next row's node.
constexpr float kJourneyRow = 220.f;
constexpr float kJourneyHalfRow = 180.f;  // a node's distance from the map's middle
constexpr float kMapPadding = 160.f;
// Has to stay equal to kBannerHeight in MainScene.cpp, which is how far the bottom menu is lifted
// when ads are in use.
constexpr float kBannerHeight = 150.f;

// A bold one-line label that lets clicks through to whatever is under it. Long text may shrink to
// 45% of the asked size, so a label of size 80 can go down to 36.
Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& text, float size, Color color = kTitle) {
    Text& t = MakeText(name, parent, x, y, w, h, text, size, color);
    t.fontStyle = FontFace::Bold;
    t.wrap = false;
    t.ShrinkToFit(size * 0.45f);
    t.raycastTarget = false;
    return t;
}

// An image for decoration only: with raycastTarget off it can cover a button without taking its
// clicks. Images that carry a button come from MakeImage instead, since a button on a Plain image
// would get none.
Image& Plain(const std::string& name, Transform& parent, float x, float y, float w, float h,
             const std::string& sprite, Color color = Color::white()) {
    Image& image = MakeImage(name, parent, x, y, w, h, sprite, color);
    image.raycastTarget = false;
    return image;
}

// The button tints the same image it sits on, so the image's own colour and the button's colours
// both affect what is seen.
Button& ButtonOn(Image& image) {
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    return button;
}

// A bar segment: a dark track with its fill on top, filling from `origin`.
Image& Segment(const std::string& name, Transform& parent, float x, float y, float w, float h, bool vertical,
               int origin) {
    Image& track = Plain(name + "Track", parent, x, y, w, h, "rounded", kTrack);
    track.type = Image::Type::Sliced;
    Image& fill = Plain(name, parent, x, y, w, h, "white", kGold);
    fill.type = Image::Type::Filled;
    fill.fillMethod = vertical ? Image::FillMethod::Vertical : Image::FillMethod::Horizontal;
    // Origin 0 fills from the left or the bottom and origin 1 from the right, as the callers'
    // directions show.
    fill.fillOrigin = origin;
    fill.fillAmount = 0.f;
    // The caller gets the fill alone; the track keeps its full length and needs no further
    // updates.
    return fill;
}

// A page: a full-width rect whose local X the page controller slides.
Transform& Page(const std::string& name, Transform& parent, float y, Vector2 size) {
    GameObject& page = MakeRect(name, parent, 0, y, size.x, size.y);
    return page.transform();
}

// A vertical scroll view filling `page`, with its content of `height` anchored at the top.
ScrollRect& Scroller(Transform& page, Vector2 size, float height, RectTransform*& contentOut) {
    GameObject& view = MakeRect("Scroll", page, 0, 0, size.x, size.y);
    view.AddComponent<Mask>().showMaskGraphic = false;
    // The fully clear image leaves raycastTarget on, so a drag that begins in a gap between items
    // still has something to hit.
    Image& hit = view.AddComponent<Image>();
    hit.color = Color{1, 1, 1, 0};
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeRect("Content", view.transform(), 0, 0, size.x, height);
    // With anchor and pivot both on the top edge, position 0 shows the top of the content, however
    // tall it is. Children are still placed from the content's centre, which is why callers use
    // plus or minus half the height for its edges; the height given here must be the one they
    // calculate with.
    RectTransform* c = RectOf(content);
    c->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    c->SetPivot({0.5f, 1.f});
    c->SetAnchoredPosition({0.f, 0.f});
    scroll.content = c;
    contentOut = c;
    return scroll;
}

// Builds one row of the mode list. The bar comes first so that the block covers it where they
// meet, and the highlight frame comes before the block so that only its rim shows.
ModeItem& BuildModeItem(int index, Transform& content, float y, const Ref<ScreenController>&) {
    GameObject& go = MakeRect("Mode_" + std::to_string(index), content, 0, y, 900, kModeItemHeight);
    ModeItem& item = go.AddComponent<ModeItem>();
    item.SetIdMode(index);
    Transform& t = go.transform();

    // The bar: up the right side, across the top towards the left, and up the left side.
    item.lstFill = {&Segment("Fill0", t, 320, -60, 26, 240, true, 0),
                    &Segment("Fill1", t, 0, 60, 666, 26, false, 1),
                    &Segment("Fill2", t, -320, 120, 26, 120, true, 0)};
    // The star sits on the upper end of Fill2, the last stretch of the bar.
    Image& end = Plain("LockEnd", t, -320, 172, 84, 84, "star_gold");
    item.gobjLockEnd = &end.gameObject();

    // The frame is 20 units larger than the block in both directions, which leaves a gold rim of
    // 10. The select button's glow works the same way, 132 against 112.
    Image& frame = Plain("HighLightMode", t, 0, -60, 580, 220, "rounded", kGold);
    frame.type = Image::Type::Sliced;
    item.gobjHighLightMode = &frame.gameObject();
    Image& block = Plain("Block", t, 0, -60, 560, 200, "mode_block");
    block.type = Image::Type::Sliced;
    item.imgBlockMode = &block;

    // The avatar sits near the block's left end so the name between it and the select button
    // has room for the longer mode names.
    Image& avatar = MakeImage("Avatar", t, -195, -60, 140, 140, ModeAvatarSprite(index));
    item.btnMode = &ButtonOn(avatar);
    Image& lock =
        Plain("Lock", avatar.transform(), 0, 0, 140, 140, "rounded", Color{0.06f, 0.08f, 0.16f, 0.6f});
    // The lock covers the whole avatar but is a Plain image, so a click on a locked mode still
    // reaches btnMode below it.
    lock.type = Image::Type::Sliced;
    Plain("Icon", lock.transform(), 0, 0, 70, 70, "icon_lock", kTitle);
    item.gobjModeLock = &lock.gameObject();

    // The name spans x -122 to 114, which just fits between the avatar's right edge at -125 and
    // the select glow's left edge at 124. Moving or resizing one of the three means checking the
    // other two.
    item.txtModeName = &Label("Name", t, -4, -60, 236, 80, "EASY", 56);

    Image& selectGlow = Plain("HighLightSelect", t, 190, -60, 132, 132, "circle", kGold);
    item.gobjHighLightSelect = &selectGlow.gameObject();
    Image& select = MakeImage("Select", t, 190, -60, 112, 112, "mode_select_open");
    item.btnSelectMode = &ButtonOn(select);

    // Stands at the lower right, where Fill0 begins, and starts hidden.
    Image& dot = MakeImage("Dot", t, 320, -180, 54, 54, "circle", kTitle);
    item.btnDotMode = &ButtonOn(dot);
    dot.gameObject().SetActive(false);

    Ref<ModeItem> ref(&item);
    // The avatar and the round button share one handler, so both do the same thing.
    auto select_ = [ref] {
        if (ref) ref->OnSelectModeClick();
    };
    item.btnMode->onClick.Subscribe(select_);
    item.btnSelectMode->onClick.Subscribe(select_);
    item.InitSpriteMode(ModeAvatarSprite(index));
    return item;
}

// One level's node and the line that leaves it, as two fill images over their tracks.
struct Node {
    Image* node = nullptr;
    Text* number = nullptr;
    // A translucent disc 150 wide behind the 104 wide node, so it shows as a ring around it. It
    // starts hidden.
    GameObject* mark = nullptr;
};

// Returns a pointer because the last journey row has no second line and uses null in its place.
Image* BuildLine(Transform& parent, float x, float y, float w, float h, bool vertical, int origin) {
    return &Segment("Line", parent, x, y, w, h, vertical, origin);
}

// Builds mark, box, fill and number at the same point, from back to front. The gold fill has the
// box's exact size and shape and starts at 0, so at first only the dark box is seen.
Node BuildNode(Transform& parent, float x, float y) {
    Node n;
    Image& mark = Plain("Mark", parent, x, y, 150, 150, "circle", Color{1.f, 0.78f, 0.24f, 0.45f});
    n.mark = &mark.gameObject();
    mark.gameObject().SetActive(false);
    Plain("Box", parent, x, y, 104, 104, "journey_node", kTrack);
    Image& fill = Plain("Node", parent, x, y, 104, 104, "journey_node", kGold);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.fillAmount = 0.f;
    n.node = &fill;
    // Two digits at most: a plain label, no fitting needed.
    Text& number = MakeText("Number", parent, x, y, 90, 60, "1", 44, kTitle);
    number.fontStyle = FontFace::Bold;
    number.wrap = false;
    number.raycastTarget = false;
    n.number = &number;
    return n;
}

// Side of one square cell of the level map. Four columns take 920 units, which fits the 1080 wide
// phone canvas.
constexpr float kLevelCell = 230.f;

LevelItem& BuildLevelItem(int level, Transform& content, float contentHeight) {
    // The column is the place on screen, already mirrored for reversed rows, so x needs no further
    // correction; `reversed` only decides to which side the line leaves.
    const mode_rules::LevelCell cell = mode_rules::LevelCellOf(level);
    // The 1.5 centres columns 0 to 3: they land at -345, -115, 115 and 345. Another number of
    // columns needs another offset here.
    const float x = (static_cast<float>(cell.column) - 1.5f) * kLevelCell;
    // Row 0 has its centre 140 below the content's top edge, and each further row lies 230 lower,
    // so level 1 is at the top of the map.
    const float y = contentHeight * 0.5f - 140.f - kLevelCell * static_cast<float>(cell.row);
    GameObject& go = MakeRect("Level_" + std::to_string(level), content, x, y, kLevelCell, kLevelCell);
    LevelItem& item = go.AddComponent<LevelItem>();
    Transform& t = go.transform();
    // The lines first, under the level's tile: sideways to the next level of the row, or down
    // into the next row.
    const float side = cell.reversed ? -1.f : 1.f;
    auto line = [&](const std::string& name, float lx, float ly, float w, float h, Color colour) {
        Image& image = Plain(name, t, lx, ly, w, h, "white", colour);
        return &image.gameObject();
    };
    // The line covers 60 to 170 units from this tile's centre. The tile ends at 75 and its
    // neighbour begins at 155, so both ends are tucked 15 units under the tiles and no gap shows.
    item.gobjLineRight = line("LineRight", side * kLevelCell * 0.5f, 0, kLevelCell - 120.f, 18, kTrack);
    item.gobjLineFillRight = line("FillRight", side * kLevelCell * 0.5f, 0, kLevelCell - 120.f, 18, kGold);
    // Hanging the fill under its track lets one SetActive on the track hide both. The fill was
    // placed relative to the item, so the move has to keep it where it is.
    item.gobjLineFillRight->transform().SetParent(&item.gobjLineRight->transform(), true);
    item.gobjLineDown = line("LineDown", 0, -kLevelCell * 0.5f, 18, kLevelCell - 120.f, kTrack);
    item.gobjLineFillDown = line("FillDown", 0, -kLevelCell * 0.5f, 18, kLevelCell - 120.f, kGold);
    item.gobjLineFillDown->transform().SetParent(&item.gobjLineDown->transform(), true);
    // Both directions start hidden, since a level's line leaves either sideways or down.
    item.gobjLineRight->SetActive(false);
    item.gobjLineDown->SetActive(false);

    Image& glow = Plain("HighLight", t, 0, 0, 200, 200, "circle", Color{1.f, 0.78f, 0.24f, 0.4f});
    item.gobjHighLight = &glow.gameObject();
    Image& tile = MakeImage("Select", t, 0, 0, 150, 150, "level_locked");
    item.btnSelectLevel = &ButtonOn(tile);
    Text& number = MakeText("Number", tile.transform(), 0, 4, 130, 80, std::to_string(level), 60, kTitle);
    number.fontStyle = FontFace::Bold;
    number.wrap = false;
    number.raycastTarget = false;
    item.txtLevel = &number;
    // Lock and star are children of the tile and let clicks through, so pressing on them presses
    // the level's button.
    item.gobjLock = &Plain("Lock", tile.transform(), 0, 0, 64, 64, "icon_lock", kMuted).gameObject();
    item.gobjEffect = &Plain("Effect", tile.transform(), 58, 58, 64, 64, "star_gold").gameObject();
    Ref<LevelItem> ref(&item);
    item.btnSelectLevel->onClick.Subscribe([ref] {
        if (ref) ref->OnSelectLevelClick();
    });
    // Every line here leaves towards the next level, so the line into the current level belongs
    // to the completed one before it: no item shows its line filled while current.
    item.InitUILevel(level, false);
    return item;
}

}  // namespace

// Stacks the screen from the top: header, mode name, scrolling map, then a 200 high footer with
// the play button above the bottom menu. All heights follow from `reference`, so phone and tablet
// share this code.
void BuildLevelMapScreen(LevelMapScreen& screen, Transform& panel, Vector2 reference,
                         Ref<ScreenController> controller) {
    // Both public builders register the sprites, so neither relies on the other having run. The
    // home scene calls both, so this runs twice in one build.
    RegisterModeSprites();
    const float top = reference.y * 0.5f, left = -reference.x * 0.5f;
    // Gives 850 on the 1920 high canvas and 914 on the 2048 high one, the same as topBarY in
    // MainScene.cpp, which places the coins. Change them together or the arrow and the coins no
    // longer line up.
    const float topBarY = top - 110.f;
    Image& back = MakeImage("Back", panel, left + 90.f, topBarY, 96, 96, "icon_back", kTitle);
    back.preserveAspect = true;
    ButtonOn(back).onClick.Subscribe([controller] {
        if (controller) controller->OnBackToModeClick();
    });
    screen.txtLevel = &Label("Title", panel, 0, topBarY, 460, 100, "Level 1", 80);
    screen.txtModeName = &Label("ModeName", panel, 0, top - 240.f, 700, 90, "EASY", 64, kGold);

    // `bottom` clears the menu as it stands when the banner has lifted it, plus 20 units of air;
    // without a banner the space is simply larger.
    const float mapTop = top - 310.f, bottom = -top + ScreenController::kMenuHeight + kBannerHeight + 20.f;
    const float footer = 200.f;
    // What is left for the map between its top and the footer; on the phone this is 650 + 790 -
    // 200 = 1240 minus the menu's height.
    const Vector2 viewSize{reference.x, mapTop - bottom - footer};
    GameObject& mapGo = MakeRect("Map", panel, 0, mapTop - viewSize.y * 0.5f, viewSize.x, viewSize.y);
    // Rounds up so that a partly filled last row still gets its space: 10 levels in 4 columns
    // would give (10 + 3) / 4 = 3 rows.
    const int rows = (mode_rules::kLevelsPerMode + mode_rules::kLevelColumns - 1) / mode_rules::kLevelColumns;
    // The extra 160 is the margin above and below the rows together, 25 above the first cell and
    // 135 below the last.
    const float height = static_cast<float>(rows) * kLevelCell + 160.f;
    RectTransform* content = nullptr;
    screen.scrLevelMap = &Scroller(mapGo.transform(), viewSize, height, content);
    // Levels count from 1 but the list from 0, so entry i holds level i + 1.
    for (int level = 1; level <= mode_rules::kLevelsPerMode; ++level)
        screen.lstLevelUI.emplace_back(&BuildLevelItem(level, *content, height));

    Image& play = MakeImage("Play", panel, 0, bottom + footer * 0.5f, 520, 150, "button_green");
    play.type = Image::Type::Sliced;
    Text& playLabel = Label("Label", play.transform(), 0, 4, 460, 100, "PLAY", 70);
    TranslateWords& playWords = playLabel.gameObject().AddComponent<TranslateWords>();
    playWords.txtSelect = &playLabel;
    playWords.buttonId = BtnId::B_Play;
    Ref<LevelMapScreen> self(&screen);
    ButtonOn(play).onClick.Subscribe([self] {
        if (self) self->OnPlayCurrentLevel();
    });
}

// Both the scroll content and the items' positions take their height from here. If the two
// differed, the rows would be shifted inside the content.
float JourneyMapHeight() {
    return static_cast<float>(GameConst::journeyItemCount) * kJourneyRow + 2.f * kMapPadding;
}

// Builds the journey's rows from the bottom up, two levels to a row, in a winding path. The
// returned list is in row order, and the caller must pass content that is JourneyMapHeight() tall.
std::vector<Ref<JourneyItem>> BuildJourneyItems(Transform& content) {
    std::vector<Ref<JourneyItem>> items;
    const int count = GameConst::journeyItemCount;
    const float height = JourneyMapHeight();
    for (int i = 0; i < count; ++i) {
        // Row 0 is centred 160 + 110 = 270 above the bottom edge, and each later row is 220
        // higher.
        const float y = -height * 0.5f + kMapPadding + kJourneyRow * (static_cast<float>(i) + 0.5f);
        GameObject& go = MakeRect("Journey_" + std::to_string(i), content, 0, y,
                                  2.f * kJourneyHalfRow + 200.f, kJourneyRow);
        JourneyItem& item = go.AddComponent<JourneyItem>();
        Transform& t = go.transform();
        // Rows run left to right and right to left by turns; the second level's line turns up
        // into the next row, the last level has none.
        const float dir = i % 2 == 0 ? 1.f : -1.f;
        // x1 is where the row is entered and x2 where it is left. Row 0 goes from -180 to 180 and
        // row 1 from 180 to -180, so a row's x2 equals the next row's x1 and the vertical line
        // meets the next node.
        const float x1 = -dir * kJourneyHalfRow, x2 = dir * kJourneyHalfRow;
        Image& band =
            Plain("Picture", t, 0, 0, 2.f * kJourneyHalfRow + 170.f, 150, "rounded", Color{1, 1, 1, 0.08f});
        band.type = Image::Type::Sliced;
        item.imgJourney = &band;
        const bool last = i + 1 == count;
        // The lines first, so that the nodes and their numbers lie on top of them.
        Image* firstLine = BuildLine(t, 0, 0, 2.f * kJourneyHalfRow, 22, false, dir > 0 ? 0 : 1);
        // Centred half a row up and one row long, so it runs from this row's second node to the
        // first node of the row above.
        Image* secondLine = last ? nullptr : BuildLine(t, x2, kJourneyRow * 0.5f, 22, kJourneyRow, true, 0);
        const Node first = BuildNode(t, x1, 0);
        const Node second = BuildNode(t, x2, 0);
        // The order is the order of travel: first the node, then the line that leaves it.
        item.lstFillFirst = {first.node, firstLine};
        item.lstFillSecond = {second.node};
        // The last row's list has a single entry rather than a null second one, so code that walks
        // it must go by its size.
        if (secondLine) item.lstFillSecond.push_back(secondLine);
        item.txtlevelFirst = first.number;
        item.txtlevelSecond = second.number;
        item.gobjEffect_1 = first.mark;
        item.gobjEffect_2 = second.mark;
        // Row 0 holds levels 1 and 2, row 3 levels 7 and 8. The call comes after the item's images
        // and texts are assigned.
        item.InitData(2 * i + 1, 2 * i + 2, "");
        items.emplace_back(&item);
    }
    return items;
}

// Builds the header with its two tabs and, below them, three pages for the page controller: the
// mode list, the collection tiles and the map of one collection. The last two belong to a
// ModeJourney, which shares their parts with the screen and the controller.
void BuildModeScreen(ModeScreen& screen, Transform& panel, Vector2 reference,
                     Ref<ScreenController> controller) {
    RegisterModeSprites();
    const float top = reference.y * 0.5f, left = -reference.x * 0.5f;
    const float topBarY = top - 110.f;
    Ref<ModeScreen> self(&screen);

    // One back arrow: from a collection's map it leads to the collections, else home.
    Image& back = MakeImage("Back", panel, left + 90.f, topBarY, 96, 96, "icon_back", kTitle);
    back.preserveAspect = true;
    ButtonOn(back).onClick.Subscribe([self] {
        if (self) self->OnBackClick();
    });

    // Reaches x 230 at most, while the coin icon on the phone begins at 540 - 260 - 38 = 242. The
    // collection's name takes exactly the same place and starts hidden, so only one of the two
    // should be active at a time.
    Text& title = Label("Title", panel, 0, topBarY, 460, 100, "MODE", 80);
    TranslateText& titleWords = title.gameObject().AddComponent<TranslateText>();
    titleWords.txtSelect = &title;
    titleWords.type = TextId::T_MODE;
    screen.titleWords = &titleWords;
    // Between the back arrow and the coins; a long name shrinks on one line.
    Text& collectionName = Label("CollectionName", panel, 0, topBarY, 460, 100, "", 64, kGold);
    collectionName.ShrinkToFit(36.f);
    collectionName.gameObject().SetActive(false);
    screen.txtCollectionName = &collectionName;

    // The two tabs.
    const float tabY = top - 260.f;
    Image& modeTab = MakeImage("TabMode", panel, -210, tabY, 390, 124, "button_blue");
    modeTab.type = Image::Type::Sliced;
    Button& modeButton = ButtonOn(modeTab);
    Text& modeLabel = Label("Label", modeTab.transform(), 0, 4, 340, 80, "MODE", 60);
    TranslateText& modeWords = modeLabel.gameObject().AddComponent<TranslateText>();
    modeWords.txtSelect = &modeLabel;
    modeWords.type = TextId::T_MODE;
    Image& journeyTab = MakeImage("TabJourney", panel, 210, tabY, 390, 124, "button_orange");
    journeyTab.type = Image::Type::Sliced;
    Button& journeyButton = ButtonOn(journeyTab);
    Text& journeyLabel = Label("Label", journeyTab.transform(), 0, 4, 340, 80, "JOURNEY", 60);
    TranslateWords& journeyWords = journeyLabel.gameObject().AddComponent<TranslateWords>();
    journeyWords.txtSelect = &journeyLabel;
    journeyWords.spriteId = SpriteId::S_BtnJourney;
    // Which tab is chosen: a gold bar under it.
    GameObject& modeOn = Plain("Chosen", modeTab.transform(), 0, -78, 300, 12, "rounded", kGold).gameObject();
    // The bars end 84 units below the tabs' centre and the pages begin at 90, so a lower or
    // thicker bar would run into the pages.
    GameObject& journeyOn =
        Plain("Chosen", journeyTab.transform(), 0, -78, 300, 12, "rounded", kGold).gameObject();
    screen.btnMode = &modeButton;
    screen.btnJourney = &journeyButton;
    screen.gobjMode = &modeOn;
    screen.gobjJourney = &journeyOn;
    modeButton.onClick.Subscribe([self] {
        if (self) self->OnShowModeClick();
    });
    journeyButton.onClick.Subscribe([self] {
        if (self) self->OnShowCollectionClick();
    });

    // The pages, between the tabs and the bottom menu.
    // The bottom menu may stand on the ad banner's strip.
    const float pagesTop = tabY - 90.f,
                pagesBottom = -top + ScreenController::kMenuHeight + kBannerHeight + 20.f;
    // On the phone the pages are 610 + 790 = 1400 minus the menu's height tall.
    const Vector2 pageSize{reference.x, pagesTop - pagesBottom};
    const float pageY = (pagesTop + pagesBottom) * 0.5f;
    GameObject& pagesGo = MakeRect("Pages", panel, 0, pageY, pageSize.x, pageSize.y);
    pagesGo.AddComponent<Mask>().showMaskGraphic = false;
    ModePageController& pages = pagesGo.AddComponent<ModePageController>();
    screen.pageController = &pages;

    // The mode list: mode 0 at the bottom, the list climbing from it.
    Transform& modePage = Page("PageMode", pagesGo.transform(), 0, pageSize);
    pages.tfmPageMode = &modePage;
    RectTransform* modeContent = nullptr;
    // Room for all the items plus 60 units at either end.
    const float listHeight = static_cast<float>(GameConst::modeCount) * kModeItemHeight + 120.f;
    screen.scrMode = &Scroller(modePage, pageSize, std::max(listHeight, pageSize.y), modeContent);
    // Uses the same maximum as the content's height, so mode 0 stays at the foot even when the
    // list is shorter than the page. Its centre ends up 60 + 180 = 240 above the bottom edge.
    const float listBottom = -std::max(listHeight, pageSize.y) * 0.5f + 60.f;
    for (int i = 0; i < GameConst::modeCount; ++i) {
        const float y = listBottom + kModeItemHeight * (static_cast<float>(i) + 0.5f);
        // Added in order, so the index in the list is the mode's id.
        screen.lstModeItem.emplace_back(&BuildModeItem(i, *modeContent, y, controller));
    }

    // The journey's collection page: one tile per collection.
    GameObject& journeyGo = MakeRect("Journey", pagesGo.transform(), 0, 0, pageSize.x, pageSize.y);
    // Its object stays at X 0, so the two pages under it slide on the same scale as the mode page.
    // The collections are read right after the component is added, so they have to be in place by
    // then; with none, no tile is built.
    ModeJourney& journey = journeyGo.AddComponent<ModeJourney>();
    screen.modeJourney = &journey;
    for (size_t c = 0; c < journey.dataJourney.data.size(); ++c) {
        DataCollection& data = journey.dataJourney.data[c];
        data.sprCollectionMain = CollectionSprite(static_cast<int>(c));
        data.sprEndCollection = CollectionEndSprite(static_cast<int>(c));
        data.sprLevelBox = "journey_node";
    }
    Transform& collectionPage = Page("PageCollection", journeyGo.transform(), 0, pageSize);
    pages.tfmPageCollection = &collectionPage;
    // Three tiles have to fit without scrolling. A page 900 high gives 300 - 30 = 270 for each,
    // and from 1050 on the cap of 320 holds.
    const float tileH = std::min(320.f, pageSize.y / 3.f - 30.f);
    for (size_t c = 0; c < journey.dataJourney.data.size(); ++c) {
        // Collection 1 is in the middle, 0 above it and 2 below, with a gap of a tenth of a tile.
        // At 270 high they stand at 297, 0 and -297; a fourth would hang below the centred three.
        const float y = tileH * (1.f - static_cast<float>(c)) * 1.1f;
        Image& tile =
            MakeImage("Collection_" + std::to_string(c), collectionPage, 0, y, 860, tileH, "rounded", kCard);
        tile.type = Image::Type::Sliced;
        Button& button = ButtonOn(tile);
        // The card keeps its navy under the button's tint, so the light name reads on it.
        button.colors.normalColor = kCard;
        button.colors.highlightedColor = kCard;
        button.colors.pressedColor = Color::FromHex(0x243060);
        CollectionItem& item = tile.gameObject().AddComponent<CollectionItem>();
        item.imgCollection = &Plain("Picture", tile.transform(), -300, 0, tileH - 60.f, tileH - 60.f, "");
        // The name ends before the arrow; a long one shrinks to fit.
        item.txtName =
            &Label("Name", tile.transform(), 50, 0, 400, 100, journey.dataJourney.data[c].name, 68);
        item.gobjCart = &Plain("Go", tile.transform(), 360, 0, 80, 80, "icon_play", kGold).gameObject();
        Ref<CollectionItem> itemRef(&item);
        const int index = static_cast<int>(c);
        // The tile's own handler runs first, then the screen is told which collection was chosen.
        button.onClick.Subscribe([itemRef, self, index] {
            if (itemRef) itemRef->OnCollectionClick();
            if (self) self->OnShowLevelCollectionClick(index);
        });
        journey.lstCollection.emplace_back(&item);
    }

    // One collection's map, its play button or end picture (the header's arrow leads back).
    Transform& contentPage = Page("PageCollectionContent", journeyGo.transform(), 0, pageSize);
    pages.tfmPageCollectionContent = &contentPage;
    const float footer = 200.f;
    // Raised by half the footer, so the map touches the page's top and leaves the lowest 200 units
    // free for the button.
    GameObject& mapArea = MakeRect("Map", contentPage, 0, footer * 0.5f, pageSize.x, pageSize.y - footer);
    RectTransform* mapContent = nullptr;
    journey.scrLevel =
        &Scroller(mapArea.transform(), {pageSize.x, pageSize.y - footer}, JourneyMapHeight(), mapContent);
    journey.lstJourneyItem = BuildJourneyItems(*mapContent);
    const float footerY = -pageSize.y * 0.5f + footer * 0.5f;
    Image& play = MakeImage("Play", contentPage, 0, footerY, 520, 150, "button_green");
    play.type = Image::Type::Sliced;
    Text& playLabel = Label("Label", play.transform(), 0, 4, 460, 100, "PLAY", 70);
    TranslateWords& playWords = playLabel.gameObject().AddComponent<TranslateWords>();
    playWords.txtSelect = &playLabel;
    playWords.buttonId = BtnId::B_Play;
    Ref<ModeJourney> journeyRef(&journey);
    ButtonOn(play).onClick.Subscribe([journeyRef] {
        if (journeyRef) journeyRef->OnPlayClick();
    });
    journey.gobjBtnPlay = &play.gameObject();
    // Takes the same place as the play button, so one must be hidden while the other shows; the
    // play button is the one visible at first. The picture of collection 0 is only a starting
    // value.
    GameObject& endGo = MakeRect("EndCollection", contentPage, 0, footerY, 700, 180);
    journey.imgEndCollection =
        &Plain("Picture", endGo.transform(), -250, 0, 160, 160, CollectionEndSprite(0));
    Plain("Check", endGo.transform(), 60, 0, 110, 110, "icon_check", kGold);
    Plain("Trophy", endGo.transform(), 220, 0, 110, 110, "icon_trophy", kGold);
    journey.gobjEndCollection = &endGo;
    endGo.SetActive(false);

    // The pages start where a first load puts them.
    contentPage.SetLocalPosition({ModePageController::kOffScreen, 0.f, 0.f});
    // The mode page is left at X 0, so it is the page in view until the controller moves them.
    collectionPage.SetLocalPosition({ModePageController::kOffScreen, 0.f, 0.f});
}

}  // namespace scenes
