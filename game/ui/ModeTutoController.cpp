/*
 * Runs the tutorial popup in two forms: a single page for one mission kind, and a book the player
 * leafs through. The book's state lives in book_, and ReduceTutoBook works out each following
 * state. Opening and page turns run as one replaceable page routine, while closing has a routine
 * of its own. Each step hides the clip behind a cover before changing it and keeps the buttons off
 * until the new page is ready. isClosePopup_ turns true when a close has finished or when there is
 * nothing to wait for.
 */
#include "game/ui/ModeTutoController.h"

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/ui/Canvas.h"
#include "game/board/CharController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ModeTutoUI.h"

using namespace engine;

void ModeTutoController::Inject(DiContainer& container) {
    // The translator is optional; without it the popup opens with empty texts.
    translate_ = container.TryResolveRef<TranslateController>();
}

void ModeTutoController::CheckCurrentModeTuto(const BoardDataModel& boardData) {
    if (gobjCloseBtn) gobjCloseBtn->SetActive(true);
    // Cleared before the choice is made, so each path that shows nothing has to set it again.
    isClosePopup_ = false;
    auto db = DBController::Instance();
    if (!db) {
        // Without the store a kind could never be marked as taught: show nothing.
        Log::Warning("ModeTutoController: no data store, no goal tutorial");
        isClosePopup_ = true;
        return;
    }
    TutoModeWatch watch = db->TUTO_MODE_WATCH.Get();
    const ModeTutoChoice choice = ChooseModeTuto(GameState::playMode, boardData, watch);
    if (choice.kind != MissionType::NONE) {
        db->TUTO_MODE_WATCH = watch;  // marked before the popup opens: taught once, even if closed at once
        ShowKind(choice.kind);
    }
    // Covers both no tutorial at all and one that play need not wait for.
    if (!choice.waits) isClosePopup_ = true;
}

void ModeTutoController::ShowPresentDaily() {
    if (gobjCloseBtn) gobjCloseBtn->SetActive(true);
    auto db = DBController::Instance();
    if (!db) {
        isClosePopup_ = true;
        return;
    }
    TutoModeWatch watch = db->TUTO_MODE_WATCH.Get();
    // The watch record is a local copy, and it is written back only when the daily tutorial is
    // really going to be shown.
    if (!ChooseDailyTuto(watch)) {
        isClosePopup_ = true;
        return;
    }
    db->TUTO_MODE_WATCH = watch;
    ShowKind(MissionType::COMPLETE_QUEST);
}

void ModeTutoController::OpenTutoMode() {
    // The book counts as open until the closing routine's last steps, so a new one cannot start
    // over a popup still sliding away.
    if (book_.open || closeRoutine_.IsRunning()) {
        Log::Warning("ModeTutoController: the tutorial popup is already open");
        return;
    }
    if (gobjCloseBtn) gobjCloseBtn->SetActive(true);
    isClosePopup_ = false;
    // The state is set first, since the guide text and the counter below are both derived from it.
    book_ = OpenTutoBook(ClipCount());
    SetGuideText(TutoContentIndex(book_));
    if (ClipCount() > 0) PrepareVideo(0);
    if (modeTutoUi) {
        modeTutoUi->SetTutoModeText(TutoCounterText(book_));
        modeTutoUi->DeActiveBtnBack();
        // Both buttons start hidden and disabled; OpenBookRoutine brings them in once the popup is
        // up.
        modeTutoUi->DeActiveBtnNext();
        modeTutoUi->SetBtnStatus(false, false);
    }
    StartPage(OpenBookRoutine(), "ModeTuto.OpenBook");
}

void ModeTutoController::OnNextBtnClick() {
    if (IsBusy()) return;
    // The next state is worked out here only to see whether there is a page to turn to. An equal
    // state means there is none, and the routine computes the state again and stores it itself.
    const TutoBookState next = ReduceTutoBook(book_, TutoBookAction::Next);
    if (next == book_) return;
    StartPage(NextRoutine(), "ModeTuto.Next");
}

void ModeTutoController::OnBackBtnClick() {
    if (IsBusy()) return;
    const TutoBookState back = ReduceTutoBook(book_, TutoBookAction::Back);
    if (back == book_) return;
    StartPage(BackRoutine(), "ModeTuto.Back");
}

