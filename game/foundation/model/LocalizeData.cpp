/*
 * Builds one set of texts, pictures, buttons and lists per language from JSON and finds entries in
 * them by id. FromFolder parses the files and passes them to FromJson, which has a SetReader check
 * each usable file section by section. Language 0 is English and must be built first, because the
 * later sets borrow its entries wherever their own are missing or broken. Content faults are
 * logged and collected in the tables' error list instead of being thrown, so loading goes on past
 * a bad file.
 */
#include "game/foundation/model/LocalizeData.h"

#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"

namespace {

using engine::Json;

// Searches from the front and returns the first match, or null. The pointer leads into `asset`, so
// it holds only as long as the entry list is not changed.
template <class Asset, class Id>
auto FindIn(const Asset& asset, Id id) -> decltype(&asset.data.front()) {
    for (const auto& entry : asset.data) {
        // Some entry types keep their id in a field named `type`, the others in `id`; the choice
        // falls at compile time.
        if constexpr (requires { entry.type; }) {
            if (entry.type == id) return &entry;
        } else {
            if (entry.id == id) return &entry;
        }
    }
    return nullptr;
}

// Reads one entry of a section; "" when it is sound, else what is wrong with it.
using Why = std::string;

std::optional<std::string> ReadText(const Json& j, Why& why) {
    // The comma operator sets `why` first and then returns nullopt. The readers below use the same
    // form for their failures.
    if (!j.is_string()) return why = "is not a string", std::nullopt;
    std::string s = j.get<std::string>();
    if (s.empty()) return why = "is empty", std::nullopt;
    return s;
}

// All or nothing: a wrong length or a single bad entry refuses the whole list, so a list never
// mixes two languages.
std::optional<std::vector<std::string>> ReadTextList(const Json& j, int length, Why& why) {
    if (!j.is_array()) return why = "is not a list", std::nullopt;
    if (static_cast<int>(j.size()) != length) {
        return why =
                   "holds " + std::to_string(j.size()) + " entries (" + std::to_string(length) + " expected)",
               std::nullopt;
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < j.size(); ++i) {
        auto s = ReadText(j[i], why);
        // Puts the position before the inner reason, giving for example "entry 2 is empty".
        if (!s) return why = "entry " + std::to_string(i) + " " + why, std::nullopt;
        out.push_back(std::move(*s));
    }
    return out;
}

std::optional<LocalizedPicture> ReadPicture(const Json& j, const std::string& atlasName, Why& why) {
    if (!j.is_object()) return why = "is not an object", std::nullopt;
    auto sprite = j.find("sprite");
    // The order matters: the type is tested before get, which would throw on a value that is not a
    // string.
    if (sprite == j.end() || !sprite->is_string() || sprite->get<std::string>().empty()) {
        return why = "has no \"sprite\" name", std::nullopt;
    }
    auto words = j.find("words");
    if (words != j.end() && !words->is_string())
        return why = "has \"words\" that are not a string", std::nullopt;
    LocalizedPicture p;
    p.sprite = sprite->get<std::string>();
    // Words are optional; without them the picture gets an empty string, and WordedPictures passes
    // it over.
    p.words = words == j.end() ? "" : words->get<std::string>();
    p.atlasName = atlasName;
    return p;
}

std::optional<std::vector<LocalizedPicture>> ReadPictureList(const Json& j, int length,
                                                             const std::string& atlasName, Why& why) {
    if (!j.is_array()) return why = "is not a list", std::nullopt;
    if (static_cast<int>(j.size()) != length) {
        return why =
                   "holds " + std::to_string(j.size()) + " entries (" + std::to_string(length) + " expected)",
               std::nullopt;
    }
    std::vector<LocalizedPicture> out;
    for (size_t i = 0; i < j.size(); ++i) {
        // The index becomes the last part of the atlas name, so the pictures of one list keep
        // names of their own.
        auto p = ReadPicture(j[i], atlasName + "/" + std::to_string(i), why);
        if (!p) return why = "entry " + std::to_string(i) + " " + why, std::nullopt;
        out.push_back(std::move(*p));
    }
    return out;
}

// Loads one language's file against English: every entry missing or broken is logged and taken
// from `english` (when given).
class SetReader {
public:
    // Holds references to the file and the error list and a bare pointer to the English set, so it
    // must not outlive them; FromJson uses it only as a temporary. `english` is null while English
    // itself is read.
    SetReader(const Json& file, const std::string& name, int language, const LocalizeSet* english,
              std::vector<std::string>& errors)
        : file_(file), name_(name), code_(LanguageCode(language)), english_(english), errors_(errors) {
        set_.language = language;
    }

