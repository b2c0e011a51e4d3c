/*
 * Checks how locale settings and language codes become a language index, and how the translation
 * files become lookup tables. The table tests build LocalizeTables either from a folder or from
 * parsed JSON, then compare entries, collected errors and log lines. The damage tests start from
 * the shipped files, spoil chosen entries or whole files, and expect English in place of what was
 * lost. In the lists of files and of languages the position is the language index, with English at
 * 0.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "game/foundation/model/LocalizeData.h"
#include "game/foundation/model/SystemLanguage.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::LogCapture;
using engine::LogLevel;

// TESSERA_ASSETS_DIR has to be defined by the build as the path of the assets folder.
const fs::path kShippedFolder = fs::path(TESSERA_ASSETS_DIR) / "Data" / "Localisation";

// Parses the file without going through LocalizeTables, so a test can compare the raw content with
// the tables or damage it before they are built.
Json ReadShipped(int language) {
    std::ifstream in(kShippedFolder / (std::string(LanguageCode(language)) + ".json"));
    return Json::parse(in);
}

// Keeps the files in language index order, which is what lets tests damage one language by its
// index, such as files[1] for Russian.
std::vector<Json> ShippedFiles() {
    std::vector<Json> files;
    for (int i = 0; i < kLanguageCount; ++i) files.push_back(ReadShipped(i));
    return files;
}

// Must stay in the same order as ShippedFiles(), since these names are what the log lines use to
// say which file is at fault.
std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kLanguageCount; ++i) names.push_back(std::string(LanguageCode(i)) + ".json");
    return names;
}

// Counts errors of any wording and leaves warnings out. Tests pair it with a check for one exact
// line to show that nothing else went wrong.
int ErrorCount(const LogCapture& log) {
    int n = 0;
    // The comparison is evaluated first and adds 1 or 0.
    for (const auto& e : log.Entries()) n += e.level == LogLevel::Error;
    return n;
}

}  // namespace

// The values are passed as arguments, so the test neither depends on the machine's locale nor
// changes it.
TEST(SystemLanguage, LocaleEnvironmentPicksTheLanguage) {
    struct Case {
        // Null stands for a variable that is not set, here and in the two fields below.
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int expected;
    };
    // A set variable ends the search even if it names no translated language: with LC_ALL "C" and
    // LC_MESSAGES French the answer is English, 0, not French. An empty LC_ALL is passed over, so
    // the same French value then gives 4.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", 1},
        {nullptr, nullptr, "ja_JP.UTF-8", 2},
        {nullptr, nullptr, "de_AT", 3},
        {nullptr, nullptr, "fr_CA.UTF-8", 4},
        {nullptr, nullptr, "it_IT@euro", 5},
        {nullptr, nullptr, "ko_KR.UTF-8", 7},
        {nullptr, nullptr, "en_GB.UTF-8", 0},
        // Traditional Chinese only by region or script; plain and simplified Chinese read English.
        {nullptr, nullptr, "zh_TW.UTF-8", 6},
        {nullptr, nullptr, "zh_HK", 6},
        {nullptr, nullptr, "zh_MO.UTF-8", 6},
        {nullptr, nullptr, "zh_Hant_SG", 6},
        {nullptr, nullptr, "zh-Hant", 6},
        {nullptr, nullptr, "zh_CN.UTF-8", 0},
        {nullptr, nullptr, "zh", 0},
        {nullptr, nullptr, "zh_Hans_HK", 0},
        // Languages without their own table read English.
        {nullptr, nullptr, "es_ES.UTF-8", 0},
        {nullptr, nullptr, "pt_BR.UTF-8", 0},
        {nullptr, nullptr, "C", 0},
        {nullptr, nullptr, "POSIX", 0},
        {nullptr, nullptr, "C.UTF-8", 0},
        {nullptr, nullptr, "", 0},
        {nullptr, nullptr, nullptr, 0},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG; empty values count as unset.
        {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", 3},
        {"", "fr_FR.UTF-8", "ja_JP.UTF-8", 4},
        {nullptr, "", "ja_JP.UTF-8", 2},
        {"C", "fr_FR.UTF-8", "ja_JP.UTF-8", 0},
    };
    for (const Case& c : cases) {
        // Null values are printed as "-", because streaming a null character pointer is undefined.
        EXPECT_EQ(LanguageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

TEST(SystemLanguage, LangCodesPickTheLanguage) {
    // Unlike the locale lookup, an unknown code answers no value instead of English. Codes have to
    // match as a whole, so "english" is unknown, but letter case and the choice of "-" or "_" make
    // no difference: "ZH_tw" still gives 6.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"en", 0},
        {"ru", 1},
        {"ja", 2},
        {"de", 3},
        {"fr", 4},
        {"it", 5},
        {"zh-TW", 6},
        {"ko", 7},
        {"ZH_tw", 6},
        {"DE", 3},
        {"zh", std::nullopt},
        {"es", std::nullopt},
        {"", std::nullopt},
        {"english", std::nullopt},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(LanguageFromCode(code), expected) << code;
}

TEST(SystemLanguage, OverrideWinsOverTheEnvironmentAndRejectsUnknownIndices) {
    SystemLanguage::SetOverride(7);
    EXPECT_EQ(SystemLanguage::Current(), 7);
    // Valid indices run from 0 to 7. Setting 8 does not keep the earlier 7; it leaves no override
    // at all.
    SystemLanguage::SetOverride(8);
    EXPECT_EQ(SystemLanguage::Override(), std::nullopt);
    SystemLanguage::SetOverride(std::nullopt);
}

TEST(LocalizeTables, EveryShippedLanguageIsCompleteAndTranslated) {
    LogCapture log;
    const LocalizeTables tables = LocalizeTables::FromFolder(kShippedFolder);
    // The first error is put in the failure message, and only read if there is one, since front()
    // on an empty list is undefined.
    EXPECT_TRUE(tables.ok()) << (tables.errors().empty() ? "" : tables.errors().front());
    EXPECT_EQ(ErrorCount(log), 0);
    // ASSERT, because the loop below asks for each language by index.
    ASSERT_EQ(tables.Languages().size(), static_cast<size_t>(kLanguageCount));
    const LocalizeSet& english = tables.Language(0);
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        // Adds the language code to the message of any check that fails in this pass of the loop.
        SCOPED_TRACE(LanguageCode(lang));
        const LocalizeSet& set = tables.Language(lang);
        // Guards against a file saved under another language's name: what it calls itself must
        // match its index.
        EXPECT_EQ(ReadShipped(lang).value("language", ""), LanguageName(lang));
        int sameAsEnglish = 0;
        for (int i = 0; i < kTextIdCount; ++i) {
            const std::string* text = FindText(set.texts, static_cast<TextId>(i));
            ASSERT_NE(text, nullptr) << IdName(static_cast<TextId>(i));
            EXPECT_FALSE(text->empty());
            // English is left out, as it would match itself every time. Its entries can be read
            // without a null check because the pass for language 0 comes first and ends the test
            // if one is missing.
            sameAsEnglish += lang != 0 && *text == *FindText(english.texts, static_cast<TextId>(i));
        }
        // A few words ("Level", "Vibration") are the same in some languages, but not the table.
        EXPECT_LE(sameAsEnglish, 4);
        for (int i = 0; i < kListTextIdCount; ++i) {
            const auto id = static_cast<ListTextId>(i);
            const auto* list = FindListText(set.textLists, id);
            ASSERT_NE(list, nullptr) << IdName(id);
            EXPECT_EQ(static_cast<int>(list->size()), RequiredLength(id)) << IdName(id);
            for (const std::string& s : *list) EXPECT_FALSE(s.empty()) << IdName(id);
        }
        // Starts empty for each language. That is enough to catch duplicates, since the prefix
        // checked below keeps the names of different languages apart.
        std::set<std::string> atlasNames;
        auto checkPicture = [&](const LocalizedPicture& p, std::string_view id) {
            EXPECT_FALSE(p.sprite.empty()) << id;
            EXPECT_FALSE(p.words.empty()) << id;
            // Searching backwards from position 0 can only match at the very start, so this is a
            // "starts with" test.
            EXPECT_EQ(p.atlasName.rfind("loc/" + std::string(LanguageCode(lang)) + "/", 0), 0u)
                << p.atlasName;
            // The insert reports false when the name is already there. Two pictures under one
            // atlas name could not both be looked up.
            EXPECT_TRUE(atlasNames.insert(p.atlasName).second) << "two pictures named " << p.atlasName;
        };
        for (int i = 0; i < kSpriteIdCount; ++i) {
            const auto* p = FindSprite(set.sprites, static_cast<SpriteId>(i));
            ASSERT_NE(p, nullptr) << IdName(static_cast<SpriteId>(i));
            checkPicture(*p, IdName(static_cast<SpriteId>(i)));
        }
        for (int i = 0; i < kBtnIdCount; ++i) {
            // A button needs two pictures with names of their own, so both go through the same
            // check, and the flags tell which is which.
            const DataButton* b = FindButton(set.buttons, static_cast<BtnId>(i));
            ASSERT_NE(b, nullptr) << IdName(static_cast<BtnId>(i));
            checkPicture(b->sprNormal, IdName(b->id));
            checkPicture(b->sprPressed, IdName(b->id));
            EXPECT_FALSE(b->sprNormal.pressed);
            EXPECT_TRUE(b->sprPressed.pressed);
        }
        for (int i = 0; i < kListSpriteIdCount; ++i) {
            const auto id = static_cast<ListSpriteId>(i);
            const auto* list = FindListSprite(set.spriteLists, id);
            ASSERT_NE(list, nullptr) << IdName(id);
            EXPECT_EQ(static_cast<int>(list->size()), RequiredLength(id)) << IdName(id);
            for (const auto& p : *list) checkPicture(p, IdName(id));
        }
    }
    // Every worded picture of every language, once each, for the atlas.
    EXPECT_EQ(tables.WordedPictures().size(),
              static_cast<size_t>(kLanguageCount * (kSpriteIdCount + 2 * kBtnIdCount + 6 + 4 + 8)));
}

TEST(LocalizeTables, BarPicturesCarryTheModeNames) {
    const LocalizeTables tables = LocalizeTables::FromJson(ShippedFiles(), FileNames());
    const LocalizeSet& german = tables.Language(3);
    // The index counts from zero in both lists here: entry 2 is the third mode bar and, below,
    // March, whose umlaut also shows that the text is kept as UTF-8.
    const auto& bars = *FindListSprite(german.spriteLists, ListSpriteId::LS_BarMode);
    EXPECT_EQ(bars[2].words, "FORTGESCHRITTEN");
    EXPECT_EQ(FindListText(german.textLists, ListTextId::LT_Month)->at(2), "März");
}

TEST(LocalizeTables, BrokenEntriesFallBackToEnglishWithOneLineEach) {
    struct Case {
        const char* name;
        // Changes the parsed Russian file in memory; the shipped file on disk stays as it is.
        std::function<void(Json&)> damage;
        const char* logLine;
    };
    // Each case makes a single fault and so expects a single line. In "short list", erasing index
    // 11 leaves 11 of the 12 months, and the whole list is then taken from English, not just the
    // missing month.
    const Case cases[] = {
        {"missing text", [](Json& f) { f["texts"].erase("T_Sound"); },
         "Localisation: ru.json: texts.T_Sound is missing; the English entry is used"},
        {"empty text", [](Json& f) { f["texts"]["T_Sound"] = ""; },
         "Localisation: ru.json: texts.T_Sound is empty; the English entry is used"},
        {"number for a text", [](Json& f) { f["texts"]["T_Sound"] = 3; },
         "Localisation: ru.json: texts.T_Sound is not a string; the English entry is used"},
        {"short list", [](Json& f) { f["textLists"]["LT_Month"].erase(11); },
         "Localisation: ru.json: textLists.LT_Month holds 11 entries (12 expected); the English entry is "
         "used"},
        {"picture without sprite", [](Json& f) { f["sprites"]["S_On"].erase("sprite"); },
         "Localisation: ru.json: sprites.S_On has no \"sprite\" name; the English entry is used"},
        {"button words of the wrong type", [](Json& f) { f["buttons"]["B_Play"]["words"] = true; },
         "Localisation: ru.json: buttons.B_Play has \"words\" that are not a string; the English entry is "
         "used"},
        {"picture list entry broken", [](Json& f) { f["spriteLists"]["LS_Combo"][5] = "COMBO"; },
         "Localisation: ru.json: spriteLists.LS_Combo entry 5 is not an object; the English entry is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case so that the damage of one does not carry over to the next.
        std::vector<Json> files = ShippedFiles();
        // Index 1 is Russian, which is why the expected lines name ru.json.
        c.damage(files[1]);
        LogCapture log;
        const LocalizeTables tables = LocalizeTables::FromJson(files, FileNames());
        EXPECT_EQ(log.Count(c.logLine, LogLevel::Error), 1);
        // Together with the line above, this shows that the expected line is the only error
        // logged.
        EXPECT_EQ(ErrorCount(log), 1);
        ASSERT_EQ(tables.errors().size(), 1u);
        const LocalizeSet& ru = tables.Language(1);
        const LocalizeSet& en = tables.Language(0);
        // The damaged entry reads English; the rest stays Russian.
        EXPECT_EQ(*FindText(ru.texts, TextId::T_Loading), "Загрузка...");
        // The checks below are chosen by words in the case's name: "text" picks the first three
        // cases and "button" one. Renaming a case can silently switch its check off.
        if (std::string(c.name).find("text") != std::string::npos) {
            EXPECT_EQ(*FindText(ru.texts, TextId::T_Sound), "Sound");
        }
        if (std::string(c.name) == "short list") {
            EXPECT_EQ(*FindListText(ru.textLists, ListTextId::LT_Month),
                      *FindListText(en.textLists, ListTextId::LT_Month));
        }
        if (std::string(c.name) == "picture without sprite") {
            EXPECT_EQ(*FindSprite(ru.sprites, SpriteId::S_On), *FindSprite(en.sprites, SpriteId::S_On));
        }
        if (std::string(c.name).find("button") != std::string::npos) {
            // The fallback covers the whole entry but no more: B_Play reads English while B_Next,
            // from the same damaged file, stays Russian.
            EXPECT_EQ(FindButton(ru.buttons, BtnId::B_Play)->sprNormal.words, "PLAY");
            EXPECT_EQ(FindButton(ru.buttons, BtnId::B_Next)->sprNormal.words, "ДАЛЕЕ");
        }
    }
}

TEST(LocalizeTables, BrokenOrMissingFileReadsEnglishThroughout) {
    // The process id keeps test runs that share the temporary folder from writing over each other.
    const fs::path folder = fs::path(testing::TempDir()) / ("l10n_broken_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, so copy_file below
    // does not meet an existing file.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Three languages are spoiled in different ways: 3 is cut off and cannot be parsed, 4 is valid
    // JSON but a list, and 7 is never written. The others are copied unchanged.
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string name = std::string(LanguageCode(i)) + ".json";
        if (i == 3) {
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement, before the tables read it.
            std::ofstream(folder / name) << "{ \"texts\": { \"T_Loading\": ";  // cut short
        } else if (i == 4) {
            std::ofstream(folder / name) << "[1, 2, 3]";
        } else if (i != 7) {
            fs::copy_file(kShippedFolder / name, folder / name);
        }
    }
    LogCapture log;
    const LocalizeTables tables = LocalizeTables::FromFolder(folder);
    EXPECT_EQ(log.Count("Localisation: de.json is not valid JSON; English is used for every entry",
                        LogLevel::Error),
              1);
    EXPECT_EQ(log.Count("Localisation: fr.json is not a JSON object; English is used for every entry",
                        LogLevel::Error),
              1);
    EXPECT_EQ(log.Count("Localisation: ko.json cannot be read in", LogLevel::Error), 1);
    EXPECT_EQ(ErrorCount(log), 3);
    for (int lang : {3, 4, 7}) {
        EXPECT_EQ(*FindText(tables.Language(lang).texts, TextId::T_Loading), "Loading...") << lang;
        // A set filled from English still carries its own index, so the language chosen by the
        // player does not change with it.
        EXPECT_EQ(tables.Language(lang).language, lang);
    }
    EXPECT_EQ(*FindText(tables.Language(2).texts, TextId::T_Loading), "読み込み中...");
    // The checks above are all EXPECT, so a failed one does not skip this cleanup.
    fs::remove_all(folder);
}

TEST(LocalizeTables, UnknownIdsAreIgnoredWithAWarning) {
    std::vector<Json> files = ShippedFiles();
    // An id that the code does not know costs no entry, so it gives a warning and the error count
    // below stays at zero.
    files[5]["texts"]["T_Typo"] = "Ciao";
    LogCapture log;
    const LocalizeTables tables = LocalizeTables::FromJson(files, FileNames());
    EXPECT_EQ(log.Count("Localisation: it.json: texts.T_Typo is no known id; ignored", LogLevel::Warning), 1);
    EXPECT_EQ(ErrorCount(log), 0);
}

TEST(LocalizeTables, BrokenEnglishLeavesTheEntryOutSoLookUpsAnswerEmpty) {
    std::vector<Json> files = ShippedFiles();
    // Both the English and the Japanese entry are removed, so Japanese has nothing to fall back to
    // and each file gets its own line saying the entry is left out.
    files[0]["texts"].erase("T_Offer");
    files[2]["texts"].erase("T_Offer");
    LogCapture log;
    const LocalizeTables tables = LocalizeTables::FromJson(files, FileNames());
    EXPECT_EQ(log.Count("Localisation: en.json: texts.T_Offer is missing; it is left out", LogLevel::Error),
              1);
    EXPECT_EQ(log.Count("Localisation: ja.json: texts.T_Offer is missing; it is left out", LogLevel::Error),
              1);
    EXPECT_EQ(FindText(tables.Language(0).texts, TextId::T_Offer), nullptr);
    EXPECT_EQ(FindText(tables.Language(2).texts, TextId::T_Offer), nullptr);
    // Russian still has its own entry, so the gap in English does not affect it.
    EXPECT_EQ(*FindText(tables.Language(1).texts, TextId::T_Offer), "Специальное предложение");
}

TEST(LocalizeAssets, LookUpsTakeTheFirstMatchingEntry) {
    // The same id is entered twice on purpose: the lookup goes by position, so the later duplicate
    // is never seen.
    DataLocalizeText texts{{{TextId::T_Level, "first"}, {TextId::T_Level, "second"}}};
    EXPECT_EQ(*FindText(texts, TextId::T_Level), "first");
    EXPECT_EQ(FindText(texts, TextId::T_Wins), nullptr);
    // A table with no entries answers null, just like one that lacks the id.
    EXPECT_EQ(FindText(DataLocalizeText{}, TextId::T_Level), nullptr);
    EXPECT_EQ(FindListText(DataLocalizeListText{}, ListTextId::LT_Month), nullptr);
}
