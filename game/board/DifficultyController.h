// Chooses the three pieces of every new tray. The rules live in DifficultyModel; this component
// gathers what they read (the board, the tray's working list, the score against the best, the
// level's goals) and keeps the model for the whole game.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "game/board/model/DifficultyChoice.h"
#include "game/board/model/DifficultyModel.h"
#include "game/board/model/DifficultySettings.h"
#include "game/board/model/GenerationRules.h"

class BoardController;
class SpawnerController;

class DifficultyController : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Awake() override;

    // Three pieces for the next tray (fewer only when the working list holds no shape at all).
    std::vector<ShapeResult> GenerateShapeByDifficulty();

    // What the difficulty choice reads right now.
    DifficultyInputs CurrentInputs() const;
    int BestScoreRef() const { return bestScoreRef_; }
    // The last tray's outcome: which rule made it and how it was topped up.
    const TrayOutcome& LastOutcome() const { return lastOutcome_; }

    // Set in the scene; when left empty the shipped difficulty data is used.
    std::vector<const ScriptableShapeData*> lstShapeEmptyBoard;
    const DifficultySettings* difficultySettingsClassic = nullptr;
    const DifficultySettings* difficultySettingsAdventure = nullptr;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;

private:
    void EnsureModel();

    std::unique_ptr<DifficultyModel> model_;
    int bestScoreRef_ = 1000;
    TrayOutcome lastOutcome_;
};
