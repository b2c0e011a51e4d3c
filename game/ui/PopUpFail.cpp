/*
 * Plays the lost-game sequence as a chain of timed steps: ShowPopUp raises the cover, OnCoverShown
 * starts the sad moment, and AfterSadMoment slides the panel in. Each step carries the serial of
 * its show and stops if serial_ has moved on, which every show and hide causes. SetBoardFail fills
 * the picture separately and records each top-level copy in lstGOClear, which CleanUp empties once
 * the panel has slid out. The mode and game counters live in GameState, shared with the rest of
 * the game.
 */
#include "game/ui/PopUpFail.h"

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/board/CharController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/model/HudRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/InAppReviewController.h"
#include "game/ui/PopupUnlockGameMode.h"
#include "game/ui/model/PopUpRules.h"

namespace {

const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig& Remote() {
    return Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
}

// The lost look: every cell of the still picture a little greyed.
const engine::Color kLostTint(0.72f, 0.72f, 0.78f, 1.f);

// Builds one image under the parent. It takes no raycasts, so the picture cannot catch clicks
// meant for the buttons.
engine::Image& PlainImage(const std::string& name, engine::Transform& parent, engine::Vector2 at,
                          engine::Vector2 size) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    engine::RectTransform* rect = engine::RectOf(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    engine::Image& image = go.AddComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
}

// An object without a RectTransform has no size to read and counts as 100 by 100.
engine::Vector2 SizeOf(const engine::GameObject& go) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&go.transform());
    return rect ? rect->sizeDelta() : engine::Vector2{100.f, 100.f};
}

// The position is relative to the object's own parent, so it fits a copy only under a holder that
// stands in for that parent.
engine::Vector2 LocalXY(const engine::Transform& t) {
    return {t.localPosition().x, t.localPosition().y};
}

// Copies what an image shows: sprite, colour, fill kind and whether it is drawn.
void ShowAs(engine::Image& copy, const engine::Image& source, engine::Color tint) {
    if (source.sprite()) copy.SetSprite(*source.sprite());
    copy.type = source.type;
    copy.color = source.color * tint;
}

}  // namespace

void PopUpFail::Start() {
    ShowButtons(true);
}

void PopUpFail::ShowButtons(bool shown) {
    if (btnHome) btnHome->gameObject().SetActive(shown);
    if (btnRestart) btnRestart->gameObject().SetActive(shown);
}

// Empty references in the list are not counted, so the result can be smaller than the list.
size_t PopUpFail::CopyCount() const {
    size_t n = 0;
    for (const auto& copy : lstGOClear) n += copy ? 1 : 0;
    return n;
}

// Adds to lstGOClear without emptying it first, so a second call before CleanUp draws a second
// picture over the first. If either holder is missing nothing is drawn, and the popup can still be
// shown without a picture.
void PopUpFail::SetBoardFail(engine::Ref<engine::GameObject> grid,
                             engine::Ref<engine::GameObject> boardBackground,
                             const std::vector<engine::Ref<engine::GameObject>>& trayPieces) {
    if (!tfmBoardFail || !tfmShapeDaddy) {
        engine::Log::Error("PopUpFail: no holders for the board picture in this scene");
        return;
    }
    if (boardBackground) {
        const engine::Image* source = boardBackground->GetComponent<engine::Image>();
        engine::Image& bg = PlainImage("BoardBGCopy", *tfmBoardFail, {0.f, 0.f}, SizeOf(*boardBackground));
        if (source) ShowAs(bg, *source, engine::Color::white());
        bg.transform().SetLocalScale({kBoardScale, kBoardScale, 1.f});
        // Only the top object of each copy is recorded; the cells and blocks are its children and
        // go with it.
        lstGOClear.push_back(&bg.gameObject());
    }
    if (grid) {
        engine::GameObject& copy = engine::CreateUIObject("GridCopy", tfmBoardFail.Get());
        engine::RectOf(copy)->SetSizeDelta(SizeOf(*grid));
        // The scale sits on the holder, so cells keep their original positions and sizes: a cell
        // at x 100 is drawn 60 from the holder's centre.
        copy.transform().SetLocalScale({kBoardScale, kBoardScale, 1.f});
        lstGOClear.push_back(&copy);
        for (Slot* slot : grid->GetComponentsInChildren<Slot>(true)) {
            SlotUI* ui = slot->GetSlotUI();
            const engine::Image* fill = ui ? ui->ImgFill.Get() : nullptr;
            // A slot without a fill image still gets a cell, sized from the slot object itself.
            const engine::Vector2 size = fill ? SizeOf(fill->gameObject()) : SizeOf(slot->gameObject());
            const engine::Vector2 at = LocalXY(slot->transform());
            engine::Image& cell = PlainImage("Cell", copy.transform(), at, size);
            cell.SetSprite("slot");
            cell.color = kLostTint;
            // Every slot gets a background cell, but a block goes over it only when the slot is
            // filled and its image is enabled.
            if (slot->IsFill() && fill && fill->enabled()) {
                engine::Image& block = PlainImage("Block", copy.transform(), at, size);
                ShowAs(block, *fill, kLostTint);
            }
        }
    }
    for (const auto& piece : trayPieces) {
        if (!piece) continue;
        engine::GameObject& copy = engine::CreateUIObject("PieceCopy", tfmShapeDaddy.Get());
        // The piece is placed by world position because the tray and this holder have different
        // parents; its blocks below use local positions.
        copy.transform().SetPosition(piece->transform().position());
        // A tray piece scaled to 0 gets a copy scaled to 0 and stays unseen. Any other scale, 0.5
        // or 1 alike, becomes kPieceScale.
        const float scale = piece->transform().localScale().x != 0.f ? kPieceScale : 0.f;
        copy.transform().SetLocalScale({scale, scale, 1.f});
        // Recorded before the checks below, so a copy left without blocks is still destroyed by
        // CleanUp.
        lstGOClear.push_back(&copy);
        const auto* view = piece->GetComponent<ShapeSpawnByData>();
        const ShapeUI* ui = view ? view->GetShapeUI() : nullptr;
        if (!view || !ui) continue;
        const auto& blocks = view->LstBabyShape();
        const auto& images = ui->LstImgShape();
        // Block i belongs to image i. The loop ends with the shorter list, and missing or inactive
        // blocks are left out, so the copy shows the piece's real shape.
        for (size_t i = 0; i < blocks.size() && i < images.size(); ++i) {
            if (!blocks[i] || !images[i] || !blocks[i]->gameObject().activeSelf()) continue;
            engine::Image& block =
                PlainImage("Block", copy.transform(), LocalXY(*blocks[i]), SizeOf(images[i]->gameObject()));
            ShowAs(block, *images[i], engine::Color::white());
        }
    }
}