    // The five callbacks follow one pattern: store the file's own entry and return true, or else
    // store a copy of English's, if there is one, and return false. An id that neither has gets no
    // entry, and its Find function then returns null. Call it once per reader, since the result is
    // moved out at the end.
    LocalizeSet Read() {
        ReadSection<TextId>("texts", kTextIdCount, [&](TextId id, const Json* j, Why& why) {
            // With no entry in the file `why` is left alone, so the "is missing" set by
            // ReadSection stands.
            auto t = j ? ReadText(*j, why) : std::nullopt;
            if (t) return set_.texts.data.push_back({id, *t}), true;
            if (const std::string* e = english_ ? FindText(english_->texts, id) : nullptr) {
                set_.texts.data.push_back({id, *e});
            }
            return false;
        });
        ReadSection<ListTextId>("textLists", kListTextIdCount, [&](ListTextId id, const Json* j, Why& why) {
            auto t = j ? ReadTextList(*j, RequiredLength(id), why) : std::nullopt;
            if (t) return set_.textLists.data.push_back({id, *t}), true;
            if (auto* e = english_ ? FindListText(english_->textLists, id) : nullptr) {
                set_.textLists.data.push_back({id, *e});
            }
            return false;
        });
        ReadSection<SpriteId>("sprites", kSpriteIdCount, [&](SpriteId id, const Json* j, Why& why) {
            auto p = j ? ReadPicture(*j, Atlas(IdName(id)), why) : std::nullopt;
            if (p) return set_.sprites.data.push_back({id, *p}), true;
            if (auto* e = english_ ? FindSprite(english_->sprites, id) : nullptr) {
                // The copy keeps its English atlas name, so a borrowed picture still points at the
                // English one.
                set_.sprites.data.push_back({id, *e});
            }
            return false;
        });
        ReadSection<BtnId>("buttons", kBtnIdCount, [&](BtnId id, const Json* j, Why& why) {
            auto p = j ? ReadPicture(*j, Atlas(IdName(id)), why) : std::nullopt;
            if (p) {
                // Both states start from the same picture and differ only in the suffix of the
                // atlas name and the pressed flag. The suffixes keep the two names apart.
                DataButton b{id, *p, *p};
                b.sprNormal.atlasName += "/normal";
                b.sprPressed.atlasName += "/pressed";
                b.sprPressed.pressed = true;
                return set_.buttons.data.push_back(std::move(b)), true;
            }
            if (auto* e = english_ ? FindButton(english_->buttons, id) : nullptr)
                set_.buttons.data.push_back(*e);
            return false;
        });
        ReadSection<ListSpriteId>(
            "spriteLists", kListSpriteIdCount, [&](ListSpriteId id, const Json* j, Why& why) {
                auto p = j ? ReadPictureList(*j, RequiredLength(id), Atlas(IdName(id)), why) : std::nullopt;
                if (p) return set_.spriteLists.data.push_back({id, *p}), true;
                if (auto* e = english_ ? FindListSprite(english_->spriteLists, id) : nullptr) {
                    set_.spriteLists.data.push_back({id, *e});
                }
                return false;
            });
        // set_ is a member, so without the move the whole set would be copied.
        return std::move(set_);
    }

private:
    std::string Atlas(std::string_view id) const {
        return "loc/" + std::string(code_) + "/" + std::string(id);
    }

