// The calendar day chosen on the daily screen, kept for the process: the gameplay scene reads its
// level number to load the day's board.
#pragma once

struct DailyLevelState {
    static inline int levelId = -1;        // level number of the chosen day; -1 before any choice
    static inline int dailyDataIndex = 0;  // index of the chosen day's entry in the saved daily list
};
