// The daily screen: the title, the month caption between its two switches, six weeks of day cells,
// the month's progress towards its gem, and the play button (or the solved mark) for the chosen day.
#include "scenes/DailyScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/LocalizeIds.h"
#include "game/modes/DailyModeDataController.h"
#include "game/tools/DeveloperAccess.h"
#include "game/tools/TestTimeDebugger.h"
#include "game/ui/DailyScreen.h"
#include "game/ui/RealTimeCalendar.h"
#include "game/ui/TranslateWords.h"
#include "scenes/DailySprites.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kTitle = Color::FromHex(0xF4F1E8);
const Color kGold = Color::FromHex(0xFFC83D);
const Color kInk = Color::FromHex(0x66361F);

// The grid: seven columns of cells, six rows, from the first row's centre down.
constexpr float kCellStep = 120.f;
// Leaves 8 units between neighbouring cells. The selection ring is 10 larger than a cell, so it
// reaches 5 past each side and stays within that gap.
constexpr float kCellSize = 112.f;
constexpr float kCaptionY = 535.f;
constexpr float kWeekdayY = 477.f;
// The six row centres run from 400 down to -200, so the last row ends at -256. The captions above
// the progress bar begin at -257; moving either part means checking the other.
constexpr float kFirstRowY = 400.f;
constexpr float kProgressY = -345.f;
constexpr float kBarWidth = 620.f;
// Shifted left to make room for the gem box: the bar spans -380 to 240, and the box, centred at
// 350, begins at 275.
constexpr float kBarX = -70.f;
constexpr float kPlayY = -480.f;

Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& text, float size, Color color = kTitle) {
    Text& t = MakeText(name, parent, x, y, w, h, text, size, color);
    t.fontStyle = FontFace::Bold;
    t.wrap = false;
    t.raycastTarget = false;
    t.ShrinkToFit(size * 0.45f);
    return t;
}

// The type of the id picks the overload, and with it the field that is set; the other field keeps
// its default.
void Words(Text& text, SpriteId id) {
    TranslateWords& words = text.gameObject().AddComponent<TranslateWords>();
    words.txtSelect = &text;
    words.spriteId = id;
}

void Words(Text& text, BtnId id) {
    TranslateWords& words = text.gameObject().AddComponent<TranslateWords>();
    words.txtSelect = &text;
    words.buttonId = id;
}

Button& IconButton(const std::string& name, Transform& parent, float x, float y, float side,
                   const std::string& icon) {
    Image& image = MakeImage(name, parent, x, y, side, side, "button_blue");
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The icon takes 56% of the button's side and lets touches through, so that the button image
    // beneath receives the press.
    MakeImage("Icon", image.transform(), 0, 4, side * 0.56f, side * 0.56f, icon, kTitle).raycastTarget =
        false;
    return button;
}

}  // namespace