void ModeTutoController::CloseTutoMode() {
    // A second press during the close, or a press with no open book, does nothing.
    if (!book_.open || closeRoutine_.IsRunning()) return;
    // The page routine ends here: no tween chain keeps running on the panel, no clip starts on a
    // closing popup.
    pageRoutine_.Stop();
    if (modeTutoUi) {
        modeTutoUi->KillTweens();
        // The dimming is only a picture from now on; the book itself goes with its slide.
        if (modeTutoUi->imgBlackPanel) modeTutoUi->imgBlackPanel->raycastTarget = false;
        modeTutoUi->DeActiveBtnBack();
        modeTutoUi->DeActiveBtnNext();
    }
    if (gobjCloseBtn) gobjCloseBtn->SetActive(false);
    if (vidPlayer) vidPlayer->Pause();
    closeRoutine_ = StartRoutine(CloseRoutine(), "ModeTuto.Close");
}

void ModeTutoController::ShowKind(MissionType kind) {
    if (book_.open) {
        Log::Warning(std::string("ModeTutoController: the popup is open, not showing ") +
                     MissionTypeName(kind));
        isClosePopup_ = true;
        return;
    }
    int index = static_cast<int>(kind);
    // A kind without a clip is only logged; the popup still opens, on the page that OpenTutoKind
    // settles on.
    if (index < 0 || index >= ClipCount()) {
        Log::Warning("ModeTutoController: no clip for " + std::string(MissionTypeName(kind)) +
                     ", showing the first page");
    }
    book_ = OpenTutoKind(ClipCount(), index);
    Log::Info(std::string("Type ") + MissionTypeName(kind));
    // The texts follow the kind itself; SetGuideText checks the index against the lists.
    SetGuideText(index < 0 ? 0 : index);
    if (modeTutoUi) {
        modeTutoUi->SetTutoModeText(TutoCounterText(book_));
        modeTutoUi->DeActiveBtnBack();
        modeTutoUi->DeActiveBtnNext();
        modeTutoUi->SetBtnStatus(false, false);
    }
    StartPage(ShowKindRoutine(book_.page), "ModeTuto.ShowKind");
}

void ModeTutoController::SetGuideText(int index) {
    Log::Info("========== _index set guide text = " + std::to_string(index));
    std::string title, text;
    if (translate_) {
        // -1 stands for the coming-soon page. ShowKind therefore turns a negative kind into 0
        // before calling, so that it does not land here.
        if (index == -1) {
            title = translate_->StrText(TextId::T_CommingSoon);
            text = title + "...";
        } else {
            const auto titles = translate_->LstStrText(ListTextId::LT_TitleHowToPlay);
            const auto guides = translate_->LstStrText(ListTextId::LT_DirHowToPlay);
            // The two lists are checked separately, so a missing guide text does not affect the
            // title. With 8 titles, index 9 logs a warning and gives title 0; an empty list gives
            // an empty text.
            auto pick = [index](const std::vector<std::string>& list, const char* what) {
                if (list.empty()) return std::string();
                const int i = CheckedTutoIndex(index, list.size());
                if (i != index)
                    Log::Warning("ModeTutoController: no " + std::string(what) + " " + std::to_string(index) +
                                 ", showing the first");
                return list[static_cast<std::size_t>(i)];
            };
            title = pick(titles, "title");
            text = pick(guides, "guide text");
        }
    }
    if (modeTutoUi) modeTutoUi->SetModeNameAndGuide(title, text);
}

void ModeTutoController::PrepareVideo(int index) {
    if (!vidPlayer) return;
    // Stopped before the list is checked, so an earlier clip does not play on when there are none
    // to show.
    vidPlayer->Stop();
    if (lstTutoVid.empty()) {
        Log::Warning("ModeTutoController: no tutorial clips");
        return;
    }
    const int i = CheckedTutoIndex(index, lstTutoVid.size());
    if (i != index)
        Log::Warning("ModeTutoController: no clip " + std::to_string(index) + ", showing the first");
    vidPlayer->clip = lstTutoVid[static_cast<std::size_t>(i)];
    // Play and pause at once: the first frame shows under the cover.
    vidPlayer->Play();
    vidPlayer->Pause();
    vidPlayer->isLooping = true;
}

