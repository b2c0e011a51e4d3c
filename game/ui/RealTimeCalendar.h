// The daily screen's month calendar: six weeks of day cells for a month of the window, the
// month's caption and the two month switches, and the day the player has chosen (the daily game
// to play). Building a month binds each cell to its saved record.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/modes/model/DailyCalendar.h"

class DailyScreen;
class TranslateController;

// One cell of the grid, as built in the scene.
struct CalendarDay {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> selectMark;
    engine::Ref<engine::GameObject> solvedMark;
};

class RealTimeCalendar : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;

    // Reads today and the window, shows today's month and chooses today.
    void InitilizeCalendar();
    // Odd: the next month; even: the previous one. Stays inside the window.
    void SwitchMonth(int direction);
    // Chooses the cell (pressed by the player); a cell that cannot be played is not chosen.
    void OnDatePressed(int cell);
    int Month() const { return view_.month - 1; }
    const daily::MonthView& View() const { return view_; }
    int ChosenCell() const { return dayInMonthIndex; }
    // The month names in the player's language, January first.
    std::vector<std::string> MonthNames() const;
    // The short weekday names in the player's language, Monday first, as the grid's columns.
    std::vector<std::string> WeekdayNames() const;

    // Set in the scene.
    std::vector<CalendarDay> lstDays;  // 42 cells in grid order
    engine::Ref<engine::Text> txtMonthAndYear;
    std::vector<engine::Ref<engine::Text>> lstWeekday;  // the column headings, Monday first
    engine::Ref<engine::Button> btnPrevMonth;
    engine::Ref<engine::Button> btnNextMonth;
    engine::Ref<DailyScreen> dailyScreen;

    int dayInMonthIndex = -1;

private:
    // Builds the shown month's grid and paints the cells.
    void Build(int year, int month);
    void Paint();
    // Makes `cell` the chosen day: the level to play, the play button's state.
    void UpdateCurrentLevelData(int cell);

    engine::Ref<TranslateController> translate_;
    daily::Ymd today_;
    daily::Ymd start_;
    daily::MonthView view_;
};
