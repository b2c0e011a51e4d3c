// The collection-complete popup: congratulates the player on a finished journey collection, with
// the collection's name and its end picture.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/PopUpBase.h"

class PopUpCollectionComplete : public PopUpBase {
public:
    static constexpr float kCoverSeconds = 0.5f;

    // The finished collection's name and picture.
    void LoadUI(const std::string& name, const std::string& sprite);
    // The cover fades in, then the panel slides in.
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    // The panel slides out; then the callback, the panel closes and the cover fades.
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;
    // The popup's own button: a click, then the panel slides away.
    void OnHidePopupClick();

    std::string collectionName;
    std::string collectionSprite;
    // Set in the scene.
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imgCollection;
    engine::Ref<engine::Button> btnClose;  // bound to the popup controller's close handler
};
