// The words of a localised picture written on a text over it, for as long as the picture with its
// words is not in the sprite atlas (then the image shows only its base sprite, and the player
// would read nothing). Set on the text's object next to the picture's translate listener.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/LocalizeData.h"
#include "game/foundation/model/LocalizeIds.h"

class TranslateController;

class PictureWords : public engine::Behaviour {
public:
    enum class Kind { Sprite, Button };

    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // The words of `picture`, or nothing when its worded sprite is drawn already.
    static void ShowWordsOf(engine::Text& text, const LocalizedPicture& picture);

    engine::Ref<engine::Text> txtWords;
    Kind kind = Kind::Sprite;
    SpriteId spriteId = SpriteId::S_LockMode;
    BtnId btnId = BtnId::B_Play;

private:
    engine::Ref<TranslateController> translateController_;
};
