/*
 * Works out where a win leads from the given state alone and leaves storing the result to the
 * caller. The order of the tests matters: finishing an earlier mode is caught before the level is
 * compared with the highest unlocked one.
 */
#include "game/board/model/LevelProgression.h"

LevelWinProgress ProgressAfterWin(const LevelWinState& s) {
    LevelWinProgress p;
    p.currentLevel = s.currentLevel;
    if (s.curMode < s.highestModeUnlock && s.currentLevel == kLevelsPerMode) {
        p.step = LevelWinStep::NextMode;
        p.curMode = s.curMode + 1;
        p.currentLevel = 1;
        p.log = "-------- next mode";
        p.logMode = false;
        return p;
    }
    if (s.currentLevel < s.unlockedLevel) {
        p.step = LevelWinStep::Replayed;
        p.currentLevel = s.currentLevel + 1;
    } else if (s.currentLevel == s.unlockedLevel && s.unlockedLevel < kLevelsPerMode) {
        p.step = LevelWinStep::NextLevel;
        p.currentLevel = s.currentLevel + 1;
        p.unlockMode = s.recordMode;
        p.unlockLevel = s.firstLockedLevel;
    } else if (s.currentLevel == s.unlockedLevel) {
        // Mode indices start at 0, so with 8 modes the last is 7: up to 6 another mode opens, at 7
        // the player stays on level 100.
        if (s.highestModeUnlock < s.modeCount - 1) {
            p.step = LevelWinStep::NextModeUnlocked;
            p.unlockMode = s.recordMode + 1;
            p.unlockLevel = 0;
            p.curModeFromStore = true;
            p.currentLevel = 1;
            p.log = "--------next unlock mode";
        } else {
            p.step = LevelWinStep::ModeEnd;
            p.currentLevel = kLevelsPerMode;
            p.log = "--------Mode end";
        }
    }
    return p;
}