void ModeTutoController::PlayVideo() {
    if (vidPlayer && !lstTutoVid.empty()) vidPlayer->Play();
}

// Only one page routine exists at a time; starting another ends the one before it.
void ModeTutoController::StartPage(Routine routine, const char* name) {
    pageRoutine_.Stop();
    pageRoutine_ = StartRoutine(std::move(routine), name);
}

void ModeTutoController::FairyFlyIn() {
    auto fairy = CharController::Instance();
    if (!fairy) return;
    // The fairy is hidden and raised above the popup before it shows its flying pose, so it is not
    // seen behind the panel first.
    fairy->HideAnimation();
    SeatFairyOverPopup(true);
    fairy->ShowAnimation(FairyAnim::fly_foward, true);
    fairy->SetFairyPos(kFairyX, kFairyY, 1.f, [] {
        // The controller is looked up again, as it may be gone by the time the flight ends.
        if (auto f = CharController::Instance()) f->ShowAnimation(FairyAnim::talk_idle, true);
    });
}

// Climbs from the popup through its parents and takes the order of the nearest canvas, or 0 when
// there is none.
int ModeTutoController::PopupSortingOrder() const {
    if (!modeTutoUi) return 0;
    for (Transform* t = &modeTutoUi->transform(); t; t = t->parent())
        if (Canvas* canvas = t->GetComponent<Canvas>()) return canvas->sortingOrder;
    return 0;
}

void ModeTutoController::SeatFairyOverPopup(bool over) {
    auto fairy = CharController::Instance();
    if (!fairy || !fairy->gobjFairy) return;
    Canvas* canvas = fairy->gobjFairy->GetComponent<Canvas>();
    if (!canvas) {
        // Lowering a fairy that never got a canvas has nothing to undo, so none is created for it.
        if (!over) return;
        canvas = &fairy->gobjFairy->AddComponent<Canvas>();
    }
    // One above the popup: an order of 10 there puts the fairy at 11. Lowering only drops the
    // override and keeps the canvas for the next time.
    canvas->sortingOrder = PopupSortingOrder() + 1;
    canvas->overrideSorting = over;
}

Routine ModeTutoController::AnimateCover(bool open) {
    // Recorded before the waits and even without an animator, so the page routines can rely on it
    // to know whether the cover must be shut.
    coverOpen_ = open;
    if (!animatorCover) co_return;
    const char* name = open ? "open" : "close";
    animatorCover->SetTrigger(name);
    // The trigger is taken on the animator's next update; then the state's own length is waited.
    auto taken = WaitForSeconds(0.f);
    co_await taken;
    float left = kCoverSeconds;
    // The trigger and the animator state share a name. Once in the state, only the rest of it is
    // waited for: a length of 0.8 with 0.1 already played leaves 0.7. Otherwise kCoverSeconds
    // applies.
    if (animatorCover && animatorCover->IsInState(name))
        left = animatorCover->currentStateLength() - animatorCover->timeInState();
    // A state already past its length gives a negative rest, which becomes no wait.
    auto wait = WaitForSeconds(left > 0.f ? left : 0.f);
    co_await wait;
}

void ModeTutoController::UncoverAtOnce() {
    // The clip's cover lifts while the popup comes up, so the popup opens on its picture.
    coverOpen_ = true;
    if (animatorCover) animatorCover->SetTrigger("open");
}

// The clip is made ready and uncovered before the popup opens, but it starts playing only once the
// popup is fully up.
Routine ModeTutoController::ShowKindRoutine(int kind) {
    PrepareVideo(kind);
    if (ClipCount() > 0) UncoverAtOnce();
    if (modeTutoUi) co_await modeTutoUi->OpenPopup();
    PlayVideo();
    FairyFlyIn();
    // Keeps the page routine running for another second while the fairy flies in.
    auto pause = WaitForSeconds(1.f);
    co_await pause;
}

Routine ModeTutoController::OpenBookRoutine() {
    if (book_.coverOpen) UncoverAtOnce();
    if (modeTutoUi) co_await modeTutoUi->OpenPopup();
    PlayVideo();
    FairyFlyIn();
    auto pause = WaitForSeconds(1.f);
    co_await pause;
    if (modeTutoUi) {
        // The buttons come last, so the player cannot leaf on before the opening is over.
        if (book_.nextShown) modeTutoUi->ActiveBtnNext();
        modeTutoUi->SetBtnStatus(book_.nextOn, book_.backOn);
    }
}

