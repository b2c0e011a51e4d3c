/*
 * Keeps one set of assets per language and copies the chosen language's set into the members that
 * the look-ups read. Awake fills the sets if needed and makes the first choice; a later
 * ChangeLanguage swaps the copies and then tells the listeners, which ask again. Worded pictures
 * take a lazy path: DrawPicture registers a recipe in the shared sprite atlas under the picture's
 * own name, and the drawing happens when the atlas runs it.
 */
#include "game/foundation/TranslateController.h"

#include "engine/base/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SystemLanguage.h"

namespace {

// The asset of `language` in a per-language list. A list without that index (shorter than the
// eight languages) gives English, or an empty asset when it has no entries at all; the caller
// logs the short list.
template <class Asset>
Asset Pick(const std::vector<Asset>& list, int language, const char* name, std::string& shortLists) {
    // The index must not be negative, as only the upper end is tested. With three entries,
    // language 5 adds the list's name to shortLists and returns entry 0; the names gather there so
    // that one log line can report them all.
    if (language < static_cast<int>(list.size())) return list[language];
    shortLists += shortLists.empty() ? name : std::string(", ") + name;
    return list.empty() ? Asset{} : list.front();
}

}  // namespace

// Replaces the lists but not the assets in use: after a call outside Awake, the look-ups answer
// from the old copies until ChangeLanguage runs. One pass fills all five lists, which keeps their
// indices in step.
void TranslateController::SetTables(const LocalizeTables& tables) {
    lstDatalocalNormalText.clear();
    lstDataLocalizeSprite.clear();
    lstDataLocalizeButton.clear();
    lstDataLocalizeListText.clear();
    lstDataLocalizeListSprite.clear();
    for (const LocalizeSet& set : tables.Languages()) {
        lstDatalocalNormalText.push_back(set.texts);
        lstDataLocalizeSprite.push_back(set.sprites);
        lstDataLocalizeButton.push_back(set.buttons);
        lstDataLocalizeListText.push_back(set.textLists);
        lstDataLocalizeListSprite.push_back(set.spriteLists);
    }
}

void TranslateController::Awake() {
    // The shipped tables load only when all five lists are empty; a single list filled in the
    // scene keeps them out, and the remaining empty lists then give empty assets.
    if (lstDatalocalNormalText.empty() && lstDataLocalizeSprite.empty() && lstDataLocalizeButton.empty() &&
        lstDataLocalizeListText.empty() && lstDataLocalizeListSprite.empty()) {
        SetTables(LocalizeTables::Shipped());
    }
    ChangeLanguage();
}

void TranslateController::ChangeLanguage() {
    // -1 marks the first choice, when there are no old pictures to drop and no listeners are told.
    const int previous = chosen_ ? language_ : -1;
    chosen_ = true;
    language_ = SystemLanguage::Current();
    const std::string code(LanguageCode(language_));
    // The fonts switch before the listeners are told, so that what they show again is laid out for
    // the new language.
    engine::FontLibrary::Shared().SetLanguage(code);
    if (previous >= 0 && previous != language_) {
        // The pictures of the language left behind are drawn again if it comes back.
        engine::UISystem::Sprites().RemoveWithPrefix("loc/" + std::string(LanguageCode(previous)) + "/");
    }
    GameState::languageIndex = language_;
    std::string shortLists;
    // These assignments overwrite the assets in place, which is why picture addresses handed out
    // earlier must not be used afterwards.
    text_ = Pick(lstDatalocalNormalText, language_, "lstDatalocalNormalText", shortLists);
    sprite_ = Pick(lstDataLocalizeSprite, language_, "lstDataLocalizeSprite", shortLists);
    button_ = Pick(lstDataLocalizeButton, language_, "lstDataLocalizeButton", shortLists);
    listText_ = Pick(lstDataLocalizeListText, language_, "lstDataLocalizeListText", shortLists);
    listSprite_ = Pick(lstDataLocalizeListSprite, language_, "lstDataLocalizeListSprite", shortLists);
    if (!shortLists.empty()) {
        engine::Log::Error("TranslateController: no assets for language " + std::to_string(language_) + " (" +
                           std::string(LanguageCode(language_)) + ") in " + shortLists + "; English is used");
    }
    // Comes last because listeners call straight back into the look-ups, which must already hold
    // the new assets. It also runs when the language turns out unchanged, so a repeated call still
    // refreshes the listeners.
    if (previous >= 0) {
        for (EventId id : {EventId::TranslateText, EventId::TranslateSprite})
            if (EventHub::HasEvent(id)) EventHub::PushEvent(id, language_);
    }
}

