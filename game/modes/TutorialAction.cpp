/*
 * Leads the player through a guided game of five steps and then on to the next scene. Awake
 * registers this object as the current guided game and hands the tray and the rotate booster
 * static hooks that ask it for the step. FirstAction fetches the tutorial controller, which the
 * later steps rely on; placements, rotations and delayed calls then ask that controller for the
 * next step. Once SkipAction sets isSkipping, the steps after the first and the delayed step
 * callbacks return without acting, and Finish chooses the scene.
 */
#include "game/modes/TutorialAction.h"

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardController.h"
#include "game/board/CharController.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/levels/LoadBoardByJson.h"
#include "game/modes/TutorialController.h"
#include "game/modes/TutorialUI.h"
#include "game/modes/model/GuidedGameRules.h"
#include "game/services/Tracking.h"

namespace {

// Off the left edge of the canvas, where the boosters wait until their step.
constexpr float kParkedX = -1000.f;
// Where the fairy talks from: over the right end of the board's top rows, which the prepared
// boards leave free, so she never hides a target.
constexpr float kFairyX = 380.f;
constexpr float kFairyY = 420.f;

// The hooks the tray and the rotate booster call; they ask whichever guided game is registered.
int StepHook() {
    // Step 0 is also the answer when no guided game is registered, so callers can't tell the two
    // apart from this number.
    IGuidedGame* game = IGuidedGame::Current();
    return game ? game->GuidedStep() : 0;
}
void HideHandHook() {
    if (IGuidedGame* game = IGuidedGame::Current()) game->HideHand();
}
void RotateNextHook() {
    if (IGuidedGame* game = IGuidedGame::Current()) game->RotateNext();
}

}  // namespace

// References that are already set are kept; the container fills only the empty ones.
void TutorialAction::Inject(engine::DiContainer& container) {
    if (!boardController) boardController = container.TryResolve<BoardController>();
    if (!spawnerController) spawnerController = container.TryResolve<SpawnerController>();
    if (!sceneController) sceneController = container.TryResolveRef<SceneController>();
}

// The home positions must be read before FirstAction parks the buttons. Read later, they would
// hold kParkedX and the slide-in would end off the canvas.
void TutorialAction::Awake() {
    IGuidedGame::SetCurrent(this);
    RotateController::tutorialStep = StepHook;
    RotateController::tutorialHideHand = HideHandHook;
    RotateController::tutorialRotateNext = RotateNextHook;
    ShapeSpawnByData::tutorialStep = StepHook;
    if (tfmRotateBtn) rotateHomeX_ = tfmRotateBtn->localPosition().x;
    if (tfmReSpawnBtn) reSpawnHomeX_ = tfmReSpawnBtn->localPosition().x;
}

// The hooks are dropped only when no guided game is left. If another one has registered meanwhile,
// they stay, because they look up the current game at each call and so serve it too.
void TutorialAction::OnDestroy() {
    IGuidedGame::ClearCurrent(this);
    if (IGuidedGame::Current() == nullptr) {
        RotateController::tutorialStep = nullptr;
        RotateController::tutorialHideHand = nullptr;
        RotateController::tutorialRotateNext = nullptr;
        ShapeSpawnByData::tutorialStep = nullptr;
    }
}

TutorialUI* TutorialAction::UI() const {
    return tutorialController ? tutorialController->GetTutorialUI() : nullptr;
}

// A negative step from the controller, like a missing controller, is reported as 0.
int TutorialAction::GuidedStep() const {
    return tutorialController ? std::max(tutorialController->CurrentStep(), 0) : 0;
}

// ---- helpers ----

void TutorialAction::LoadBoard(const std::string& path, const std::vector<Cell>& targets) {
    if (!loadBoard) {
        engine::Log::Error("TutorialAction: no board loader; the guided board stays as it is");
        return;
    }
    loadBoard->LoadBoardTutorial(LoadBoardByJson::ReadLayout(path), targets, path);
}

