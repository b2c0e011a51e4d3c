#include "game/foundation/TranslateController.h"

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SystemLanguage.h"

namespace {

// The asset of `language` in a per-language list. A list without that index (shorter than the
// eight languages) gives English, or an empty asset when it has no entries at all; the caller
// logs the short list.
template <class Asset>
Asset Pick(const std::vector<Asset>& list, int language, const char* name, std::string& shortLists) {
    if (language < static_cast<int>(list.size())) return list[language];
    shortLists += shortLists.empty() ? name : std::string(", ") + name;
    return list.empty() ? Asset{} : list.front();
}

}  // namespace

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
    if (lstDatalocalNormalText.empty() && lstDataLocalizeSprite.empty() && lstDataLocalizeButton.empty() &&
        lstDataLocalizeListText.empty() && lstDataLocalizeListSprite.empty()) {
        SetTables(LocalizeTables::Shipped());
    }
    ChangeLanguage();
}

void TranslateController::ChangeLanguage() {
    language_ = SystemLanguage::Current();
    GameState::languageIndex = language_;
    std::string shortLists;
    text_ = Pick(lstDatalocalNormalText, language_, "lstDatalocalNormalText", shortLists);
    sprite_ = Pick(lstDataLocalizeSprite, language_, "lstDataLocalizeSprite", shortLists);
    button_ = Pick(lstDataLocalizeButton, language_, "lstDataLocalizeButton", shortLists);
    listText_ = Pick(lstDataLocalizeListText, language_, "lstDataLocalizeListText", shortLists);
    listSprite_ = Pick(lstDataLocalizeListSprite, language_, "lstDataLocalizeListSprite", shortLists);
    if (!shortLists.empty()) {
        engine::Log::Error("TranslateController: no assets for language " + std::to_string(language_) + " (" +
                           std::string(LanguageCode(language_)) + ") in " + shortLists + "; English is used");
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

const std::string& TranslateController::AtlasNameFor(const LocalizedPicture& picture) {
    if (!picture.words.empty() && engine::UISystem::Sprites().Has(picture.atlasName))
        return picture.atlasName;
    return picture.sprite;
}

void TranslateController::ShowPicture(engine::Image& image, const LocalizedPicture& picture) {
    image.SetSprite(AtlasNameFor(picture));
}
