// Where a won level-mode game leads: the next level, the next mode, or the end of the last mode,
// and which level of the saved progress record that win unlocks.
#pragma once

// Levels in each level mode; winning the last one moves on to the next mode.
inline constexpr int kLevelsPerMode = 100;

struct LevelWinState {
    int highestModeUnlock = 0;  // HIGHEST_MODE_UNLOCK
    int curMode = 0;            // CUR_MODE: the mode being played
    int unlockedLevel = 1;      // LEVEL: the highest unlocked level of the current mode
    int currentLevel = 1;       // GameState::currentLevel: the level just won
    int recordMode = 0;         // the record's current mode (DATA::GetCurrentModeIndex)
    int firstLockedLevel = -1;  // index of that mode's first locked level (-1: none known)
    int modeCount = 8;          // GameConst::modeCount
};

enum class LevelWinStep {
    NextMode,          // the last level of an earlier mode: on to the next mode
    Replayed,          // a level below the highest unlocked one: on to the next level
    NextLevel,         // the highest unlocked level: the next one is unlocked
    NextModeUnlocked,  // the last level of the newest mode: the next mode is unlocked
    ModeEnd,           // the last level of the last mode: stay there
    None,              // a level above the highest unlocked one: nothing moves
};

struct LevelWinProgress {
    LevelWinStep step = LevelWinStep::None;
    int currentLevel = 1;  // the level to play next
    // CUR_MODE afterwards: -1 leaves it; with curModeFromStore it becomes HIGHEST_MODE_UNLOCK as
    // the store recomputes it once the unlocked level is saved.
    int curMode = -1;
    bool curModeFromStore = false;
    // The level of the record to tick unlocked (mode index, level index); -1: none.
    int unlockMode = -1;
    int unlockLevel = -1;
    const char* log = nullptr;  // the progression's own log line, if any
    bool logMode = true;        // then "Mode {HIGHEST_MODE_UNLOCK}" is logged
};

LevelWinProgress ProgressAfterWin(const LevelWinState& state);