// An unknown shape name is logged and the view keeps what it held, so a misspelt name shows up as
// a wrong tray rather than a crash.
void TutorialAction::PutPiece(int view, const std::string& shape) {
    const ScriptableShapeData* asset = ShapeLibrary::Shipped().FindByName(shape);
    if (!asset) engine::Log::Error("TutorialAction: no shape " + shape + " for the guided tray");
    if (spawnerController && asset) spawnerController->SpawnByIndex(view, asset, 0, false);
}

void TutorialAction::HideView(int view) {
    if (spawnerController) spawnerController->HideShapeByIndex(view);
}

// A missing spawner, an index out of range or an empty view gives a default vector, so callers can
// pass the result on unchecked.
engine::Vector3 TutorialAction::ViewPosition(int view) const {
    if (!spawnerController) return {};
    const auto& views = spawnerController->LstShape();
    if (view < 0 || view >= static_cast<int>(views.size()) || !views[static_cast<size_t>(view)]) return {};
    return views[static_cast<size_t>(view)]->transform().position();
}

engine::Ref<engine::Transform> TutorialAction::SlotTransform(int row, int col) const {
    Slot* slot = boardController ? boardController->SlotAt(row, col) : nullptr;
    return slot ? engine::Ref<engine::Transform>(&slot->transform()) : engine::Ref<engine::Transform>();
}

// A slide still running would go on moving the button after it was parked, so its tween is killed
// first.
void TutorialAction::ParkButton(const engine::Ref<engine::Transform>& button) {
    if (!button) return;
    engine::Tween::KillTarget(button);
    engine::Vector3 p = button->localPosition();
    p.x = kParkedX;
    button->SetLocalPosition(p);
}

// Any button other than the rotate one is sent to the respawn button's home. The hand appears only
// on arrival, since its start position is taken from the button, and by then the tutorial may have
// been skipped or destroyed, hence the fresh checks.
void TutorialAction::SlideInButton(const engine::Ref<engine::Transform>& button) {
    if (!button) return;
    const float home = button == tfmRotateBtn ? rotateHomeX_ : reSpawnHomeX_;
    engine::Ref<TutorialAction> self(this);
    engine::Tween::MoveLocalX(button, home, 1.f).OnComplete([self, button] {
        if (!self || self->isSkipping || !button) return;
        if (TutorialUI* ui = self->UI()) {
            ui->SetFirstPosHand(button->position());
            ui->ShowAnim();
            ui->ShowHand();
        }
    });
}

// The old routine is stopped first, or two loops would drive the same outlines against each other.
void TutorialAction::RestartHighlight() {
    StopRoutine(highlightRoutine);
    highlightRoutine = StartRoutine(Highlight(), "TutorialHighlight");
}

// Pulses the target outlines until the list is empty, after which it ends and needs
// RestartHighlight for the next board. The first outline's alpha sets the fade for the whole list,
// which keeps the slots in step. From 0.5 the goal is 0.2, and from 0.2 it is 0.5 again; a value
// between the limits, such as 0.35, goes to 0 first and joins the cycle from there.
engine::Routine TutorialAction::Highlight() {
    while (boardController && !boardController->lstTutoHighlight.empty()) {
        SlotUI* first = boardController->lstTutoHighlight.front().Get();
        const float from = first ? first->UIOutlineAlpha() : SlotUI::kHighlightAlpha;
        const float to = from >= 0.4f ? 0.2f : (from <= 0.3f ? 0.5f : 0.f);
        for (auto& ui : boardController->lstTutoHighlight)
            if (ui) ui->SetHLTutorial(from, to, 1.f);
        co_await engine::WaitForSeconds(1.2f);
    }
}

// ---- the steps ----

