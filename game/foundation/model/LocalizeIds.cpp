/*
 * Maps localisation ids and language indexes to their text names, and list ids to the number of
 * entries each list must hold. Every name look-up casts its id to an int and indexes a
 * compile-time table through one shared bounds-checked helper, so an index outside the table gives
 * an empty view. A table position is the enum value itself: the rows must stay in enumerator
 * order, or an id answers with another id's key.
 */
#include "game/foundation/model/LocalizeIds.h"

namespace {

// The views point at string literals, so a caller may keep one for the whole run. The empty answer
// has a null data pointer: use its length, and don't pass data() on as a C string.
template <size_t N>
std::string_view At(const std::array<std::string_view, N>& names, int i) {
    return i >= 0 && i < static_cast<int>(N) ? names[i] : std::string_view();
}

// A surplus name fails to compile, but a missing one does not: the last places become empty views,
// so the final ids would answer "". Adding a text therefore means changing the enum, its count and
// this row together.
constexpr std::array<std::string_view, kTextIdCount> kTextNames = {
    "T_Loading",
    "T_Wins",
    "T_ToUnlock",
    "T_Sound",
    "T_Vibrate",
    "T_Level",
    "T_NoThanks",
    "T_GemCollection",
    "T_Before",
    "T_After",
    "T_7Days",
    "T_1Month",
    "T_3Months",
    "T_NoticeNoads",
    "T_Offer",
    "T_UnlockDaily",
    "T_UnlockClassic",
    "T_EndCollection",
    "T_ThankYou",
    "T_Bundle",
    "T_MODE",
    "T_HowToPlayGuide",
    "T_Waiting",
    "T_JOURNEY",
    "T_HereIsYourReward",
    "T_UnlockThisJourney",
    "T_Target",
    "T_CommingSoon",
    "T_NoAdsBonusCoin",
    "T_WatchAds",
    "T_DailyReward",
    "T_AdsRemoved",
    "T_RewardOffer",
};

// Read across, four to a line: S_On is second on the fourth line, 3 * 4 + 1 = 13, its enum value.
// JSON keys are case-sensitive, so the small b of S_btnModeSelect must stay.
constexpr std::array<std::string_view, kSpriteIdCount> kSpriteNames = {
    "S_LockMode",      "S_UnlockMode",  "S_MyScores",      "S_Solved",
    "S_DailyCalendar", "S_Mode",        "S_Daily",         "S_Classic",
    "S_TagAwards",     "S_BtnJourney",  "S_btnModeSelect", "S_ModeSelect",
    "S_PopupSetting",  "S_On",          "S_Off",           "S_Complete",
    "S_Fail",          "S_Notice",      "S_DailyOffer",    "S_NoMoreMove",
    "S_Shop",          "S_ButtonNoads", "S_ButtonOk",      "S_Congratulations",
    "S_BestScore",     "S_CurScore",    "S_BannerNoads",   "S_DailyReward",
};

constexpr std::array<std::string_view, kListTextIdCount> kListTextNames = {
    "LT_TutorialGuide", "LT_ModeName",       "LT_Month",
    "LT_DirHowToPlay",  "LT_TitleHowToPlay", "LT_NameCollection",
    "LT_Weekday",
};

constexpr std::array<std::string_view, kListSpriteIdCount> kListSpriteNames = {"LS_Combo", "LS_Congrats",
                                                                               "LS_BarMode"};

constexpr std::array<std::string_view, kBtnIdCount> kBtnNames = {
    "B_Play",     "B_PlayContinue", "B_PlayNew",      "B_BuyToUnlock", "B_Tutorial",
    "B_Restart",  "B_HowToPlay",    "B_Shop",         "B_Next",        "B_RestartFail",
    "B_WatchAds", "B_Skip",         "B_Restorenoads",
};

// Runs parallel to kNames below: index 6 is "zh-TW" here and the Traditional Chinese name there.
constexpr std::array<std::string_view, kLanguageCount> kCodes = {"en", "ru", "ja",    "de",
                                                                 "fr", "it", "zh-TW", "ko"};
constexpr std::array<std::string_view, kLanguageCount> kNames = {
    "English", "Русский", "日本語", "Deutsch", "Français", "Italiano", "繁體中文", "한국어",
};

}  // namespace

std::string_view IdName(TextId id) {
    return At(kTextNames, static_cast<int>(id));
}
std::string_view IdName(SpriteId id) {
    return At(kSpriteNames, static_cast<int>(id));
}
std::string_view IdName(ListTextId id) {
    return At(kListTextNames, static_cast<int>(id));
}
std::string_view IdName(ListSpriteId id) {
    return At(kListSpriteNames, static_cast<int>(id));
}
std::string_view IdName(BtnId id) {
    return At(kBtnNames, static_cast<int>(id));
}

std::string_view LanguageCode(int language) {
    return At(kCodes, language);
}
std::string_view LanguageName(int language) {
    return At(kNames, language);
}

// The switch has no default, so compilers that check enum switches can warn when a new list id has
// no length. A value cast from outside the enum ends at 0.
int RequiredLength(ListTextId id) {
    switch (id) {
        case ListTextId::LT_TutorialGuide:
            return 6;
        case ListTextId::LT_ModeName:
            return 8;
        case ListTextId::LT_Month:
            return 12;
        case ListTextId::LT_DirHowToPlay:
            return 8;
        case ListTextId::LT_TitleHowToPlay:
            return 8;
        case ListTextId::LT_NameCollection:
            return 3;
        case ListTextId::LT_Weekday:
            return 7;
    }
    return 0;
}

int RequiredLength(ListSpriteId id) {
    switch (id) {
        case ListSpriteId::LS_Combo:
            return 6;
        case ListSpriteId::LS_Congrats:
            return 4;
        case ListSpriteId::LS_BarMode:
            return 8;
    }
    return 0;
}
