/*
 * Copies the tuned numbers one by one from the remote configuration record into a plain struct
 * that the game reads.
 */
#include "game/levels/model/LevelRemoteValues.h"

#include "game/services/model/GameAnalyticRemoteConfig.h"

// The result is a snapshot, so later changes to the record stay unseen until this runs again. A
// new field needs its own line here, or it silently keeps its header default.
LevelRemoteValues LevelRemoteValues::From(const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig& r) {
    LevelRemoteValues v;
    v.firstDataLoad = r.FirstDataLoad();
    v.willSpawnGem = r.WillSpawnGem();
    v.blackShapeCount = r.BlackShapeCount();
    v.isAutoBoard = r.IsAutoBoard();
    v.isAutoSpawnField = r.IsAutoSpawnField();
    v.gemPerMis = r.GemPerMis();
    v.gemPerDai = r.GemPerDai();
    v.gemPerClass = r.GemPerClass();
    v.gemPerJour = r.GemPerJour();
    v.probSpawnGemLevel = r.ProbSpawnGemLevel();
    v.probSpawnGemDaily = r.ProbSpawnGemDaily();
    v.probSpawnGemJourney = r.ProbSpawnGemJourney();
    v.probSpawnGemClassic = r.ProbSpawnGemClassic();
    v.probSpawnGemLayer = r.ProbSpawnGemLayer();
    v.spawnGemMax = r.SpawnGemMax();
    v.spawnWoodMax = r.SpawnWoodMax();
    v.showLayerB = r.ShowLayerB();
    v.shapePlaceCountToSpawnGem = r.ShapePlaceCountToSpawnGem();
    v.spawnGemProp = r.SpawnGemProp();
    return v;
}
