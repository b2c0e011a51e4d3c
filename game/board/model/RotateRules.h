// The rotate button's choices: what a tap on it does, and what a recheck after a new tray or a
// shuffle does to an armed mode.
#pragma once

struct RotateButtonState {
    bool locked = false;    // a rotation animation runs
    bool gameOver = false;  // the board's game has ended
    bool tutorial = false;  // the guided first game
    int tutorialStep = 0;   // its step counter
    bool armed = false;
    int stock = 0;  // rotate stock
    int coins = 0;
    int price = 100;
};

enum class RotateClick {
    Nothing,      // no sound, nothing
    ClickOnly,    // the click sound and nothing more
    Disarm,       // turn every piece back
    Arm,          // with stock or enough coins: nothing is spent yet
    TutorialArm,  // the guided game's rotate step
    OfferAd,      // no stock, too few coins: the reward popup with its rewarded ad
};
RotateClick DecideRotateClick(const RotateButtonState& state);

enum class RotateRecheck {
    Nothing,    // the mode is not armed
    Disarm,     // too few coins left to pay a turn
    ShowIcons,  // still armed: show the icons of the pieces that can turn
};
// After a new tray or a shuffle the armed mode stays only while the coins would pay a turn; the
// rotate stock is not looked at here, so a player with stock but few coins arms it again.
RotateRecheck DecideRotateRecheck(bool armed, int coins, int price);
