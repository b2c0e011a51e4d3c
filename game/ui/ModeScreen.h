// The level modes' screen, with two tabs: the list of the eight level modes with their progress
// bars, and the journey (its collection page and one collection's map). The three pages slide
// sideways; every load reads the saved progress again and snaps the pages to the chosen tab.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/ui/JourneyMap.h"
#include "game/ui/ModeItem.h"
#include "game/ui/ModePageController.h"
#include "game/ui/ScreenBase.h"

class TranslateText;

class ModeScreen : public ScreenBase {
public:
    ModeScreen() { screen = ScreenId::ModeScreen; }
    void ShowScreen(std::function<void()> onComplete = {}) override {
        LoadUI();
        ScreenBase::ShowScreen(std::move(onComplete));
    }
    void LoadUI() override;

    void OnShowModeClick();
    void OnShowCollectionClick();
    void OnShowLevelCollectionClick(int n);
    // The header's back arrow: from a collection's map back to the collections, else home.
    void OnBackClick();
    // Hiding the screen gives the bottom menu's tab back its own name.
    void HideScreen(std::function<void()> onComplete = {}) override;

    // The page the header and the bottom menu's tab are named after.
    enum class Page { Modes, Collections, CollectionMap };
    Page ShownPage() const { return page_; }

    // Seconds of a tab or page change.
    static constexpr float kPageSeconds = 0.5f;

    // Set in the scene.
    engine::Ref<ModePageController> pageController;
    engine::Ref<ModeJourney> modeJourney;
    engine::Ref<engine::ScrollRect> scrMode;
    engine::Color colBlockLock = engine::Color::FromHex(0x5A6280);
    std::vector<engine::Ref<ModeItem>> lstModeItem;
    engine::Ref<engine::GameObject> gobjMode;
    engine::Ref<engine::GameObject> gobjJourney;
    engine::Ref<engine::Button> btnMode;
    engine::Ref<engine::Button> btnJourney;
    // The header: the title names the tab; on a collection's map the collection's name stands
    // in its place.
    engine::Ref<TranslateText> titleWords;
    engine::Ref<engine::Text> txtCollectionName;
    // The bottom menu's tab of the level screens: it reads as the tab shown here.
    engine::Ref<TranslateText> menuTabWords;

private:
    void Click();
    void ShowHeader(Page page);
    Page page_ = Page::Modes;
};
