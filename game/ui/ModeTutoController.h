// The goal tutorial popup: once per goal kind at a game start (the start-up waits until it is
// closed), once for the daily quests, and as the how-to-play book with a page per goal kind and a
// last coming-soon page. It lives across scenes; the fairy beside it belongs to the scene and is
// looked up at each use. Which kinds were taught is saved in TUTO_MODE_WATCH before a popup opens.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Effects.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/ui/model/ModeTutoRules.h"

class ModeTutoUI;
class TranslateController;

class ModeTutoController : public engine::Behaviour {
public:
    // The cover's time to open or close when its animator tells none.
    static constexpr float kCoverSeconds = 0.4f;
    // Where the fairy talks from: the popup's top left corner, clear of the clip, the title and
    // the close button.
    static constexpr float kFairyX = -380.f;
    static constexpr float kFairyY = 650.f;
    static constexpr float kFairyOffX = -1500.f;

    engine::Ref<engine::GameObject> gobjCloseBtn;
    engine::Ref<ModeTutoUI> modeTutoUi;
    engine::Ref<engine::VideoPlayer> vidPlayer;
    std::vector<engine::VideoClip> lstTutoVid;
    // Triggers "open" (uncovers the clip) and "close".
    engine::Ref<engine::Animator> animatorCover;

    void Inject(engine::DiContainer& container) override;

    // At a game start, after the level is laid out: teaches the level's first untaught goal kind.
    void CheckCurrentModeTuto(const BoardDataModel& boardData);
    // When the daily screen shows: the quests page, once.
    void ShowPresentDaily();
    // The how-to-play book, from its first page.
    void OpenTutoMode();
    void OnNextBtnClick();
    void OnBackBtnClick();
    // The close button: ends whatever page routine runs and closes the popup.
    void CloseTutoMode();

    bool IsClosePopup() const { return isClosePopup_; }
    // What the game's start-up waits for.
    bool IsDone() const { return isClosePopup_; }
    // The page shown and what the buttons and the cover are doing (read by tests).
    const TutoBookState& Book() const { return book_; }
    int CurrentTuto() const { return book_.page; }
    bool IsCoverOpen() const { return coverOpen_; }
    bool IsBusy() const { return pageRoutine_.IsRunning() || closeRoutine_.IsRunning(); }

private:
    int ClipCount() const { return static_cast<int>(lstTutoVid.size()); }
    void ShowKind(MissionType kind);
    void SetGuideText(int index);
    void PrepareVideo(int index);
    void PlayVideo();
    void StartPage(engine::Routine routine, const char* name);
    void FairyFlyIn();
    // The fairy lives on the game's canvas, under the popup's; while the popup shows she is drawn
    // above it (her own sort order), and back in her layer once she has flown off.
    void SeatFairyOverPopup(bool over);
    int PopupSortingOrder() const;
    engine::Routine AnimateCover(bool open);
    // Lifts the clip's cover without waiting for it (it fades while the popup comes up).
    void UncoverAtOnce();
    engine::Routine ShowKindRoutine(int kind);
    engine::Routine OpenBookRoutine();
    engine::Routine NextRoutine();
    engine::Routine BackRoutine();
    engine::Routine CloseRoutine();

    engine::Ref<TranslateController> translate_;
    TutoBookState book_;
    bool isClosePopup_ = true;
    bool coverOpen_ = false;
    engine::RoutineHandle pageRoutine_;
    engine::RoutineHandle closeRoutine_;
};
