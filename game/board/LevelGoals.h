// The goals of the level being played: a per-colour gem goal, a score goal and its target. The
// classic modes have none. The board's win test and the difficulty choice read them from the
// level's conditions; a scene without level conditions (tests, tools) may set them here.
#pragma once
#include "game/board/IDataCondition.h"

struct LevelGoals {
    bool isGem = false;
    bool isScore = false;
    int scoreCondition = -1;

    // Used while no level conditions exist.
    static LevelGoals& Current() {
        static LevelGoals goals;
        return goals;
    }
    static void Reset() { Current() = LevelGoals{}; }

    // The running game's goals.
    static LevelGoals OfGame() {
        const IDataCondition* conditions = IDataCondition::Current();
        if (conditions && conditions->HoldsLevel())
            return {conditions->IsGem(), conditions->IsScore(), conditions->ScoreCondition()};
        return Current();
    }
};

class BoardController;

// Hooks the level set-up may fill for tools that drop gems and wood outside a move. The board's
// own move goes through IBoardLevelLoader.
struct BoardSpawns {
    using Hook = void (*)(BoardController&);
    static inline Hook spawnGemOnBoard = nullptr;
    static inline Hook spawnGemFitMission = nullptr;
    static inline Hook spawnWood = nullptr;
};
