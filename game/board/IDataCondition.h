// What the board, the tray and the piece views ask of the level's conditions. The DataCondition
// component implements it and registers itself as the current one while it lives; until one
// exists (or in a scene without it) every caller goes on without level conditions.
#pragma once
#include <optional>

#include "game/foundation/model/LayoutRecords.h"

class IDataCondition {
public:
    virtual ~IDataCondition() = default;

    // The registered conditions of the running game, or nullptr.
    static IDataCondition* Current() { return current_; }
    static void SetCurrent(IDataCondition* conditions) { current_ = conditions; }
    // Clears the registration only when it is still `conditions` (a later one may have replaced it).
    static void ClearCurrent(const IDataCondition* conditions) {
        if (current_ == conditions) current_ = nullptr;
    }

    // Layer switches of the level data for gems on tray pieces.
    virtual bool Is2Layer() const = 0;
    virtual bool Is3Layer() const = 0;
    // How many gems the next gem piece carries.
    virtual int GemOnFieldSpawn() = 0;
    // The gem goal the tray hands out now; none when the index is outside the list.
    virtual std::optional<GemCondition> CurrentUseGem() const = 0;
    virtual void UseGem(int count, int gemType) = 0;
    // A tray piece turned grey.
    virtual void CheckBlackShape() = 0;

    // Tray and placement steps.
    virtual void ResetBlackShapeCount() = 0;
    virtual bool OutOfGem() const = 0;
    virtual bool IsAutoSpawnField() const = 0;
    virtual int WillSpawnGem() const = 0;
    virtual void SetWillSpawnGem(int value) = 0;
    virtual void SetLayerSwitches(bool is2Layer, bool is3Layer) = 0;
    virtual bool IsLoadFromClient() const = 0;
    virtual void ResetNoLoadFromClient() = 0;
    virtual void ResetWillSpawn() = 0;
    virtual void RandomMaxGemWillSpawn() = 0;
    virtual void GetGemTypeSpawn() = 0;
    virtual void SaveDataToPref() = 0;
    virtual void ResetSaveBoard() = 0;

    // Whether these conditions hold a level: its layout, the saved classic board and the goals
    // below. Conditions that only answer the tray's questions (stand-ins in tools) hold none, and
    // the board then takes its goals from LevelGoals::Current().
    virtual bool HoldsLevel() const { return false; }
    // The level's layout and the saved classic board, as loaded.
    virtual const BoardDataModel& BoardData() const { return EmptyLayout(); }
    virtual BoardDataModel& BoardData() { return EmptyLayout(); }
    virtual const SaveBoardModel& SaveBoard() const {
        static const SaveBoardModel empty;
        return empty;
    }
    // The level's goals: a gem goal, a score goal and its target.
    virtual bool IsGem() const { return false; }
    virtual bool IsScore() const { return false; }
    virtual int ScoreCondition() const { return -1; }

private:
    static BoardDataModel& EmptyLayout() {
        static BoardDataModel empty;
        empty = BoardDataModel{};
        return empty;
    }
    static inline IDataCondition* current_ = nullptr;
};
