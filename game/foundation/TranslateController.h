// Serves the player's language: texts, text lists, pictures, picture lists and button picture
// pairs by id. The language is chosen from the system language when the controller is created.
// One instance lives with the project-wide objects and reaches its users by injection.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/foundation/model/LocalizeData.h"

namespace engine {
class Image;
}

class TranslateController : public engine::Behaviour {
public:
    // By language index; set in the scene. Left empty, they are filled from the shipped tables.
    std::vector<DataLocalizeText> lstDatalocalNormalText;
    std::vector<DataLocalizeSprite> lstDataLocalizeSprite;
    std::vector<DataLocalizeButton> lstDataLocalizeButton;
    std::vector<DataLocalizeListText> lstDataLocalizeListText;
    std::vector<DataLocalizeListSprite> lstDataLocalizeListSprite;

    // Fills the five lists from loaded tables, one entry per language.
    void SetTables(const LocalizeTables& tables);

    void Awake() override;

    // Chooses the language again from the system language and takes that language's assets,
    // then tells the text and picture listeners ("TranslateText", "TranslateSprite") to show
    // them. The worded pictures of a language left behind are dropped from the atlas.
    void ChangeLanguage();
    int Language() const { return language_; }

    // Look-ups in the chosen language: the first entry whose id matches. Pictures are answered by
    // address into the current assets, valid until the next ChangeLanguage: copy what is kept.
    std::string StrText(TextId id) const;                      // "" when none
    std::vector<std::string> LstStrText(ListTextId id) const;  // empty when none
    std::vector<std::string> LstStrItem(ListTextId id) const { return LstStrText(id); }
    const LocalizedPicture* SprSprite(SpriteId id) const;  // none when none
    const std::vector<LocalizedPicture>* LstSprite(ListSpriteId id) const;
    const LocalizedPicture* SprButtonNormal(BtnId id) const;
    const LocalizedPicture* SprButtonPressed(BtnId id) const;

    // Puts a picture on an image: the worded picture, drawn into the atlas the first time it is
    // asked for, else its base sprite (so a picture whose words cannot be drawn, as without fonts,
    // still shows its shape, not a white box).
    static void ShowPicture(engine::Image& image, const LocalizedPicture& picture);
    static const std::string& AtlasNameFor(const LocalizedPicture& picture);
    // Draws the picture's words onto its base under its atlas name, unless the atlas has it;
    // false when it cannot be drawn.
    static bool DrawPicture(const LocalizedPicture& picture);
    // Draws every worded picture of the chosen language at once; answers how many were drawn.
    int DrawWordedPictures() const;
    // The language code a picture's words are written in, read from its atlas name.
    static std::string PictureLanguage(const LocalizedPicture& picture);

private:
    int language_ = 0;
    bool chosen_ = false;  // a language has been chosen once (Awake)
    DataLocalizeText text_;
    DataLocalizeSprite sprite_;
    DataLocalizeButton button_;
    DataLocalizeListText listText_;
    DataLocalizeListSprite listSprite_;
};