// Stores the slide's values for AfterSadMoment, since the panel moves only after the cover and the
// sad moment. If the popup is hidden before then, onComplete is not called.
void PopUpFail::ShowPopUp(float y, float duration, Callback onComplete) {
    open_ = true;
    targetY_ = y;
    duration_ = duration;
    onComplete_ = std::move(onComplete);
    const int serial = ++serial_;
    ShowButtons(true);
    const bool classic =
        GameState::playMode == PlayMode::ClassicContinue || GameState::playMode == PlayMode::ClassicNew;
    if (gobjScore) gobjScore->SetActive(classic);
    if (classic && txtScore) txtScore->SetText(hud::FormatN0(GameState::currentScore));
    // The next classic game starts afresh.
    if (GameState::playMode == PlayMode::ClassicContinue || GameState::playMode == PlayMode::ClassicNew)
        GameState::playMode = PlayMode::ClassicNew;
    // Parks the panel at the hidden height, keeping its x, so it is out of view when OnCoverShown
    // activates it and the later slide starts from there.
    if (tfmPopup) tfmPopup->SetLocalPosition({tfmPopup->localPosition().x, kHiddenY, 0.f});
    engine::Ref<PopUpFail> self(this);
    ShowCover(kCoverSeconds, [self, serial] {
        if (self) self->OnCoverShown(serial);
    });
}

// With serial 1 shown and then hidden, serial_ is 2, so the cover callback for 1 returns here and
// the game is not counted.
void PopUpFail::OnCoverShown(int serial) {
    if (serial != serial_ || !open_) return;
    // Counted before AfterSadMoment, whose review and unlock gates read this number.
    GameState::gamePlayCount += 1;
    if (gobjCongrats) gobjCongrats->SetActive(true);
    if (tfmPopup) tfmPopup->gameObject().SetActive(true);
    PlaySound(static_cast<int>(SoundId::NoMoreMove));

    InterContext c;
    c.mode = GameState::playMode;
    c.levelStartInter = Remote().LevelStartInter();
    // Without the database the context keeps its default progress values.
    if (DBController* db = DBController::Instance().Get()) {
        c.highestModeUnlock = db->HIGHEST_MODE_UNLOCK;
        c.level = db->LEVEL.Get();
        c.dailyGamePlayCount = db->DAILY_GAME_PLAY_COUNT.Get();
    }
    // Only the flag of the mode just played is written; the other keeps its earlier value.
    if (c.mode == PlayMode::LevelMode) GameState::isInterOnLevel = IsInterAfterWin(c);
    if (c.mode == PlayMode::DailyMode) GameState::isInterOnDaily = IsInterAfterWin(c);
    const bool classic = c.mode == PlayMode::ClassicContinue || c.mode == PlayMode::ClassicNew;
    // Used for the log line alone. Classic modes log True without asking the rule, Journey logs
    // False, and other modes log the rule's answer.
    const bool logged = c.mode != PlayMode::Journey && (classic || IsInterAfterWin(c));
    engine::Log::Info(std::string("Is show inter: ") + (logged ? "True" : "False"));

    engine::Ref<PopUpFail> self(this);
    Invoke(
        [self, serial] {
            if (self) self->AfterSadMoment(serial);
        },
        kSadSeconds, true);
}