void BuildDailyScreen(DailyScreen& screen, Transform& panel, const DailyLayout& L,
                      std::function<void()> onPlay) {
    RegisterDailySprites();
    // The keeper of the daily records lives for the whole run; a second copy removes itself.
    if (!DailyModeDataController::Instance()) {
        // Made here only when no instance exists yet, so this screen can also be the first one to
        // need the records.
        GameObject::Create("DailyModeDataController")
            .AddComponent<DailyModeDataController>()
            .dontDestroyOverload = true;
    }

    Words(Label("Title", panel, 0, L.titleY, 900, 130, "DAILY CHALLENGE", 92), SpriteId::S_DailyCalendar);

    // The calendar.
    GameObject& calendarGo = MakeRect("Calendar", panel, 0, 0, 7 * kCellStep, 6 * kCellStep);
    RealTimeCalendar& calendar = calendarGo.AddComponent<RealTimeCalendar>();
    // The click handlers capture this Ref and test it before use, so a press that arrives after
    // the calendar is gone does nothing. A captured raw pointer could dangle.
    Ref<RealTimeCalendar> cal(&calendar);
    calendar.dailyScreen = &screen;
    screen.calendar = &calendar;
    calendar.txtMonthAndYear = &Label("MonthAndYear", panel, 0, kCaptionY, 560, 70, "", 56, kGold);
    // Three steps out is x = -360, the centre of the first column; the other switch stands over
    // the last one.
    calendar.btnPrevMonth = &IconButton("PrevMonth", panel, -3 * kCellStep, kCaptionY, 84, "icon_back");
    calendar.btnNextMonth = &IconButton("NextMonth", panel, 3 * kCellStep, kCaptionY, 84, "icon_forward");
    // The columns' weekdays, Monday first, so a month that starts mid-week reads as such.
    for (int col = 0; col < 7; ++col)
        calendar.lstWeekday.push_back(&Label("Weekday" + std::to_string(col), panel, (col - 3) * kCellStep,
                                             kWeekdayY, kCellSize, 36, "", 30, kTitle));
    calendar.btnPrevMonth->onClick.Subscribe([cal] {
        // The argument gives the direction: 0 from this button, 1 from the next-month button.
        if (cal) cal->SwitchMonth(0);
    });
    calendar.btnNextMonth->onClick.Subscribe([cal] {
        if (cal) cal->SwitchMonth(1);
    });
    // Six rows hold any month: 31 days starting in the last column need 6 + 31 = 37 of the 42
    // cells. The cells are built once, with empty numbers.
    for (int row = 0; row < 6; ++row) {
        GameObject& week = MakeRect("Week" + std::to_string(row), panel, 0, kFirstRowY - row * kCellStep,
                                    7 * kCellStep, kCellStep);
        for (int col = 0; col < 7; ++col) {
            // Counts along the rows: row 2, column 3 is 17. The same number is the cell's index in
            // lstDays and the argument of OnDatePressed(), so the cells must be added in this
            // order.
            const int k = row * 7 + col;
            // The position is relative to the week's row, which already stands at the right
            // height, hence y is 0.
            GameObject& slot = MakeRect("Day" + std::to_string(k), week.transform(), (col - 3) * kCellStep, 0,
                                        kCellSize, kCellSize);
            CalendarDay day;
            // First child: the selection ring; then the tile with its number; last the solved badge.
            Image& ring = MakeImage("Select", slot.transform(), 0, 0, kCellSize + 10, kCellSize + 10,
                                    "daily_cell_select");
            ring.raycastTarget = false;
            ring.gameObject().SetActive(false);
            Image& tile = MakeImage("Tile", slot.transform(), 0, 0, kCellSize, kCellSize, "daily_cell");
            Button& button = tile.gameObject().AddComponent<Button>();
            button.targetGraphic = &tile;
            // k is captured by value, so each button keeps its own index after the loop moves on.
            button.onClick.Subscribe([cal, k] {
                if (cal) cal->OnDatePressed(k);
            });
            Image& solved =
                MakeImage("Solved", tile.transform(), 0, 0, kCellSize, kCellSize, "daily_cell_solved");
            // The badge covers the whole tile; by letting touches through, it keeps a solved day
            // pressable.
            solved.raycastTarget = false;
            MakeImage("Check", solved.transform(), 26, -26, 44, 44, "icon_check", kTitle).raycastTarget =
                false;
            solved.gameObject().SetActive(false);
            Text& number =
                Label("Number", tile.transform(), 0, 2, kCellSize - 16, kCellSize - 20, "", 52, kInk);
            day.button = &button;
            day.image = &tile;
            day.text = &number;
            day.selectMark = &ring.gameObject();
            day.solvedMark = &solved.gameObject();
            // The list stores a copy, so every pointer must be set before this line.
            calendar.lstDays.push_back(day);
        }
    }

    // The month's progress: wins over the target on a bar, and the month's gem in its box.
    Text& wins = Label("WinsCaption", panel, kBarX - 160.f, kProgressY + 60.f, 300, 56, "WINS", 40, kTitle);
    // The caption's rect begins at -230 - 150 = -380, exactly the bar's left edge, so left
    // alignment lines the two up.
    wins.alignment = TextAnchor::MiddleLeft;
    TranslateText& winsWords = wins.gameObject().AddComponent<TranslateText>();
    winsWords.txtSelect = &wins;
    winsWords.type = TextId::T_Wins;
    screen.txtTotalWin = &Label("TotalWin", panel, kBarX + 170.f, kProgressY + 60.f, 110, 56, "0", 44, kGold);
    // This rect ends at x = 155, where the next one begins. Right alignment here and left
    // alignment there make the two texts read as one, such as "0/24", whatever the number of
    // digits.
    screen.txtTotalWin->alignment = TextAnchor::MiddleRight;
    screen.txtMaxWin = &Label("MaxWin", panel, kBarX + 275.f, kProgressY + 60.f, 100, 56, "/24", 44, kTitle);
    screen.txtMaxWin->alignment = TextAnchor::MiddleLeft;
    Image& bar = MakeImage("Progress", panel, kBarX, kProgressY, kBarWidth, 40, "bar_bg");
    bar.type = Image::Type::Sliced;
    bar.raycastTarget = false;
    // 12 narrower and 12 lower than the bar, which leaves a rim of 6 on every side.
    Image& fill = MakeImage("Fill", bar.transform(), 0, 0, kBarWidth - 12.f, 28, "bar_fill");
    // Filled horizontally, so progress can be shown as a share of the picture without resizing the
    // rect.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    screen.imgFill = &fill;
    // Starts at -310 from the bar's centre, its left end, which matches no progress.
    Image& handle = MakeImage("Handle", bar.transform(), -kBarWidth * 0.5f, 0, 56, 56, "circle", kGold);
    handle.raycastTarget = false;
    screen.tfmHandle = &handle.transform();
    // The same 310 as the handle's start, taken from kBarWidth so that the two stay in step if the
    // bar changes.
    screen.handleHalfRange = kBarWidth * 0.5f;
    // Month 0 is only the starting picture here and for the gem; the screen gets the sprites of
    // all twelve months below.
    Image& box = MakeImage("GemBox", panel, kBarX + kBarWidth * 0.5f + 110.f, kProgressY + 20.f, 150, 150,
                           MonthLockSprite(0));
    box.raycastTarget = false;
    screen.imgBlockGem = &box;
    Image& gem = MakeImage("Gem", box.transform(), 0, 0, 110, 110, MonthGemSprite(0));
    gem.raycastTarget = false;
    screen.imgGem = &gem;
    for (int m = 0; m < 12; ++m) {
        screen.lstSprGemCoverUnlock.push_back(MonthCoverSprite(m));
        screen.lstSprGemCoverLock.push_back(MonthLockSprite(m));
        screen.lstSprGem.push_back(MonthGemSprite(m));
    }

    // The chosen day: its play button, or the mark that it is won.
    Image& play = MakeImage("Play", panel, 0, kPlayY, 560, 150, "button_orange");
    play.type = Image::Type::Sliced;
    Button& playButton = play.gameObject().AddComponent<Button>();
    playButton.targetGraphic = &play;
    Words(Label("Label", play.transform(), 0, 6, 500, 100, "PLAY", 68), BtnId::B_Play);
    playButton.onClick.Subscribe(onPlay);
    screen.gobjPlay = &play.gameObject();
    // Has the same place and size as the play button, so one can stand in for the other. It starts
    // hidden, which leaves the button showing first.
    Image& solved = MakeImage("Solved", panel, 0, kPlayY, 560, 150, "button_green");
    solved.type = Image::Type::Sliced;
    solved.raycastTarget = false;
    Words(Label("Label", solved.transform(), 0, 6, 500, 100, "SOLVED", 68), SpriteId::S_Solved);
    solved.gameObject().SetActive(false);
    screen.gobjSolved = &solved.gameObject();

    // The developers' group, shown only while the debug log is on: a button that wins the chosen
    // day, and the clocks' panel.
    GameObject& cheats = MakeRect("Cheats", panel, 0, 0, 0, 0);
    // The group is made with no size and then stretched over the panel.
    RectOf(cheats)->StretchToParent();
    Ref<DailyScreen> self(&screen);
    // Placed from the layout's left edge and top bar, unlike the calendar with its fixed
    // coordinates, so it follows those edges when the layout changes.
    Button& win =
        IconButton("CheatWinDaily", cheats.transform(), L.left + 90.f, L.topBarY - 130.f, 96, "icon_check");
    win.onClick.Subscribe([self] {
        if (self) self->OnCheatWinDaiLyClick();
    });
    // Sits on the group itself, so it is switched on and off together with the button.
    TestTimeDebugger& clocks = cheats.AddComponent<TestTimeDebugger>();
    clocks.txtUnityTime =
        &Label("UnityTime", cheats.transform(), L.left + 380.f, L.topBarY - 110.f, 420, 36, "", 28, kTitle);
    clocks.txtServerTime =
        &Label("ServerTime", cheats.transform(), L.left + 380.f, L.topBarY - 150.f, 420, 36, "", 28, kTitle);
    // Added to the panel's parent and not to the group, so the component stays active while the
    // group is hidden. The panel must therefore already have a parent when this function is
    // called.
    panel.parent()->gameObject().AddComponent<Kel::UnitTest::CheatStatus>().cheatBtn.emplace_back(&cheats);
}

