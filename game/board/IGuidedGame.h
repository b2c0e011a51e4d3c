// What the board, the tray and the rotate booster ask of the guided first game, which sits in a
// higher folder. The guided game registers itself while its scene lives; without one every
// question reads as "no guided game" and the board plays on.
#pragma once

class IGuidedGame {
public:
    virtual ~IGuidedGame() = default;

    static IGuidedGame* Current() { return current_; }
    static void SetCurrent(IGuidedGame* game) { current_ = game; }
    // Clears the registration only when it is still `game`.
    static void ClearCurrent(const IGuidedGame* game) {
        if (current_ == game) current_ = nullptr;
    }

    // The step being played (0 before the first one).
    virtual int GuidedStep() const = 0;
    // The board's clear step has run; `clearedLine` when the move completed a row or column.
    virtual void AfterPlacement(bool clearedLine) = 0;
    // A tray piece has turned a quarter under the armed booster.
    virtual void OnPieceRotated() = 0;
    // The rotate button armed the booster: the hand goes, and 1 s later the next step.
    virtual void HideHand() = 0;
    virtual void RotateNext() = 0;

private:
    static inline IGuidedGame* current_ = nullptr;
};
