/*
 * Turns a locale name, a set of environment variables or a short code into a language index.
 * SystemLanguage::Current answers from g_override when one is set and otherwise reads the
 * environment afresh on each call, ending in LanguageFromLocale. That function falls back to
 * English for what it doesn't recognise, while LanguageFromCode returns none.
 */
#include "game/foundation/model/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "game/foundation/model/LocalizeIds.h"

namespace {

std::optional<int> g_override;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

int LanguageFromLocale(std::string_view locale) {
    // Drop the codeset and modifier ("ru_RU.UTF-8@euro"), then split language, script, region.
    const size_t end = locale.find_first_of(".@");
    const std::string name = Lower(locale.substr(0, end));
    // Both "de-AT" and "de_AT" give "de"; a name without a separator is kept whole, as
    // find_first_of then returns npos.
    const std::string lang = name.substr(0, name.find_first_of("_-"));
    if (lang == "en") return static_cast<int>(LanguageIndex::English);
    if (lang == "ru") return static_cast<int>(LanguageIndex::Russian);
    if (lang == "ja") return static_cast<int>(LanguageIndex::Japanese);
    if (lang == "de") return static_cast<int>(LanguageIndex::German);
    if (lang == "fr") return static_cast<int>(LanguageIndex::French);
    if (lang == "it") return static_cast<int>(LanguageIndex::Italian);
    if (lang == "ko") return static_cast<int>(LanguageIndex::Korean);
    if (lang == "zh") {
        std::string rest = name.substr(lang.size());
        for (char& c : rest) c = c == '-' ? '_' : c;
        // The closing separator lets the last part match too: "zh-TW" leaves "_tw", which becomes
        // "_tw_". Separators on both sides stop a match inside a longer part.
        rest += '_';
        const bool traditional =
            rest.find("_hant_") != std::string::npos || rest.find("_tw_") != std::string::npos ||
            rest.find("_hk_") != std::string::npos || rest.find("_mo_") != std::string::npos;
        const bool simplified = rest.find("_hans_") != std::string::npos;
        // A Hans script outweighs the region, so "zh_Hans_HK" falls through to English.
        if (traditional && !simplified) return static_cast<int>(LanguageIndex::ChineseTraditional);
    }
    return static_cast<int>(LanguageIndex::English);
}

int LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) return LanguageFromLocale(value);
    }
    return static_cast<int>(LanguageIndex::English);
}

int LanguageFromEnvironment() {
    return LanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::optional<int> LanguageFromCode(std::string_view code) {
    std::string c = Lower(code);
    for (char& ch : c) ch = ch == '_' ? '-' : ch;
    for (int i = 0; i < kLanguageCount; ++i) {
        if (c == Lower(LanguageCode(i))) return i;
    }
    return std::nullopt;
}

int SystemLanguage::Current() {
    return g_override ? *g_override : LanguageFromEnvironment();
}

void SystemLanguage::SetOverride(std::optional<int> language) {
    // An index outside 0 to kLanguageCount - 1 clears the override, so the environment decides
    // again.
    if (language && (*language < 0 || *language >= kLanguageCount)) language.reset();
    g_override = language;
}

std::optional<int> SystemLanguage::Override() {
    return g_override;
}
