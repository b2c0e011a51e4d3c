// The game-side analytics logic: progression start, complete and fail, the
// per-game summary, level and booster milestones, settings and tutorial events.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

class DBController;

class Tracking : public Utils::Singleton<Tracking> {
public:
    engine::Ref<DBController> dataStore;
    int levelLength = 0;
    std::string modeName;
    std::string progressionType;

    void Start() override;

    // Marks the start of play of a game (seconds since launch).
    void StartSessionGamePlay();
    void TrackingStartProgress();
    void TrackingCompleteProgress();
    void TrackingFailProgress();
    // The per-game summary; resets the per-game counters whatever the mode.
    void TrackingGamePlay(bool isWin);
    void TrackingFinishEasyLevel(int level);
    void TrackingFinish100Level(int level, int modeIndex);
    void TrackUseRotate(int count);
    void TrackUseShuffle(int count);
    void TrackingSetting(int setting);
    // realStep: the guided tutorial's current step.
    void TrackingTutorialSkip(int realStep);
    void GetNameMode();

private:
    DBController* Store();
};
