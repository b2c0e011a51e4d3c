// The goals of the level being played, as the level set-up derives them: a per-colour gem goal,
// a score goal and its target. The classic modes have none. The board's win test and the
// difficulty choice read them; the level set-up writes them for each game.
#pragma once

struct LevelGoals {
    bool isGem = false;
    bool isScore = false;
    int scoreCondition = -1;

    static LevelGoals& Current() {
        static LevelGoals goals;
        return goals;
    }
    // A new game starts without goals until its level is set up.
    static void Reset() { Current() = LevelGoals{}; }
};

class BoardController;

// The board's drops of gems and wood after a lucky roll, which the level set-up provides. Unset
// hooks drop nothing.
struct BoardSpawns {
    using Hook = void (*)(BoardController&);
    static inline Hook spawnGemOnBoard = nullptr;
    static inline Hook spawnGemFitMission = nullptr;
    static inline Hook spawnWood = nullptr;
};