std::string TranslateController::StrText(TextId id) const {
    const std::string* s = FindText(text_, id);
    return s ? *s : std::string();
}

std::vector<std::string> TranslateController::LstStrText(ListTextId id) const {
    const std::vector<std::string>* list = FindListText(listText_, id);
    return list ? *list : std::vector<std::string>();
}

const LocalizedPicture* TranslateController::SprSprite(SpriteId id) const {
    return FindSprite(sprite_, id);
}

const std::vector<LocalizedPicture>* TranslateController::LstSprite(ListSpriteId id) const {
    return FindListSprite(listSprite_, id);
}

const LocalizedPicture* TranslateController::SprButtonNormal(BtnId id) const {
    const DataButton* b = FindButton(button_, id);
    return b ? &b->sprNormal : nullptr;
}

const LocalizedPicture* TranslateController::SprButtonPressed(BtnId id) const {
    const DataButton* b = FindButton(button_, id);
    return b ? &b->sprPressed : nullptr;
}

// For "loc/fr/7" the search from position 4 finds the slash at 6, and the two characters between
// are "fr". A name without the prefix or without the second slash counts as English.
std::string TranslateController::PictureLanguage(const LocalizedPicture& picture) {
    // "loc/<code>/<id>..."
    const std::string& name = picture.atlasName;
    if (name.rfind("loc/", 0) != 0) return "en";
    const size_t end = name.find('/', 4);
    return end == std::string::npos ? "en" : name.substr(4, end - 4);
}

bool TranslateController::DrawPicture(const LocalizedPicture& picture) {
    engine::SpriteAtlas& atlas = engine::UISystem::Sprites();
    if (picture.words.empty() || picture.atlasName.empty()) return false;
    // Asked before the fonts, so a picture the atlas already has stays usable even when no fonts
    // are available.
    if (atlas.Has(picture.atlasName)) return true;
    // Without fonts the words cannot be drawn; the base sprite is shown instead (said once).
    static bool noFontsLogged = false;
    if (!engine::FontLibrary::Shared().Available()) {
        if (!noFontsLogged)
            engine::Log::Warning("TranslateController: no fonts; pictures show without their words");
        noFontsLogged = true;
        return false;
    }
    // Drawn when an image or a button's pressed state first shows it, so a pressed picture costs
    // nothing until its button is pressed.
    atlas.AddRecipe(picture.atlasName, [picture] {
        // The recipe may run long after this call, even after a language change, so it holds its
        // own copy of the picture and takes the language from that copy's name rather than from
        // the controller. The layout is static and shared by all recipes.
        static engine::TextLayout layout;
        const std::string language = PictureLanguage(picture);
        const engine::WordedFit fit =
            engine::SpriteFactory::FitWords(picture.sprite, picture.words, language, layout);
        // A bad fit is only logged; the picture is still drawn with its words.
        if (!fit.fits) {
            engine::Log::Warning("TranslateController: the words \"" + picture.words + "\" of " +
                                 picture.atlasName + " do not fit their picture");
        }
        return engine::SpriteFactory::Worded(engine::UISystem::Sprites(), picture.sprite, picture.words,
                                             picture.pressed, language, layout);
    });
    // True means that the atlas has the picture or a recipe for it, not that it has been drawn.
    return true;
}

int TranslateController::DrawWordedPictures() const {
    int drawn = 0;
    engine::SpriteAtlas& atlas = engine::UISystem::Sprites();
    auto draw = [&](const LocalizedPicture& p) {
        // Pictures without words are skipped. One already in the atlas still counts, so a second
        // call can give the same number, and a name used by two entries counts twice.
        if (p.words.empty() || !DrawPicture(p)) return;
        atlas.Get(p.atlasName);  // draws the recipe now, if it was not drawn yet
        ++drawn;
    };
    for (const DataSprite& e : sprite_.data) draw(e.sprite);
    for (const DataButton& e : button_.data) draw(e.sprNormal), draw(e.sprPressed);
    for (const DataListSprite& e : listSprite_.data)
        for (const LocalizedPicture& p : e.lstSprite) draw(p);
    return drawn;
}

// The result refers to a string inside `picture`, so the picture must outlive its use; a caller
// that keeps the name should copy it.
const std::string& TranslateController::AtlasNameFor(const LocalizedPicture& picture) {
    if (!picture.words.empty() && DrawPicture(picture)) return picture.atlasName;
    return picture.sprite;
}

void TranslateController::ShowPicture(engine::Image& image, const LocalizedPicture& picture) {
    image.SetSprite(AtlasNameFor(picture));
}
