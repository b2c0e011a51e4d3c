/*
 * Works out what the home scene shows from saved values passed in: the opening screen, the
 * unlocked modes, the menu buttons' looks, the experience bar and the formatted counts. The
 * functions keep no state, so the caller stores the results, such as raised unlock flags. The menu
 * highlight depends on the mapping from screen to button, so a new screen needs a case there as
 * well as a name.
 */
#include "game/ui/model/ScreenRules.h"

#include <cmath>
#include <exception>

#include "engine/base/Json.h"
#include "game/foundation/model/LayoutRecords.h"

std::string ScreenIdName(ScreenId id) {
    switch (id) {
        case ScreenId::HomeScreen:
            return "HomeScreen";
        case ScreenId::ModeScreen:
            return "ModeScreen";
        case ScreenId::LevelMapScreen:
            return "LevelMapScreen";
        case ScreenId::ClassicScreen:
            return "ClassicScreen";
        case ScreenId::DailyScreen:
            return "DailyScreen";
        case ScreenId::ShopScreen:
            return "ShopScreen";
    }
    return "Screen " + std::to_string(static_cast<int>(id));
}

ScreenId OpeningScreen(PlayMode mode, bool isStartMode, bool isBackToHome) {
    switch (mode) {
        case PlayMode::Journey:
            return ScreenId::ModeScreen;
        case PlayMode::DailyMode:
            return ScreenId::DailyScreen;
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            return ScreenId::ClassicScreen;
        case PlayMode::LevelMode:
            break;
    }
    // `isStartMode` matters only when the player asked for home; otherwise the level map wins.
    if (!isBackToHome) return ScreenId::LevelMapScreen;
    return isStartMode ? ScreenId::ModeScreen : ScreenId::HomeScreen;
}

namespace {

// The player's place counted over every level mode: the levels of the modes already finished,
// then the highest unlocked level of the current one.
long long OverallLevel(const ModeUnlockInput& in) {
    const long long perMode = in.levelsPerMode > 0 ? in.levelsPerMode : 0;
    const long long passedModes = in.highestModeUnlock > 0 ? in.highestModeUnlock : 0;
    // With 100 levels per mode, level 3 of mode 1 counts as 103. The factors are long long before
    // the multiplication, so large values do not overflow an int.
    return passedModes * perMode + in.level;
}

}  // namespace

ModeUnlocks CheckUnlockGameMode(const ModeUnlockInput& in) {
    const long long overall = OverallLevel(in);
    ModeUnlocks out{in.unlockDaily, in.unlockClassic};
    // Unlock level 5 needs an overall place of 6, which means level 5 is behind the player. The
    // cast comes before the + 1 to keep the sum from overflowing. Flags are only raised here, so a
    // higher threshold later locks nothing again.
    if (!out.daily && overall >= static_cast<long long>(in.levelUnlockDaily) + 1) out.daily = true;
    if (!out.classic && overall >= static_cast<long long>(in.levelUnlockClassic) + 1) out.classic = true;
    return out;
}

int MenuButtonForScreen(ScreenId id) {
    switch (id) {
        case ScreenId::HomeScreen:
        case ScreenId::ModeScreen:
        case ScreenId::LevelMapScreen:
            return kMenuJourney;
        case ScreenId::ClassicScreen:
            return kMenuClassic;
        case ScreenId::DailyScreen:
            return kMenuDaily;
        case ScreenId::ShopScreen:
            break;
    }
    return -1;
}

MenuLockState MenuLock(bool unlocked) {
    return MenuLockState{unlocked, unlocked, !unlocked};
}

MenuButtonLook MenuButtonLookFor(int buttonIndex, ScreenId current) {
    // The shop maps to -1, which matches no menu index, so all the buttons stay pressable there.
    const bool mine = buttonIndex == MenuButtonForScreen(current);
    return MenuButtonLook{mine, !mine};
}

float ClassicExpFill(int exp, int level, float expRatio, int baseExp) {
    // The need grows by the ratio with each level: ratio 2, level 3 and base 100 need 800, so 200
    // experience fills 0.25 of the bar.
    const double need = std::pow(static_cast<double>(expRatio), level) * baseExp;
    if (!std::isfinite(need) || need <= 0.0) return 0.f;
    const double fill = static_cast<double>(exp) / need;
    if (!(fill > 0.0)) return 0.f;
    return fill >= 1.0 ? 1.f : static_cast<float>(fill);
}

PlayMode ClassicModeFromSaveText(const std::string& text, std::string* error) {
    if (text.empty()) return PlayMode::ClassicNew;
    try {
        // Parsing and conversion both run inside the try, so text that fails in either one ends as
        // a new game instead of an exception. `error` is written only on such a failure and
        // otherwise keeps what it held.
        const SaveBoardModel saved = SaveBoardModelFromJson(engine::Json::parse(text));
        for (const DataOnBoard& cell : saved.boardData)
            if (cell.isFill) return PlayMode::ClassicContinue;
        // A board with no filled cell still counts as a game if a piece is waiting; -1 marks an
        // empty slot.
        for (const SavedShapeSpawned& piece : saved.lstShapeSpawned)
            if (piece.shapeStaticId != -1) return PlayMode::ClassicContinue;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return PlayMode::ClassicNew;
}

std::string FormatN0(long long value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest long long valid, whose positive value does
    // not fit the signed type.
    unsigned long long v =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(v);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // 6 left and one with 3 left. The test on i keeps 123 from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return negative ? "-" + out : out;
}
