// The remotely tuned numbers that the level set-up and the board spawns read, with their
// defaults. The remote configuration component copies its current values in here.
#pragma once
#include "game/foundation/model/GameConst.h"

namespace Kel::Analytic::RemoteConfig {
class GameAnalyticRemoteConfig;
}

struct LevelRemoteValues {
    int firstDataLoad = 0;              // "first_data"
    int willSpawnGem = 0;               // "will_spawn"
    int blackShapeCount = 1;            // "black_shape"
    bool isAutoBoard = true;            // "auto_board"
    bool isAutoSpawnField = false;      // "auto_spawn"
    int gemPerMis = 50;                 // "per_mis"
    int gemPerDai = 50;                 // "per_dai"
    int gemPerClass = 50;               // "per_class"
    int gemPerJour = 50;                // "per_jour"
    int probSpawnGemLevel = 50;         // "prob_level"
    int probSpawnGemDaily = 50;         // "prob_daily"
    int probSpawnGemJourney = 50;       // "prob_journey"
    int probSpawnGemClassic = 50;       // "prob_classic"
    int probSpawnGemLayer = 30;         // "gem_layer_b"
    int spawnGemMax = 4;                // "max_gem_b"
    int spawnWoodMax = 4;               // "max_wood"
    bool showLayerB = false;            // "showLayerB"
    int shapePlaceCountToSpawnGem = 2;  // "shape_count": placements between board spawn rolls
    int spawnGemProp = 70;              // "spawn_prop": chance of each board spawn roll

    // The current values of the remote configuration record.
    static LevelRemoteValues From(const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig& remote);

    // The gem band percentage of the mode being played.
    int GemPercentFor(PlayMode mode) const {
        switch (mode) {
            case PlayMode::LevelMode:
                return gemPerMis;
            case PlayMode::DailyMode:
                return gemPerDai;
            case PlayMode::Journey:
                return gemPerJour;
            default:
                return gemPerClass;
        }
    }
    // The chance that a board gem batch holds more than one gem.
    int GemBatchChanceFor(PlayMode mode) const {
        switch (mode) {
            case PlayMode::LevelMode:
                return probSpawnGemLevel;
            case PlayMode::DailyMode:
                return probSpawnGemDaily;
            case PlayMode::Journey:
                return probSpawnGemJourney;
            case PlayMode::ClassicContinue:
            case PlayMode::ClassicNew:
                return probSpawnGemClassic;
        }
        return 0;
    }
};

inline bool IsClassicMode(PlayMode mode) {
    return mode == PlayMode::ClassicContinue || mode == PlayMode::ClassicNew;
}
