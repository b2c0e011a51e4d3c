// The ids of everything the game shows in the player's language: texts, text lists, pictures,
// picture lists and button picture pairs, and the eight languages in list order.
#pragma once
#include <array>
#include <optional>
#include <string_view>

// Languages by index; every per-language list is in this order.
enum class LanguageIndex {
    English = 0,
    Russian,
    Japanese,
    German,
    French,
    Italian,
    ChineseTraditional,
    Korean
};
inline constexpr int kLanguageCount = 8;

enum class TextId {
    T_Loading = 0,
    T_Wins,
    T_ToUnlock,
    T_Sound,
    T_Vibrate,
    T_Level,
    T_NoThanks,
    T_GemCollection,
    T_Before,
    T_After,
    T_7Days,
    T_1Month,
    T_3Months,
    T_NoticeNoads,
    T_Offer,
    T_UnlockDaily,
    T_UnlockClassic,
    T_EndCollection,
    T_ThankYou,
    T_Bundle,
    T_MODE,
    T_HowToPlayGuide,
    T_Waiting,
    T_JOURNEY,
    T_HereIsYourReward,
    T_UnlockThisJourney,
    T_Target,
    T_CommingSoon,
    T_NoAdsBonusCoin,
    T_WatchAds,
    T_DailyReward,
    T_AdsRemoved,
    T_RewardOffer,
};
inline constexpr int kTextIdCount = 33;

enum class SpriteId {
    S_LockMode = 0,
    S_UnlockMode,
    S_MyScores,
    S_Solved,
    S_DailyCalendar,
    S_Mode,
    S_Daily,
    S_Classic,
    S_TagAwards,
    S_BtnJourney,
    S_btnModeSelect,
    S_ModeSelect,
    S_PopupSetting,
    S_On,
    S_Off,
    S_Complete,
    S_Fail,
    S_Notice,
    S_DailyOffer,
    S_NoMoreMove,
    S_Shop,
    S_ButtonNoads,
    S_ButtonOk,
    S_Congratulations,
    S_BestScore,
    S_CurScore,
    S_BannerNoads,
    S_DailyReward,
};
inline constexpr int kSpriteIdCount = 28;

enum class ListTextId {
    LT_TutorialGuide = 0,
    LT_ModeName,
    LT_Month,
    LT_DirHowToPlay,
    LT_TitleHowToPlay,
    LT_NameCollection,
    LT_Weekday
};
inline constexpr int kListTextIdCount = 7;

enum class ListSpriteId { LS_Combo = 0, LS_Congrats, LS_BarMode };
inline constexpr int kListSpriteIdCount = 3;

enum class BtnId {
    B_Play = 0,
    B_PlayContinue,
    B_PlayNew,
    B_BuyToUnlock,
    B_Tutorial,
    B_Restart,
    B_HowToPlay,
    B_Shop,
    B_Next,
    B_RestartFail,
    B_WatchAds,
    B_Skip,
    B_Restorenoads,
};
inline constexpr int kBtnIdCount = 13;

// The names used as keys in the language files ("T_Loading", "S_On", ...); "" out of range.
std::string_view IdName(TextId id);
std::string_view IdName(SpriteId id);
std::string_view IdName(ListTextId id);
std::string_view IdName(ListSpriteId id);
std::string_view IdName(BtnId id);

// The file name stem and the --lang code of a language ("en", "ru", "ja", "de", "fr", "it",
// "zh-TW", "ko"); "" out of range.
std::string_view LanguageCode(int language);
// The language's own name ("English", "Русский", ...), as a language menu would show it.
std::string_view LanguageName(int language);

// How many entries each list must hold: the guided game's six guide texts, the eight level
// modes, twelve months, one how-to-play page per mission kind, three journey collections; one
// combo banner per line count a placement can reach (2 to 7: the largest pieces span seven
// rows and columns together), four congratulation captions, one bar per level mode.
int RequiredLength(ListTextId id);
int RequiredLength(ListSpriteId id);