    // These overloads let ReadSection, which knows just the id type, tell in its message whether
    // English could fill the gap.
    bool EnglishHas(TextId id) const { return english_ && FindText(english_->texts, id); }
    bool EnglishHas(ListTextId id) const { return english_ && FindListText(english_->textLists, id); }
    bool EnglishHas(SpriteId id) const { return english_ && FindSprite(english_->sprites, id); }
    bool EnglishHas(BtnId id) const { return english_ && FindButton(english_->buttons, id); }
    bool EnglishHas(ListSpriteId id) const { return english_ && FindListSprite(english_->spriteLists, id); }

    void Error(const std::string& message) {
        errors_.push_back(message);
        engine::Log::Error(message);
    }

    // Reads every id of one section through `read`, which stores the entry (or English's) and
    // says whether the file's own entry was sound.
    template <class Id>
    void ReadSection(const char* section, int count, const std::function<bool(Id, const Json*, Why&)>& read) {
        const Json* body = nullptr;
        auto it = file_.find(section);
        if (it != file_.end() && it->is_object()) body = &*it;
        // A section that is absent or unusable gets this one message in place of one for each id.
        // The loop below still runs, so that English's entries are stored.
        if (!body) {
            Error("Localisation: " + name_ + ": section \"" + section + "\" is " +
                  (it == file_.end() ? "missing" : "not an object") +
                  (english_ ? "; English is used for all of it" : "; all of it is left out"));
        }
        std::set<std::string> known;
        // Relies on the ids being numbered from 0 to count - 1 without gaps. Entries are stored in
        // id order, whatever the order in the file.
        for (int i = 0; i < count; ++i) {
            const Id id = static_cast<Id>(i);
            const std::string key(IdName(id));
            known.insert(key);
            const Json* entry = nullptr;
            if (body) {
                auto e = body->find(key);
                if (e != body->end()) entry = &*e;
            }
            Why why = "is missing";
            // `read` must stay on the left of the &&: it also stores the fallback, and has to run
            // even when there is no section body.
            if (!read(id, entry, why) && body) {
                Error("Localisation: " + name_ + ": " + section + "." + key + " " + why +
                      (EnglishHas(id) ? "; the English entry is used" : "; it is left out"));
            }
        }
        if (!body) return;
        // Catches misspelt keys: the id meant has already been reported as missing, and this line
        // names the key found instead. It goes into the error list but is logged only as a
        // warning.
        for (auto e = body->begin(); e != body->end(); ++e) {
            if (!known.count(e.key())) {
                const std::string line =
                    "Localisation: " + name_ + ": " + section + "." + e.key() + " is no known id; ignored";
                errors_.push_back(line);
                engine::Log::Warning(line);
            }
        }
    }

    const Json& file_;
    std::string name_;
    std::string_view code_;
    const LocalizeSet* english_;
    std::vector<std::string>& errors_;
    LocalizeSet set_;
};

}  // namespace

const std::string* FindText(const DataLocalizeText& asset, TextId id) {
    const DataText* e = FindIn(asset, id);
    // FindIn may return null, so the entry is tested before the address of its member is taken.
    return e ? &e->text : nullptr;
}
const LocalizedPicture* FindSprite(const DataLocalizeSprite& asset, SpriteId id) {
    const DataSprite* e = FindIn(asset, id);
    return e ? &e->sprite : nullptr;
}
const DataButton* FindButton(const DataLocalizeButton& asset, BtnId id) {
    return FindIn(asset, id);
}
const std::vector<std::string>* FindListText(const DataLocalizeListText& asset, ListTextId id) {
    const DataListText* e = FindIn(asset, id);
    return e ? &e->lstText : nullptr;
}
const std::vector<LocalizedPicture>* FindListSprite(const DataLocalizeListSprite& asset, ListSpriteId id) {
    const DataListSprite* e = FindIn(asset, id);
    return e ? &e->lstSprite : nullptr;
}

const LocalizeTables& LocalizeTables::Shipped() {
    // Loaded on the first call and kept until the program ends, so references to it stay good, and
    // files changed later are not seen.
    static const LocalizeTables tables = FromFolder(engine::AssetFolder::Path() / "Data" / "Localisation");
    return tables;
}

