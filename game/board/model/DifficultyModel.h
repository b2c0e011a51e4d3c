// Chooses the three pieces of every new tray: maps the board onto the
// analysis board, picks the difficulty level, draws a weighted rule, runs it
// and tops the tray up to three. The difficulty component only gathers the
// inputs and hands the result to the tray.
#pragma once
#include <span>
#include <vector>

#include "engine/base/Random.h"
#include "game/board/model/AnalysisBoard.h"
#include "game/board/model/BoardBits.h"
#include "game/board/model/DifficultyChoice.h"
#include "game/board/model/DifficultySettings.h"
#include "game/board/model/GenerationRules.h"

// What made a tray.
enum class TraySource {
    EmptyBoard,    // the empty-board list
    WeightedRule,  // the rule in TrayOutcome::rule
    PreviousTray,  // no weight took the draw: the last tray's pieces again
};

struct TrayOutcome {
    std::vector<ShapeResult> results;  // three entries whenever any shape exists
    TraySource source = TraySource::WeightedRule;
    WeightName rule = WeightName::Rule5_AllShapeClearableNonOverlapping;  // for WeightedRule
    DifficultyPick difficulty;                                            // unused for EmptyBoard
    int clearableTopUp = 0;        // pieces appended by rule 1 after a short rule
    int fallbackTopUp = 0;         // pieces appended by the placeable fallback
    bool unplaceableFill = false;  // nothing fitted: filled with rotation 0 of the list's first shapes
};

class DifficultyModel {
public:
    // `emptyBoardShapes` are offered on an entirely empty board.
    DifficultyModel(DifficultySettings classic, DifficultySettings adventure,
                    std::vector<const ScriptableShapeData*> emptyBoardShapes, int boardSize);

    // `workingList` is the tray's working list (its assets must outlive the
    // call); the outcome's results point into its assets.
    TrayOutcome GenerateShapeByDifficulty(const BoardBits& board, std::span<const ShapeProb> workingList,
                                          const DifficultyInputs& inputs, engine::RandomSource& random);

    // Runs one named rule (logged as the weighted draw logs it) on the
    // current analysis board; no top-up. For tools and tests.
    std::vector<ShapeResult> RunRule(WeightName rule, GenerationRules& rules) const;

    const DifficultySettings& Classic() const { return classic_; }
    const DifficultySettings& Adventure() const { return adventure_; }
    const AnalysisBoard& Board() const { return board_; }
    // The last tray; kept between calls (offered again when no weight takes the draw).
    const std::vector<ShapeResult>& LstResult() const { return lstResult_; }

private:
    const DifficultySettings::Difficulty* Level(DifficultyPick pick) const;

    DifficultySettings classic_;
    DifficultySettings adventure_;
    std::vector<const ScriptableShapeData*> emptyBoardShapes_;
    AnalysisBoard board_;
    AnalysisPieceCache pieces_;
    std::vector<ShapeResult> lstResult_;
};