// Builds the picture of a won gem directly under the canvas, outside the daily panel, so it can
// cover the whole screen. The backdrop and the animated group both start inactive.
void BuildDailyGemPicture(DailyScreen& screen, Transform& canvasRoot) {
    RegisterDailySprites();
    GameObject& picture = MakeRect("GetGem", canvasRoot, 0, 0, 0, 0);
    RectOf(picture)->StretchToParent();
    // The backdrop takes the touches while it shows, so nothing behind it is pressed by mistake.
    Image& backdrop =
        MakeImage("Backdrop", picture.transform(), 0, 0, 0, 0, "white", Color(0.f, 0.f, 0.f, 0.f));
    RectOf(backdrop)->StretchToParent();
    // Although transparent, it is meant to take touches, so leaving it active from the start would
    // block the screen.
    backdrop.gameObject().SetActive(false);
    screen.imgGetGem = &backdrop;
    // A sibling of the backdrop, not its child: activating one does not show the other, so both
    // must be switched.
    GameObject& anim = MakeRect("GemAnim", picture.transform(), 0, 60, 640, 640);
    MakeImage("Glow", anim.transform(), 0, 0, 640, 640, GemGlowSprite()).raycastTarget = false;
    // The gem is a child of the box, so moving or scaling the box carries the gem along, while the
    // glow stays independent.
    Image& box = MakeImage("Box", anim.transform(), 0, 0, 400, 400, MonthCoverSprite(0));
    box.raycastTarget = false;
    Image& gem = MakeImage("Gem", box.transform(), 0, 0, 300, 300, MonthGemSprite(0));
    gem.raycastTarget = false;
    anim.SetActive(false);
    screen.gobjAnimGetGem = &anim;
    // The screen gets box and gem separately from the group, so it can give them the won month's
    // sprites in place of month 0.
    screen.imgBlockGetGemAnim = &box;
    screen.imgGetGemAnim = &gem;
}

}  // namespace scenes