void TutorialAction::FirstAction() {
    // The controller comes first because UI() goes through it and would give null for the calls
    // below.
    tutorialController = TutorialController::Instance();
    if (tutorialController) tutorialController->RealStep = 0;
    if (TutorialUI* ui = UI()) ui->ShowGuideTxtByIndex(0);
    // The fairy belongs to the scene: looked up at each use.
    if (auto fairy = CharController::Instance()) {
        fairy->HideAnimation();
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        fairy->SetFairyPos(kFairyX, kFairyY, 1.f, [] {
            if (auto f = CharController::Instance()) f->ShowAnimation(FairyAnim::talk_idle, true);
        });
    }
    ParkButton(tfmRotateBtn);
    ParkButton(tfmReSpawnBtn);
    LoadBoard(boardData_1, lstUnfill_1);
    // Only the middle view keeps a piece, so the hand can start from view 1 and there is no other
    // piece to choose.
    HideView(0);
    HideView(2);
    PutPiece(1, shapeDataAct_1);
    if (TutorialUI* ui = UI()) {
        ui->SetFirstPosHand(ViewPosition(1));
        ui->ShowHand();
        ui->MoveHandToPos(SlotTransform(4, 4));
    }
    RestartHighlight();
    engine::Log::Info("Tuto 1");
}

// RealStep is the progress number that Finish reports. This step and the next share the value 1,
// so the five steps count 0, 1, 1, 2, 3 and RealStep falls one behind the controller's step from
// the third on.
void TutorialAction::SecondAction() {
    if (isSkipping) return;
    if (tutorialController) tutorialController->RealStep = 1;
    if (TutorialUI* ui = UI()) ui->ShowGuideTxtByIndex(1);
    LoadBoard(boardData_2, lstUnfill_2);
    HideView(0);
    HideView(2);
    PutPiece(1, shapeDataAct_2);
    SlideInButton(tfmRotateBtn);
    RestartHighlight();
    engine::Log::Info("Tuto 2");
}

// Works on the board and piece left by the second step, so nothing is loaded and RealStep stays.
// Only the hand changes, now leading from the middle piece to row 3, column 6.
void TutorialAction::ThirdAction() {
    if (isSkipping) return;
    if (TutorialUI* ui = UI()) {
        ui->MoveHandToPos(SlotTransform(3, 6));
        ui->SetFirstPosHand(ViewPosition(1));
        ui->ShowHand();
    }
    engine::Log::Info("Tuto 3");
}

// Also runs again when a piece is placed before the shuffle, so it must set up the whole step by
// itself: board, tray, hand and buttons.
void TutorialAction::FourthAction() {
    if (isSkipping) return;
    if (tutorialController) tutorialController->RealStep = 2;
    TutorialUI* ui = UI();
    if (ui) ui->ShowGuideTxtByIndex(4);
    LoadBoard(boardData_3, lstUnfill_3);
    // Stops at three views or at the end of the list, whichever comes first; with two shapes
    // listed, view 2 is left as it was.
    for (int i = 0; i < 3 && i < static_cast<int>(lstShapeDataAct_3.size()); ++i)
        PutPiece(i, lstShapeDataAct_3[static_cast<size_t>(i)]);
    if (ui) {
        ui->DeActiveSpecialCase();
        ui->HideAnim();
        ui->HideHand();
    }
    ParkButton(tfmRotateBtn);
    SlideInButton(tfmReSpawnBtn);
    RestartHighlight();
    engine::Log::Info("Tuto 4");
}

