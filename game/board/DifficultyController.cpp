/*
 * Feeds a DifficultyModel with the state of the game and returns the pieces it picks. Awake fixes
 * the best-score reference and builds the model; each request then passes it the board's bits, the
 * tray's working list, fresh inputs and the random source, and keeps the outcome for LastOutcome.
 * The model is built once, so settings assigned after that have no effect on it.
 */
#include "game/board/DifficultyController.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/board/BoardController.h"
#include "game/board/LevelGoals.h"
#include "game/board/SpawnerController.h"
#include "game/board/model/DifficultyAssets.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/ShapeLibrary.h"

void DifficultyController::Inject(engine::DiContainer& container) {
    // A reference that is already set is kept; the container is asked only for a missing one.
    if (!boardController) boardController = container.TryResolve<BoardController>();
    if (!spawnerController) spawnerController = container.TryResolve<SpawnerController>();
}

void DifficultyController::Awake() {
    // The best score is taken once per game, so the ratio does not chase a best the game itself
    // is raising.
    const DBController* db = DBController::Instance().Get();
    // The leading :: picks the free function, since inside the class the plain name finds the
    // getter. Without a database the best score counts as 0.
    bestScoreRef_ = ::BestScoreRef(db ? db->BEST_SCORE.Get() : 0);
    EnsureModel();
}

void DifficultyController::EnsureModel() {
    if (model_) return;
    DifficultySettings classic =
        difficultySettingsClassic ? *difficultySettingsClassic : DifficultySettings::DefaultClassic();
    DifficultySettings adventure =
        difficultySettingsAdventure ? *difficultySettingsAdventure : DifficultySettings::DefaultAdventure();
    std::vector<const ScriptableShapeData*> empty = lstShapeEmptyBoard;
    // Each of the three sources falls back on its own: classic settings from the scene stay in use
    // even when the adventure settings or the empty-board shapes come from the shipped data.
    if (!difficultySettingsClassic || !difficultySettingsAdventure || empty.empty()) {
        // Shipped data does not change while the game runs: read once, not at every game start.
        const DifficultyAssets& shipped = DifficultyAssets::Shipped();
        if (!difficultySettingsClassic) classic = shipped.classic;
        if (!difficultySettingsAdventure) adventure = shipped.adventure;
        if (empty.empty()) empty = shipped.emptyBoardShapes;
    }
    model_ = std::make_unique<DifficultyModel>(std::move(classic), std::move(adventure), std::move(empty),
                                               GameConst::boardSize);
}

DifficultyInputs DifficultyController::CurrentInputs() const {
    DifficultyInputs in;
    in.playMode = GameState::playMode;
    const DBController* db = DBController::Instance().Get();
    in.classicScore = db ? db->CUR_SCORE_CLASSIC.Get() : 0;
    in.bestScoreRef = bestScoreRef_;
    const LevelGoals goals = LevelGoals::OfGame();
    in.isGem = goals.isGem;
    in.isScore = goals.isScore;
    in.scoreCondition = goals.scoreCondition;
    in.currentScore = GameState::currentScore;
    in.totalGemTarget = GameState::totalGemTarget;
    // Sums only what is still to be collected: targets of 3, 0 and -1 give 3, because a negative
    // value must not lower the total.
    int remaining = 0;
    if (goals.isGem && boardController)
        for (const GemCondition& target : boardController->LstGemTarget())
            if (target.value > 0) remaining += target.value;
    in.remainingGems = remaining;
    return in;
}

std::vector<ShapeResult> DifficultyController::GenerateShapeByDifficulty() {
    // Covers a request that arrives before Awake has built the model.
    EnsureModel();
    if (!boardController || !spawnerController) {
        engine::Log::Error("DifficultyController: no board or tray to build a tray for");
        return {};
    }
    const auto& working = spawnerController->LstShapeProb();
    lastOutcome_ = model_->GenerateShapeByDifficulty(boardController->Model().Bits(), working,
                                                     CurrentInputs(), engine::Random::Source());
    return lastOutcome_.results;
}
