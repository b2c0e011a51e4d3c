// The localised content of one language, as the translate controller serves it, and the loading
// and checking of the shipped language files (assets/Data/Localisation/<code>.json).
//
// File form: an object with "language" (the language's own name) and five sections keyed by id:
//   "texts":       { "T_Loading": "Loading...", ... }                     every TextId, non-empty
//   "textLists":   { "LT_Month": ["January", ...], ... }                  every ListTextId
//   "sprites":     { "S_On": { "sprite": "button_green", "words": "ON" } } every SpriteId
//   "buttons":     { "B_Play": { "sprite": "button_green", "words": "PLAY" } } every BtnId
//   "spriteLists": { "LS_Combo": [ { "sprite": ..., "words": ... } ], ... } every ListSpriteId
// Lists hold exactly RequiredLength() entries. A picture names the base sprite of the atlas and
// the words drawn on it in this language ("" for a picture without words).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/foundation/model/LocalizeIds.h"

// A picture in one language: the atlas sprite it is drawn from, the words drawn over it and the
// atlas name under which the worded picture is registered once it has been drawn.
struct LocalizedPicture {
    std::string sprite;     // base sprite in the atlas ("button_green")
    std::string words;      // drawn over the base sprite; "" draws the sprite alone
    std::string atlasName;  // "loc/<code>/<id>" (buttons add "/normal" or "/pressed")
    bool pressed = false;   // the pressed state of a button: the base drawn darker

    bool operator==(const LocalizedPicture&) const = default;
};

struct DataText {
    TextId type = TextId::T_Loading;
    std::string text;
};
struct DataSprite {
    SpriteId type = SpriteId::S_LockMode;
    LocalizedPicture sprite;
};
struct DataButton {
    BtnId id = BtnId::B_Play;
    LocalizedPicture sprNormal;
    LocalizedPicture sprPressed;
};
struct DataListText {
    ListTextId id = ListTextId::LT_TutorialGuide;
    std::vector<std::string> lstText;
};
struct DataListSprite {
    ListSpriteId id = ListSpriteId::LS_Combo;
    std::vector<LocalizedPicture> lstSprite;
};

// The five assets of one language; a new asset has an empty data list.
struct DataLocalizeText {
    std::vector<DataText> data;
};
struct DataLocalizeSprite {
    std::vector<DataSprite> data;
};
struct DataLocalizeButton {
    std::vector<DataButton> data;
};
struct DataLocalizeListText {
    std::vector<DataListText> data;
};
struct DataLocalizeListSprite {
    std::vector<DataListSprite> data;
};

// Look-ups over the assets: the first entry in list order whose id matches, else null.
const std::string* FindText(const DataLocalizeText& asset, TextId id);
const LocalizedPicture* FindSprite(const DataLocalizeSprite& asset, SpriteId id);
const DataButton* FindButton(const DataLocalizeButton& asset, BtnId id);
const std::vector<std::string>* FindListText(const DataLocalizeListText& asset, ListTextId id);
const std::vector<LocalizedPicture>* FindListSprite(const DataLocalizeListSprite& asset, ListSpriteId id);

// Everything one language shows, one entry per id in id order once loaded.
struct LocalizeSet {
    int language = 0;
    DataLocalizeText texts;
    DataLocalizeSprite sprites;
    DataLocalizeButton buttons;
    DataLocalizeListText textLists;
    DataLocalizeListSprite spriteLists;
};

// The eight languages' content. Each language file is checked at load: a file that cannot be
// read or parsed, and each entry that is missing or of the wrong form, is logged with the file
// and the entry and replaced by English, so every id has an entry in every language (unless
// English itself lacks it: then that entry is left out and its look-ups give the empty answer).
class LocalizeTables {
public:
    // The tables of the assets folder's Data/Localisation, loaded once.
    static const LocalizeTables& Shipped();
    // Loads <folder>/<code>.json for every language.
    static LocalizeTables FromFolder(const std::filesystem::path& folder);
    // From parsed files (index = language); `names` name the files in log lines. A null JSON
    // stands for a file that could not be read or parsed (already logged by the caller).
    static LocalizeTables FromJson(const std::vector<engine::Json>& files,
                                   const std::vector<std::string>& names);

    const LocalizeSet& Language(int language) const;
    const std::vector<LocalizeSet>& Languages() const { return sets_; }
    // Every problem found at load, one line each, as logged.
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // Every worded picture of every language: what a renderer must draw into the atlas (base
    // sprite, darker when pressed, with the words over it) under its atlas name.
    std::vector<LocalizedPicture> WordedPictures() const;

private:
    std::vector<LocalizeSet> sets_;
    std::vector<std::string> errors_;
};