// Normally keeps the board of the fourth step and changes only the tray, as the shuffle being
// taught would.
void TutorialAction::FifthAction() {
    if (isSkipping) return;
    if (tutorialController) tutorialController->RealStep = 3;
    TutorialUI* ui = UI();
    if (ui) {
        ui->ShowGuideTxtByIndex(5);
        ui->HideAnim();
    }
    // A piece dropped on board 3 just before the shuffle could leave the last tray no line to
    // complete; board 3 is then laid out afresh.
    bool targetsFree = boardController && !boardController->lstTutoHighlight.empty();
    // One filled target is enough to force a new layout. An empty highlight list or a missing
    // board controller has already counted as not free, and a target without a slot is passed
    // over.
    for (const Cell& c : lstUnfill_3) {
        Slot* slot = boardController ? boardController->SlotAt(c.first, c.second) : nullptr;
        if (slot && slot->IsFill()) targetsFree = false;
    }
    if (!targetsFree) {
        LoadBoard(boardData_3, lstUnfill_3);
        RestartHighlight();
    }
    for (int i = 0; i < 3 && i < static_cast<int>(lstShapeDataAct_4.size()); ++i)
        PutPiece(i, lstShapeDataAct_4[static_cast<size_t>(i)]);
    if (ui) {
        ui->SetFirstPosHand(ViewPosition(1));
        ui->ShowHand();
        ui->MoveHandToPos(SlotTransform(4, 1));
    }
    engine::Log::Info("Tuto 5");
}

// The flag turns away repeated presses during the delay. It also holds back the no-more-move
// callback of step 3, which would otherwise lay out a step that is about to end.
void TutorialAction::DoNextAction() {
    if (isNextPending || isSkipping) return;
    isNextPending = true;
    if (TutorialUI* ui = UI()) ui->HideHand();
    engine::Ref<TutorialAction> self(this);
    Invoke(
        [self] {
            if (self && !self->isSkipping && self->tutorialController)
                self->tutorialController->DoNextAction();
        },
        kNextDelay, true);
}

// ---- what the board, the tray and the booster report ----

void TutorialAction::AfterPlacement(bool clearedLine) {
    // Three outcomes follow a placement. At step 3 it leads to the notice even if a line was
    // cleared, because that step waits for the shuffle. Elsewhere a cleared line moves the game on
    // after a delay, and a placement without one changes nothing unless the last step has become
    // impossible.
    if (isSkipping || !tutorialController) return;
    TutorialUI* ui = UI();
    if (tutorialController->CurrentStep() == 3) {
        if (!ui) return;
        engine::Ref<TutorialAction> self(this);
        // Board 3 is laid out again only while step 3 still waits for the shuffle: a shuffle
        // pressed meanwhile has already sent the game on.
        ui->ShowNoMoreMove([self] {
            if (!self || self->isSkipping || self->isNextPending || !self->tutorialController) return;
            if (self->tutorialController->CurrentStep() != 3) return;
            self->tutorialController->DoActionByIndex(3);
        });
        return;
    }
    if (!clearedLine) {
        if (tutorialController->CurrentStep() == 4 && ui && !LastStepCanBeFinished()) {
            // The last tray can no longer clear a line (two dots on crossing targets leave the
            // square no room): the notice shows and the step is laid out afresh.
            engine::Ref<TutorialAction> self(this);
            ui->ShowNoMoreMove([self] {
                if (!self || self->isSkipping || !self->tutorialController) return;
                if (self->tutorialController->CurrentStep() != 4) return;
                self->tutorialController->DoActionByIndex(4);
            });
        }
        return;
    }
    if (ui) ui->HideHand();
    engine::Ref<TutorialAction> self(this);
    // The step is taken now and compared after the delay. If two lines are cleared in quick
    // succession at step 0, both calls carry 0; the first moves the game on, and the second finds
    // another step and stops.
    const int step = tutorialController->CurrentStep();
    Invoke(
        [self, step] {
            // One line, one step: a later call for the same step does nothing.
            if (!self || self->isSkipping || !self->tutorialController) return;
            if (self->tutorialController->CurrentStep() != step) return;
            self->tutorialController->DoNextAction();
        },
        kNextDelay, false);
}

