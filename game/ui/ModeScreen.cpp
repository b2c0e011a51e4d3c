/*
 * Keeps the mode list, the collection page and the collection map in step with the header, the tab
 * objects and the saved progress. LoadUI reads the store, lays out the mode items, scrolls to the
 * chosen mode and places the pages with zero-length slides, guided by the static GameState. The
 * click handlers make the same changes with timed slides. Both paths end in ShowHeader, which
 * records the shown page, and OnBackClick relies on that record to decide where back leads.
 */
#include "game/ui/ModeScreen.h"

#include <string>

#include "game/foundation/DBController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/TranslateText.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ScreenController.h"
#include "game/ui/ScrollPlace.h"

using engine::Ref;

namespace {
void Active(const Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ModeScreen::Click() {
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
}

// The title and the collection's name share one place, so exactly one of them is active. The menu
// tab knows only two names, and the collection map counts as part of the journey.
void ModeScreen::ShowHeader(Page page) {
    page_ = page;
    const TextId tab = page == Page::Modes ? TextId::T_MODE : TextId::T_JOURNEY;
    if (titleWords) {
        titleWords->gameObject().SetActive(page != Page::CollectionMap);
        titleWords->type = tab;
        titleWords->Apply();
    }
    if (txtCollectionName) txtCollectionName->gameObject().SetActive(page == Page::CollectionMap);
    if (menuTabWords) {
        menuTabWords->type = tab;
        menuTabWords->Apply();
    }
}

void ModeScreen::HideScreen(std::function<void()> onComplete) {
    if (menuTabWords) {
        // Only the label is reset; page_ keeps the last page until the next ShowHeader.
        menuTabWords->type = TextId::T_MODE;
        menuTabWords->Apply();
    }
    ScreenBase::HideScreen(std::move(onComplete));
}

void ModeScreen::OnBackClick() {
    if (page_ == Page::CollectionMap) {
        // Going back from a map is the same move as pressing the collection tab, with its click
        // sound and slide.
        OnShowCollectionClick();
        return;
    }
    if (screenController_) screenController_->OnBackToMainClick();
}

void ModeScreen::LoadUI() {
    std::vector<std::string> names;
    // Without the translator the list stays empty, and each item keeps the name it already shows.
    if (translateController_) names = translateController_->LstStrText(ListTextId::LT_ModeName);
    DBController* db = Db();
    if (db) db->SetUpInGameData();
    const int highest = db ? db->HIGHEST_MODE_UNLOCK : 0;
    // The bar of the mode in progress restarts from empty before it animates again.
    if (highest >= 0 && static_cast<size_t>(highest) < lstModeItem.size() &&
        lstModeItem[static_cast<size_t>(highest)])
        lstModeItem[static_cast<size_t>(highest)]->ProgressModeLock();
    for (const Ref<ModeItem>& item : lstModeItem) {
        if (item) item->InitMode(names, colBlockLock);
    }
    if (scrMode) {
        // The chosen mode in the middle of the list's view, clear of the tabs above it.
        const int mode = db ? db->CUR_MODE.Get() : 0;
        // The position worked out from the mode's number alone serves when the item or its
        // rectangle is missing, and is also handed to the centring as its fallback.
        const float fallback = mode_rules::ModeScroll(mode, GameConst::modeCount);
        const ModeItem* item = mode >= 0 && static_cast<size_t>(mode) < lstModeItem.size()
                                   ? lstModeItem[static_cast<size_t>(mode)].Get()
                                   : nullptr;
        const auto* rect = item ? dynamic_cast<const engine::RectTransform*>(&item->transform()) : nullptr;
        scrMode->SetVerticalNormalizedPosition(rect ? ScrollCentring(*scrMode, *rect, fallback) : fallback);
    }
    ScreenBase::LoadUI();
    if (modeJourney) modeJourney->InitCollection();

    ModePageController* pages = pageController.Get();
    // The mode of the last game decides which tab opens.
    if (GameState::playMode == PlayMode::Journey) {
        // Back from a journey game: the journey tab, on that collection's map when asked.
        if (modeJourney) modeJourney->ChangeCollection(GameState::journeyCollection);
        if (txtCollectionName && modeJourney)
            txtCollectionName->SetText(modeJourney->CollectionName(modeJourney->currentCollection));
        Active(gobjMode, false);
        Active(gobjJourney, true);
        if (pages) pages->HideModePage(0.f);
        if (GameState::isBackFromJourney) {
            // The request is used up here, so the next load opens the collection page instead of
            // the map.
            GameState::isBackFromJourney = false;
            if (pages) {
                pages->HideCollectionPage(-ModePageController::kOffScreen, 0.f);
                pages->ShowCollectionContentPage(0.f);
            }
            ShowHeader(Page::CollectionMap);
            // Returns before the last line of the method, which would hide the map page just
            // shown.
            return;
        }
        if (modeJourney) modeJourney->CancelPending();
        if (pages) pages->ShowCollectionPage(0.f);
        ShowHeader(Page::Collections);
    } else {
        Active(gobjMode, true);
        Active(gobjJourney, false);
        if (modeJourney) modeJourney->CancelPending();
        if (pages) {
            pages->ShowModePage(0.f);
            // The collection page waits on the right beside the mode list, but on the left while a
            // map is open, so it later slides back in from the matching side.
            pages->HideCollectionPage(ModePageController::kOffScreen, 0.f);
        }
        ShowHeader(Page::Modes);
    }
    // Shared by both tabs: neither the mode list nor the collection page leaves the map on screen.
    if (pages) pages->HideCollectionContentPage(0.f);
}

void ModeScreen::OnShowModeClick() {
    Click();
    if (modeJourney) modeJourney->CancelPending();
    Ref<engine::Button> journey = btnJourney;
    // The other tab's button is locked until the slide ends, so a quick second press cannot start
    // the opposite move halfway.
    if (journey) journey->SetInteractable(false);
    if (ModePageController* pages = pageController.Get()) {
        pages->ShowModePage(kPageSeconds, [journey] {
            if (journey) journey->SetInteractable(true);
        });
        pages->HideCollectionContentPage(kPageSeconds);
        pages->HideCollectionPage(ModePageController::kOffScreen, kPageSeconds);
    } else if (journey) {
        // With no page controller there is no slide to wait for, so the button is released at
        // once.
        journey->SetInteractable(true);
    }
    Active(gobjMode, true);
    Active(gobjJourney, false);
    ShowHeader(Page::Modes);
}

void ModeScreen::OnShowCollectionClick() {
    Click();
    if (modeJourney) modeJourney->CancelPending();
    Ref<engine::Button> mode = btnMode;
    // Mirrors the mode tab: its button stays locked until the collection page has arrived.
    if (mode) mode->SetInteractable(false);
    if (ModePageController* pages = pageController.Get()) {
        pages->HideModePage(kPageSeconds);
        pages->ShowCollectionPage(kPageSeconds, [mode] {
            if (mode) mode->SetInteractable(true);
        });
        // Does its work when coming back from a map; the map page moves off to the right as the
        // collections return.
        pages->HideCollectionContentPage(kPageSeconds);
    } else if (mode) {
        mode->SetInteractable(true);
    }
    Active(gobjMode, false);
    Active(gobjJourney, true);
    ShowHeader(Page::Collections);
}

// Opens the map of collection n and remembers n in GameState.
void ModeScreen::OnShowLevelCollectionClick(int n) {
    GameState::collectionIndex = n;
    Click();
    if (ModePageController* pages = pageController.Get()) {
        pages->HideCollectionPage(-ModePageController::kOffScreen, kPageSeconds);
        pages->ShowCollectionContentPage(kPageSeconds);
    }
    if (modeJourney) modeJourney->ChangeCollection(n);
    // The name is asked for the collection the journey holds after the change, not for n itself,
    // so this must follow ChangeCollection.
    if (txtCollectionName && modeJourney)
        txtCollectionName->SetText(modeJourney->CollectionName(modeJourney->currentCollection));
    ShowHeader(Page::CollectionMap);
}
