// The gem collection popup: twelve month boxes, January to December, each with the number of that
// month's gems the player holds. The names and counts are read again at every opening, so a new
// gem or a language change shows at once.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/ui/CollectionItemUI.h"
#include "game/ui/PopUpBase.h"

class PopUpGemCollection : public PopUpBase {
public:
    static constexpr float kCoverSeconds = 0.5f;

    // The cover fades in, the boxes are filled, then the panel slides in.
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    // The panel slides out; then the callback, the panel closes and the cover fades.
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;
    // Reloads the month names and every box from the saved gems.
    void UpdataDataCollection();
    const std::vector<std::string>& MonthNames() const { return monthNames_; }

    // Set in the scene.
    engine::Ref<engine::Button> btnClose;           // bound to the popup controller's close handler
    std::vector<std::string> lstSprGemCoverUnlock;  // by month index
    std::vector<std::string> lstSprGemCoverLock;
    std::vector<std::string> lstSprGem;
    std::vector<engine::Ref<CollectionItemUI>> lstCollectionItem;

private:
    std::vector<std::string> monthNames_;
};