// Answers true when the board or the spawner is missing, so the notice never appears on a guess.
// Otherwise the pieces still in use are tested against the board's present bits; views already
// used up don't count.
bool TutorialAction::LastStepCanBeFinished() const {
    if (!boardController || !spawnerController) return true;
    std::vector<const ShapeData*> left;
    for (const engine::Ref<ShapeSpawnByData>& view : spawnerController->LstShape())
        if (view && view->IsUse() && view->GetShapeData()) left.push_back(view->GetShapeData());
    return guided_rules::CanStillClearALine(boardController->Model().Bits(), left);
}

void TutorialAction::OnPieceRotated() {
    if (isSkipping) return;
    if (TutorialUI* ui = UI()) {
        ui->ShowGuideTxtByIndex(3);
        ui->handMode = 0;
        ui->ActiveSpecialCase();
    }
}

void TutorialAction::HideHand() {
    if (TutorialUI* ui = UI()) ui->HideHand();
}

// Goes on at once, without the delay used after a cleared line, so the third step can move the
// hand straight to the target.
void TutorialAction::RotateNext() {
    if (isSkipping || !tutorialController) return;
    if (TutorialUI* ui = UI()) ui->ShowGuideTxtByIndex(2);
    tutorialController->DoNextAction();
}

// ---- the ending ----

void TutorialAction::SkipAction() {
    // The flag is set before anything else, so a second call does nothing and callbacks already
    // waiting give up when they fire. The controller is looked up here as well, in case the skip
    // comes before FirstAction.
    if (isSkipping) return;
    isSkipping = true;
    if (!tutorialController) tutorialController = TutorialController::Instance();
    if (tutorialController) tutorialController->SkipAllAction();
    engine::Log::Info("Tuto Done");
    GameConst::isTutorialGame = false;
    StopRoutine(highlightRoutine);
    if (TutorialUI* ui = UI()) {
        ui->DeActiveSpecialCase();
        ui->HideHand();
    }
    if (auto fairy = CharController::Instance()) {
        fairy->ShowAnimation(FairyAnim::fly_foward, true);
        fairy->SetFairyPos(-1500.f, 250.f, 2.f);
    }
    engine::Ref<TutorialAction> self(this);
    // Finish runs after kEndingDelay, and the reference is checked because the scene may have gone
    // by then.
    Invoke(
        [self] {
            if (self) self->Finish();
        },
        kEndingDelay, true);
}

void TutorialAction::Finish() {
    if (auto fairy = CharController::Instance()) fairy->HideAnimation();
    SceneController* scenes = sceneController.Get();
    DBController* db = DBController::Instance().Get();
    // Without a store the run counts as a first one, so the player still reaches the game scene.
    const bool firstTime = !db || !db->IS_SHOW_TUTORIAL.Get();
    if (firstTime) {
        // The flag is stored before the scene change, so the next run is treated as a replay: it
        // isn't tracked and goes back to where it came from.
        if (db) db->IS_SHOW_TUTORIAL = true;
        const int reached = tutorialController ? tutorialController->RealStep : 0;
        if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackingTutorialSkip(reached);
        if (!scenes) {
            engine::Log::Error("TutorialAction: no scene controller; the game cannot go on");
            return;
        }
        engine::Ref<SceneController> ref(scenes);
        // The callback is set before ChangeScene so that it is in place when the load begins. It
        // holds a checked reference, not the raw pointer.
        scenes->callBackLoadScreen = [ref] {
            if (ref) ref->FadeOutBlackScreen();
        };
        scenes->ChangeScene(SceneName::GamePlay);
        return;
    }
    if (!scenes) return;
    // A replay goes back where it was started; one started from this scene's own settings goes
    // to the main screen.
    SceneName back = scenes->PreviousScene();
    if (back == SceneName::Tutorial) back = SceneName::Main;
    // A replay that came from any other scene stays here, with no scene change.
    if (back != SceneName::GamePlay && back != SceneName::Main) return;
    engine::Ref<SceneController> ref(scenes);
    scenes->callBackLoadScreen = [ref] {
        if (ref) ref->FadeOutBlackScreen();
    };
    scenes->ChangeScene(back);
}