Routine ModeTutoController::NextRoutine() {
    const TutoBookState before = book_;
    // The new state is held locally until the cover is shut. If the routine is stopped during that
    // wait, book_ still describes the page on view.
    const TutoBookState after = ReduceTutoBook(before, TutoBookAction::Next);
    if (modeTutoUi) modeTutoUi->SetBtnStatus(false, false);
    // A cover that is already shut is skipped, which saves the wait for its animation.
    if (coverOpen_) co_await AnimateCover(false);
    book_ = after;
    if (TutoContentIndex(after) == -1) {
        // The coming-soon page: no clip, the cover stays shut.
        if (vidPlayer) vidPlayer->Stop();
        if (modeTutoUi) {
            modeTutoUi->SetTutoModeText(TutoCounterText(after));
            modeTutoUi->DeActiveBtnNext();
            if (after.backShown) modeTutoUi->ActiveBtnBack();
            modeTutoUi->SetBtnStatus(after.nextOn, after.backOn);
        }
        SetGuideText(-1);
        // Ends with the cover shut and coverOpen_ false, which is how BackRoutine knows not to
        // close it again.
        co_return;
    }
    if (modeTutoUi && after.backShown) modeTutoUi->ActiveBtnBack();
    // The last clip ends the book: no Next on it.
    if (modeTutoUi && !after.nextShown) modeTutoUi->DeActiveBtnNext();
    // Clip, text and counter all change behind the shut cover, and the clip plays only after the
    // cover has opened again.
    PrepareVideo(after.page);
    SetGuideText(after.page);
    if (modeTutoUi) modeTutoUi->SetTutoModeText(TutoCounterText(after));
    co_await AnimateCover(true);
    PlayVideo();
    if (modeTutoUi) modeTutoUi->SetBtnStatus(after.nextOn, after.backOn);
}

Routine ModeTutoController::BackRoutine() {
    // Worked out once at the start and stored after the cover is shut, as in NextRoutine.
    const TutoBookState after = ReduceTutoBook(book_, TutoBookAction::Back);
    if (modeTutoUi) modeTutoUi->SetBtnStatus(false, false);
    // The coming-soon page's cover is already shut.
    if (coverOpen_) co_await AnimateCover(false);
    book_ = after;
    if (modeTutoUi) {
        // Back disappears on a page that has nothing before it, and Next returns when leaving the
        // page that ended the book.
        if (!after.backShown) modeTutoUi->DeActiveBtnBack();
        if (after.nextShown) modeTutoUi->ActiveBtnNext();
        modeTutoUi->SetTutoModeText(TutoCounterText(after));
    }
    PrepareVideo(after.page);
    SetGuideText(after.page);
    co_await AnimateCover(true);
    PlayVideo();
    if (modeTutoUi) modeTutoUi->SetBtnStatus(after.nextOn, after.backOn);
}

// Clears the popup in order: the fairy flies off, the cover shuts, the clip stops and the panel
// closes. Only then is the state reset.
Routine ModeTutoController::CloseRoutine() {
    if (auto fairy = CharController::Instance()) {
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        fairy->SetFairyPos(kFairyOffX, kFairyY, 1.f);
    }
    // Gives the fairy time to leave before it is hidden and loses its place above the popup.
    auto pause = WaitForSeconds(1.5f);
    co_await pause;
    // Looked up afresh after the wait, since the controller may have gone in the meantime.
    if (auto fairy = CharController::Instance()) fairy->HideAnimation();
    SeatFairyOverPopup(false);
    // Whatever page it was closed on, an uncovered clip is covered again first.
    if (coverOpen_) co_await AnimateCover(false);
    if (vidPlayer) vidPlayer->Stop();
    if (modeTutoUi) co_await modeTutoUi->ClosePopup();
    // Changed only after the popup has closed, because an open book is what turns away new
    // tutorials until then. The flag follows last, so whoever reads it finds the book already
    // closed.
    book_ = ReduceTutoBook(book_, TutoBookAction::Close);
    isClosePopup_ = true;
}