void PopUpFail::AfterSadMoment(int serial) {
    if (serial != serial_ || !open_) return;
    if (auto fairy = CharController::Instance()) {
        fairy->HideAnimation();
        fairy->SeatAbove(tfmPopup.Get(), true);
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        // The controller is fetched again when the flight ends, because the fairy may be gone by
        // then.
        fairy->SetFairyPos(kFairyInX, 0.f, kFairyFlySeconds, [] {
            if (auto f = CharController::Instance()) f->ShowAnimation(FairyAnim::lose, true);
        });
    }
    const int count = GameState::gamePlayCount;
    // Both gates look at the same count, so one loss can bring the review and the unlock popup
    // together.
    const bool review = CountGate(Remote().NumToShowReview(), count);
    const bool unlock = CountGate(Remote().NumShowJourney(), count);
    if (review) {
        if (auto controller = InAppReviewController::Instance()) controller->ReviewRequest();
        // The base version is named because the plain call would enter this class's override and
        // restart the whole sequence. With a review the slide takes half a second longer: 0.5
        // becomes 1.
        PopUpBase::ShowPopUp(targetY_, duration_ + 0.5f);
    } else {
        PopUpBase::ShowPopUp(targetY_, duration_);
    }
    PlaySound(static_cast<int>(SoundId::Fail));
    if (unlock) {
        // Without a review the pieces hide behind the unlock popup; with one they stay.
        if (!review && tfmShapeDaddy) tfmShapeDaddy->gameObject().SetActive(false);
        if (unlockPopup) unlockPopup->ShowPopUp(100.f, 1.f);
        engine::Log::Info("Z0000000000");
    }
    if (onComplete_) {
        // Moved out and cleared before the call, so it runs once and a callback that shows the
        // popup again can store a new one. It runs as the slide starts, not when it ends.
        Callback done = std::move(onComplete_);
        onComplete_ = {};
        done();
    }
}

// The picture stays until the slide-out is over. The fairy is reseated and the caller's callback
// runs even if the popup has been destroyed meanwhile; only the steps on its own objects need
// self.
void PopUpFail::HidePopUp(float y, float duration, Callback onComplete) {
    ++serial_;
    engine::Ref<PopUpFail> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (self) self->CleanUp();
        if (auto fairy = CharController::Instance()) {
            fairy->HideAnimation();
            fairy->SeatAbove(self ? self->tfmPopup.Get() : nullptr, false);
        }
        if (onComplete) onComplete();
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}

void PopUpFail::CleanUp() {
    if (GameState::playMode == PlayMode::ClassicContinue) GameState::playMode = PlayMode::ClassicNew;
    // Every picture goes, whatever their number.
    while (!lstGOClear.empty()) {
        // The reference is held here before the entry is erased, so the object can still be
        // destroyed. Entries already empty are just dropped. Three copies log 2, 1 and 0 left.
        engine::Ref<engine::GameObject> copy = lstGOClear.front();
        lstGOClear.erase(lstGOClear.begin());
        if (copy) engine::Destroy(copy);
        engine::Log::Info("PopUpFail: " + std::to_string(lstGOClear.size()) + " copies left");
    }
    // Undoes the hiding in AfterSadMoment; otherwise the next loss would draw its pieces under an
    // inactive holder.
    if (tfmShapeDaddy) tfmShapeDaddy->gameObject().SetActive(true);
}

// The mode is stored before leaving starts, and the buttons are hidden so a second click cannot
// start it again. The callback turns the piece holder back on in case the unlock popup had hidden
// it.
void PopUpFail::LeaveForMode(PlayMode mode) {
    PlaySound(static_cast<int>(SoundId::Click));
    GameState::playMode = mode;
    ShowButtons(false);
    engine::Ref<PopUpFail> self(this);
    LeaveToMain(unlockPopup.Get(), "PopUpFail", [self] {
        if (self && self->tfmShapeDaddy) self->tfmShapeDaddy->gameObject().SetActive(true);
    });
}

void PopUpFail::OnJourneyClick() {
    LeaveForMode(PlayMode::Journey);
}
void PopUpFail::OnDailyClick() {
    LeaveForMode(PlayMode::DailyMode);
}
void PopUpFail::OnClassicClick() {
    LeaveForMode(PlayMode::ClassicNew);
}
