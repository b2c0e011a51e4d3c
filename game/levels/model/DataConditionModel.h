// The rules of a game's set-up and its gem plan: which goals a layout gives, whether gems may
// spawn on the board or on tray pieces, how many gems the next gem piece may hold and of which
// colour, and how much of each colour the level still hands out. The DataCondition component
// holds one of these per game and forwards to it.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/base/Random.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/levels/model/LevelRemoteValues.h"

// An inclusive band of a 0..100 roll.
struct GemSpawnPercent {
    int min = 0;
    int max = 0;
    bool Contains(int roll) const { return roll >= min && roll <= max; }
    bool operator==(const GemSpawnPercent&) const = default;
};

// The four bands for 1, 2, 3 and 4 gems on the next gem piece.
struct GemSpawnBands {
    std::array<GemSpawnPercent, 4> bands{{{0, 50}, {51, 70}, {71, 90}, {91, 100}}};

    // The start bands tuned to the mode's percentage: band 1 ends at `percent`, the others
    // follow it (see the worked cases in the tests).
    static GemSpawnBands Adjusted(int percent);
    // Gems for a roll; a roll in no band keeps `previous`. Later bands win a tie.
    int MaxGemsFor(int roll, int previous) const;
};

// What the board holds when the classic game is saved.
struct SaveBoardCapture {
    std::vector<DataOnBoard> cells;  // isFill and gemType per slot, row by row
    int currentScore = 0;            // CUR_SCORE_CLASSIC
    std::vector<SavedShapeSpawned> tray;
    std::optional<DataGemOnShape> gemPiece;  // the first tray piece carrying gems, if any
    // The gems of each tray slot, index = slot: an empty record for a slot without gems and for
    // a slot whose piece was placed (its view may still hold the gems until the move ends).
    std::vector<DataGemOnShape> slotGems;
};

class DataConditionModel {
public:
    static constexpr int kEndlessGemValue = 100000;

    // Draws go to `random`, or to the game's shared source when none is given.
    explicit DataConditionModel(engine::RandomSource* random = nullptr);

    // The layout read for this game (LoadAssetData: LayoutPath::ForLevel, then
    // LayoutLoader::ParseLevel, whose fallback replaces a missing or broken file). A classic game
    // has an empty path, loads nothing and keeps the empty layout.
    void SetBoardData(BoardDataModel layout) { boardData_ = std::move(layout); }

    // Derive the goals and spawn switches for `mode`. `storedSaveBoard` is SAVE_BOARD, read only
    // for ClassicContinue outside the guided first game. Writes GameState::totalGemTarget.
    void SetFinalCondition(PlayMode mode, const LevelRemoteValues& remote,
                           const SaveBoardModel& storedSaveBoard, bool isTutorialGame);
    // The gem plan of a level, once per game after the preview.
    void SetUpGem(PlayMode mode, const LevelRemoteValues& remote);
    void RandomMaxGemWillSpawn();
    void GetGemTypeSpawn(PlayMode mode);
    // Gems for the next gem piece of the tray: min(current condition's value, max gems).
    int GemOnFieldSpawn();
    // The condition at the current index, none when the index is outside the list.
    std::optional<GemCondition> CurrentUseGem() const;
    // The condition the last roll chose (it follows consumption, also after its removal).
    std::optional<GemCondition> CurrentGemCondition() const;
    // Consume from the first condition of `gemType`, or from the current index.
    void UseGem(int count, int gemType);
    void UseGem(int count);
    // A tray piece turned grey. True when the count reached the remote limit: the board's
    // next gem-spawn roll must then wait one more placement (CountShapeToSpawnGem = -1).
    bool CheckBlackShape(const LevelRemoteValues& remote);
    void ResetBlackShapeCount() { blackShapeCount_ = 0; }
    void ResetWillSpawn(const LevelRemoteValues& remote) { willSpawnGem_ = remote.willSpawnGem; }
    void ResetNoLoadFromClient() { isLoadFromClient_ = false; }

    // The classic board in memory: replaced by an empty one (nothing stored yet).
    void ResetSaveBoard();
    // Take the board into SaveBoard; true when it must be stored (classic modes only). The
    // cells' guard layers keep their saved values; the gems are taken per tray slot, and the
    // older single gem record keeps its previous content when no piece carries gems.
    bool SaveDataToPref(PlayMode mode, const SaveBoardCapture& capture);

    const BoardDataModel& BoardData() const { return boardData_; }
    BoardDataModel& BoardData() { return boardData_; }
    const SaveBoardModel& SaveBoard() const { return saveBoard_; }
    bool IsAutoBoard() const { return isAutoBoard_; }
    bool IsAutoSpawnField() const { return isAutoSpawnField_; }
    bool IsGem() const { return isGem_; }
    bool IsScore() const { return isScore_; }
    int ScoreCondition() const { return scoreCondition_; }
    bool IsLoadFromClient() const { return isLoadFromClient_; }
    int WillSpawnGem() const { return willSpawnGem_; }
    void SetWillSpawnGem(int v) { willSpawnGem_ = v; }
    bool OutOfGem() const { return outOfGem_; }
    int MaxGems() const { return maxGems_; }
    int IndexOfGem() const { return indexOfGem_; }
    int GemOnSpawnField() const { return gemOnSpawnField_; }
    const GemSpawnBands& Bands() const { return bands_; }

private:
    void EnterOutOfGem();
    void ClassicSetUp(const LevelRemoteValues& remote);
    void Consume(int count);
    void RemoveConditionAt(size_t index);
    void RemoveUsedUpConditions();
    int FirstConditionOf(int gemType) const;
    int Roll(int lo, int hiExclusive);

    engine::RandomSource* random_;
    BoardDataModel boardData_ = BoardDataModel::Empty();
    SaveBoardModel saveBoard_ = SaveBoardModel::Empty();
    bool isAutoBoard_ = false;
    bool isAutoSpawnField_ = false;
    bool isGem_ = false;
    bool isScore_ = false;
    int scoreCondition_ = -1;
    bool isLoadFromClient_ = false;
    GemSpawnBands bands_;
    int willSpawnGem_ = -1;
    int maxGems_ = 0;
    int indexOfGem_ = 0;
    int gemOnSpawnField_ = 0;
    bool outOfGem_ = false;
    int blackShapeCount_ = 0;
    // The chosen condition by position; once removed from the list it lives on detached.
    int currentIndex_ = -1;
    std::optional<GemCondition> currentDetached_;
};
