// Which mode the unlock popup announces after a game.
#pragma once

enum class UnlockAnnounce { None, Daily, Classic, Journey };

struct UnlockAnnounceInput {
    // A mode unlocked that the popup has not announced yet (its stored flag is new).
    bool newDaily = false;
    bool newClassic = false;
    int gamePlayCount = 0;
    int numShowJourney = 20;      // remote "show_journey"
    int level = 1;                // the saved LEVEL
    int levelUnlockDaily = 5;     // remote "lv_daily"
    int levelUnlockClassic = 10;  // remote "lv_classic"
};

// Daily, then classic (the later one wins). The journey only when no mode was unlocked to announce:
// every `numShowJourney` games (0: only while the count is 0; -1: every game) and not on either
// unlock level. None: nothing new to announce.
UnlockAnnounce AnnounceUnlock(const UnlockAnnounceInput& in);
