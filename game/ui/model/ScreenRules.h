// The plain rules of the home screens: which screen the home scene opens on, when the daily and
// classic modes unlock, how the bottom menu shows its buttons, and the classic experience bar.
#pragma once
#include <string>

#include "game/foundation/model/GameConst.h"

enum class ScreenId {
    HomeScreen = 0,
    ModeScreen = 1,
    LevelMapScreen = 2,
    ClassicScreen = 3,
    DailyScreen = 4,
    ShopScreen = 5,
};

// "HomeScreen", "ModeScreen", ...; "Screen <n>" for an id outside the enumeration.
std::string ScreenIdName(ScreenId id);

// The screen the home scene shows when it opens, after the game that was just played.
// In the level mode, `isBackToHome` (set by the popups' home buttons) picks the home screen (or
// the mode screen when the game starts on the modes), else the player returns to the level map.
ScreenId OpeningScreen(PlayMode mode, bool isStartMode, bool isBackToHome);

// The saved unlock flags after the opening check. A mode unlocks once the player has gone past
// its unlock level (levels of earlier level modes count as passed), and an unlocked mode stays
// unlocked: the flag itself remembers that the unlock fired.
struct ModeUnlocks {
    bool daily = false;
    bool classic = false;
    bool operator==(const ModeUnlocks&) const = default;
};
struct ModeUnlockInput {
    int highestModeUnlock = 0;    // the level mode the player stands in
    int level = 1;                // the highest unlocked level of that mode
    int levelUnlockDaily = 5;     // remote "lv_daily"
    int levelUnlockClassic = 10;  // remote "lv_classic"
    bool unlockDaily = false;     // saved flags before the check
    bool unlockClassic = false;
    int levelsPerMode = 100;
};
ModeUnlocks CheckUnlockGameMode(const ModeUnlockInput& in);

// Bottom menu buttons, by index.
inline constexpr int kMenuJourney = 0;
inline constexpr int kMenuClassic = 1;
inline constexpr int kMenuDaily = 2;
inline constexpr int kMenuButtonCount = 3;

// The menu button that stands for a screen; -1 for the shop and unknown ids.
int MenuButtonForScreen(ScreenId id);

// How a mode's menu button shows its lock.
struct MenuLockState {
    bool interactable = false;
    bool imageShown = false;
    bool lockShown = true;
    bool operator==(const MenuLockState&) const = default;
};
MenuLockState MenuLock(bool unlocked);

// How one menu button looks once a screen is shown: the current screen's button is highlighted
// and cannot be pressed again; every other one can.
struct MenuButtonLook {
    bool highlighted = false;
    bool interactable = true;
    bool operator==(const MenuButtonLook&) const = default;
};
MenuButtonLook MenuButtonLookFor(int buttonIndex, ScreenId current);

// The classic experience bar's fill: exp / (ratio ^ level * baseExp), kept within 0..1. A need
// that is not a positive finite number (a broken remote ratio) shows an empty bar.
float ClassicExpFill(int exp, int level, float expRatio, int baseExp);

// Whether a stored classic board holds a game to continue: any filled cell or waiting piece.
// Empty or unreadable text is no game; `error` receives the reason when the text cannot be read.
PlayMode ClassicModeFromSaveText(const std::string& text, std::string* error = nullptr);

// A count with thousands separators and no decimals ("1,234,567").
std::string FormatN0(long long value);
