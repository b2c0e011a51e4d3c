// The booking of a won game: at the moment the board decides the win, everything the win changes
// (its coins, the level it unlocks with CUR_MODE, the journey collection's level, the daily day)
// is saved in one commit, so a kill leaves either the whole win or none of it. A game killed
// after the booking finds the level unlocked and replaying it pays the replay's reward; killed
// before, it finds nothing paid and nothing unlocked. The win popup only shows what was booked.
#pragma once
#include "game/board/model/WinRewards.h"

class DBController;

// What the booking of the game just won saved.
struct BookedWin {
    WinCoins coins;      // what was added to the balance, and its analytics report
    int shownLevel = 0;  // the level the popup shows: the level won (journey: before it is raised)
    // LEVEL and HIGHEST_MODE_UNLOCK as they stood before the win moved them on; the popup's
    // interstitial rule reads the progress the win was played at.
    int levelBefore = 0;
    int highestModeBefore = 0;
};

class WinBooking {
public:
    // Books the won game once and answers the booking; a later call in the same game books
    // nothing more and answers the same booking. Joins a commit already open (the move's).
    static const BookedWin& Book();
    // The booking of the running game, or none before its win.
    static const BookedWin* Current();
    // A new game starts: its win has not been booked.
    static void Reset();

private:
    static void BookLevelProgress(DBController& db);
};
