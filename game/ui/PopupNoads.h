// The ad-removal offer: up to three subscription packages of the store, each on an item of its
// own with its title and price, filled once a second after the popup's scene starts (or when it
// first opens, if the store answered later).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/ShopCatalogue.h"
#include "game/ui/ItemNoads.h"
#include "game/ui/PopUpBase.h"

class PopupNoads : public PopUpBase {
public:
    static constexpr float kFillDelaySeconds = 1.f;

    void Start() override;
    void ShowPopUp(float y, float duration, Callback onComplete = {}) override;
    void HidePopUp(float y, float duration, Callback onComplete = {}) override;
    void LoadUI() {}
    // Fills the items from the store's subscriptions; false (and a log line) without any.
    bool FillItems();
    int FilledCount() const { return filled_; }

    std::vector<engine::Ref<ItemNoads>> lstItemAds;
    // The package kinds the popup knows; none: the shipped catalogue's.
    std::vector<SubNameAttribute> lstSubName;
    // Set in the scene; bound to the popup controller's close handler.
    engine::Ref<engine::Button> btnClose;
    // The offer's words; once the ads are bought away they say so.
    engine::Ref<TranslateText> txtNotice;
    // With the removal of ads owned: the words say so and no package can be bought again.
    void ShowOwned();

private:
    int filled_ = 0;
};