LocalizeTables LocalizeTables::FromFolder(const std::filesystem::path& folder) {
    std::vector<Json> files;
    std::vector<std::string> names;
    std::vector<std::string> readErrors;
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string name = std::string(LanguageCode(i)) + ".json";
        names.push_back(name);
        std::ifstream in(folder / name);
        if (!in) {
            readErrors.push_back("Localisation: " + name + " cannot be read in " + folder.string() +
                                 (i == 0 ? "; its texts are left out" : "; English is used for every entry"));
            engine::Log::Error(readErrors.back());
            // A null keeps the place, so that files[i] still belongs to language i; FromJson fills
            // in for it without a second message.
            files.emplace_back(nullptr);
            continue;
        }
        // With the last argument false a syntax error gives a discarded value and no exception.
        Json j = Json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            readErrors.push_back("Localisation: " + name + " is not valid JSON" +
                                 (i == 0 ? "; its texts are left out" : "; English is used for every entry"));
            engine::Log::Error(readErrors.back());
            j = nullptr;
        }
        files.push_back(std::move(j));
    }
    LocalizeTables tables = FromJson(files, names);
    // FromJson starts a fresh error list, so the read errors are put in front of it afterwards, in
    // the order in which they arose.
    tables.errors_.insert(tables.errors_.begin(), readErrors.begin(), readErrors.end());
    return tables;
}

LocalizeTables LocalizeTables::FromJson(const std::vector<Json>& files,
                                        const std::vector<std::string>& names) {
    LocalizeTables tables;
    // Every path through the loop adds exactly one set, so a set's position is its language
    // number, which Language() relies on.
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string name =
            i < static_cast<int>(names.size()) ? names[i] : std::string(LanguageCode(i)) + ".json";
        const Json* file = i < static_cast<int>(files.size()) ? &files[i] : nullptr;
        // Taken anew on each pass, because adding a set may move the earlier ones in memory.
        const LocalizeSet* english = i == 0 ? nullptr : &tables.sets_[0];
        if (!file || file->is_null()) {
            // Already logged by the reader of the file (or no file given at all).
            LocalizeSet set = english ? *english : LocalizeSet{};
            // A copy of English carries the number 0, so the set's own number is put back.
            set.language = i;
            tables.sets_.push_back(std::move(set));
            continue;
        }
        if (!file->is_object()) {
            const std::string line =
                "Localisation: " + name + " is not a JSON object" +
                (english ? "; English is used for every entry" : "; its texts are left out");
            tables.errors_.push_back(line);
            engine::Log::Error(line);
            LocalizeSet set = english ? *english : LocalizeSet{};
            set.language = i;
            tables.sets_.push_back(std::move(set));
            continue;
        }
        // Read() finishes before push_back starts, so `english` stays valid for the whole read.
        tables.sets_.push_back(SetReader(*file, name, i, english, tables.errors_).Read());
    }
    return tables;
}

const LocalizeSet& LocalizeTables::Language(int language) const {
    // A number out of range gives English. at(0) throws if the tables hold no set at all.
    if (language < 0 || language >= static_cast<int>(sets_.size())) return sets_.at(0);
    return sets_[language];
}

std::vector<LocalizedPicture> LocalizeTables::WordedPictures() const {
    std::vector<LocalizedPicture> out;
    std::set<std::string> seen;
    auto add = [&](const LocalizedPicture& p) {
        // The words are tested first, so a picture without them does not take up its atlas name.
        // An English picture borrowed by three other languages has one atlas name and is returned
        // once.
        if (!p.words.empty() && seen.insert(p.atlasName).second) out.push_back(p);
    };
    for (const LocalizeSet& set : sets_) {
        for (const auto& e : set.sprites.data) add(e.sprite);
        for (const auto& e : set.buttons.data) add(e.sprNormal), add(e.sprPressed);
        for (const auto& e : set.spriteLists.data) {
            for (const auto& p : e.lstSprite) add(p);
        }
    }
    return out;
}
