// Which of the eight languages the device asks for: from the locale environment, or from a
// language code given on the command line.
#pragma once
#include <optional>
#include <string_view>

// The language index for one locale name such as "ru_RU.UTF-8", "zh_TW", "zh_Hant_HK" or "de".
// Traditional Chinese only for zh_TW, zh_HK, zh_MO or a name with the "Hant" script; plain and
// simplified Chinese, "C", "POSIX", empty names and unlisted languages give English (0).
int LanguageFromLocale(std::string_view locale);

// The language the environment asks for: the first set and non-empty of LC_ALL, LC_MESSAGES and
// LANG (a missing value counts as unset), mapped by LanguageFromLocale.
int LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
int LanguageFromEnvironment();

// The language of a --lang code: en, ru, ja, de, fr, it, zh-TW, ko (case and '_' for '-'
// accepted); none for any other code.
std::optional<int> LanguageFromCode(std::string_view code);

// The system language the translate controller reads: the chosen override when one is set (the
// game's --lang), else the environment's.
class SystemLanguage {
public:
    static int Current();
    static void SetOverride(std::optional<int> language);
    static std::optional<int> Override();
};
