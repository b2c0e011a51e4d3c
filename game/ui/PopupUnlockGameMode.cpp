/*
 * Announces a mode that has become available since the last announcement. LoadUI compares the
 * stored unlocks with the seen flags, lets AnnounceUnlock choose, and passes the choice to
 * Present, which sets the buttons, picture and title. The seen flags must hold the state from
 * before the new unlock, so Start takes them once and LoadUI moves them forward at each opening.
 */
#include "game/ui/PopupUnlockGameMode.h"

#include "game/foundation/DBController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"

void PopupUnlockGameMode::Start() {
    // LoadUI may have called this already. A second pass would mark an unlock stored since then as
    // seen, and it would never be announced.
    if (started_) return;
    started_ = true;
    // A mode unlocked in an earlier run was announced then.
    if (const DBController* db = DBController::Instance().Get()) {
        seenDaily_ = db->UNLOCK_DAILY.Get();
        seenClassic_ = db->UNLOCK_CLASSIC.Get();
    }
}

void PopupUnlockGameMode::LoadUI() {
    if (!started_) Start();
    const auto& remote = Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
    UnlockAnnounceInput in;
    const DBController* db = DBController::Instance().Get();
    if (db) {
        // New means stored but not yet seen. With UNLOCK_DAILY false at Start and true after a
        // game, this gives true; at the next opening seenDaily_ is true and it gives false.
        in.newDaily = db->UNLOCK_DAILY.Get() && !seenDaily_;
        in.newClassic = db->UNLOCK_CLASSIC.Get() && !seenClassic_;
        in.level = db->LEVEL.Get();
        // Updated only after the comparisons above, which would otherwise never find anything new.
        seenDaily_ = db->UNLOCK_DAILY.Get();
        seenClassic_ = db->UNLOCK_CLASSIC.Get();
    }
    in.gamePlayCount = GameState::gamePlayCount;
    in.numShowJourney = remote.NumShowJourney();
    in.levelUnlockDaily = remote.LevelUnlockDaily();
    in.levelUnlockClassic = remote.LevelUnlockClassic();
    const UnlockAnnounce what = AnnounceUnlock(in);
    // Journey and None also receive the daily level here, but Present puts the level only into the
    // daily and classic titles.
    Present(what, what == UnlockAnnounce::Classic ? in.levelUnlockClassic : in.levelUnlockDaily);
}

void PopupUnlockGameMode::Present(UnlockAnnounce what, int unlockLevel) {
    shown_ = what;
    TextId title = TextId::T_MODE;
    std::string sprite;
    switch (what) {
        case UnlockAnnounce::Daily:
            title = TextId::T_UnlockDaily;
            sprite = sprDaily;
            break;
        case UnlockAnnounce::Classic:
            title = TextId::T_UnlockClassic;
            sprite = sprClassic;
            break;
        case UnlockAnnounce::Journey:
            title = TextId::T_JOURNEY;
            sprite = sprJourney;
            break;
        case UnlockAnnounce::None:
            break;
    }
    // Nothing new: the plain modes title and no mode button, never an earlier announcement.
    if (btnDaily) btnDaily->gameObject().SetActive(what == UnlockAnnounce::Daily);
    if (btnClassic) btnClassic->gameObject().SetActive(what == UnlockAnnounce::Classic);
    if (btnJourney) btnJourney->gameObject().SetActive(what == UnlockAnnounce::Journey);
    if (imgMode) {
        // Without a sprite name the picture is hidden, so it can't show one left from an earlier
        // announcement.
        imgMode->gameObject().SetActive(!sprite.empty());
        if (!sprite.empty()) imgMode->SetSprite(sprite);
    }
    if (txtTitle) {
        const TranslateController* translate = Translate();
        std::string text = translate ? translate->StrText(title) : std::string();
        // "... unlocks at level" is completed by the level itself.
        if (what == UnlockAnnounce::Daily || what == UnlockAnnounce::Classic)
            text += " " + std::to_string(unlockLevel);
        // For an unlock level of 8, the translated title ends in " 8"; without a translator only
        // that number remains.
        txtTitle->SetText(text);
    }
}

void PopupUnlockGameMode::ShowPopUp(float y, float duration, Callback onComplete) {
    // The content is set before the cover starts, so the panel never slides in with an earlier
    // announcement.
    LoadUI();
    open_ = true;
    engine::Ref<PopupUnlockGameMode> self(this);
    ShowCover(0.5f, [self, y, duration, onComplete] {
        if (self && self->open_) self->PopUpBase::ShowPopUp(y, duration, onComplete);
    });
}

void PopupUnlockGameMode::HidePopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopupUnlockGameMode> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        // Tested after the caller's callback, which may have destroyed this popup.
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}
