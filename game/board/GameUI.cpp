/*
 * Plans, fills and plays the goal card shown before a level. SetUpPreview turns the board data and
 * the game's goals into a plan, dresses one card item per planned goal and starts PreviewRoutine.
 * That routine runs the stages in order, using TargetOf to find each goal's panel and FlyItem to
 * move the item there. Two flags link the steps: settled_ lets the flights begin, and
 * _turnOffPreview tells the outside that the preview is over. OffPreview cuts all this short.
 */
#include "game/board/GameUI.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "game/board/BoardController.h"
#include "game/board/LevelGoals.h"
#include "game/board/MSItemUI.h"
#include "game/board/MissionController.h"

using hud::PreviewTiming;

// References already set in the scene win; the container only fills the gaps.
void GameUI::Inject(engine::DiContainer& container) {
    if (!missionController) missionController = container.TryResolve<MissionController>();
    if (!board) board = container.TryResolve<BoardController>();
}

// Returns null both for a slot outside the card and for an entry left empty, so callers need a
// single test.
MSItemUI* GameUI::Item(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(lstMsItem.size())) return nullptr;
    return lstMsItem[static_cast<size_t>(slot)].Get();
}

// Both flags are cleared before the routine starts: a leftover settled_ would let the flights
// begin before the card has arrived, and a leftover _turnOffPreview would report the preview as
// over at once.
void GameUI::SetUpPreview(const BoardDataModel& boardData) {
    _boardData = boardData;
    _itemCount = 0;
    _turnOffPreview = false;
    settled_ = false;
    const LevelGoals goals = LevelGoals::OfGame();
    plan_ = hud::PlanPreview(boardData, goals.isGem, goals.isScore, goals.scoreCondition,
                             static_cast<int>(lstMsItem.size()));
    // Planning problems are only logged; the items that could be planned are still shown.
    for (const std::string& problem : plan_.problems)
        engine::Log::Error("GameUI: the goal preview: " + problem);
    _itemCount = plan_.gemItemCount;

    // Only the goals' items show on the card.
    for (size_t i = 0; i < lstMsItem.size(); ++i)
        if (lstMsItem[i]) lstMsItem[i]->gameObject().SetActive(false);
    for (const hud::PreviewItem& planned : plan_.items) {
        MSItemUI* item = Item(planned.slot);
        if (!item) {
            engine::Log::Error("GameUI: goal item " + std::to_string(planned.slot) +
                               " is missing from the card");
            // One missing item does not stop the others from being filled.
            continue;
        }
        item->gameObject().SetActive(true);
        std::string sprite;
        switch (planned.goal) {
            case hud::PreviewGoal::CollectTotal:
                engine::Log::Info("value " + planned.text);
                sprite = sprCollectGem;
                break;
            case hud::PreviewGoal::Gem:
                if (planned.gemType < static_cast<int>(lstSprGem.size()))
                    sprite = lstSprGem[static_cast<size_t>(planned.gemType)];
                else
                    engine::Log::Error("GameUI: no gem picture for colour " +
                                       std::to_string(planned.gemType));
                break;
            case hud::PreviewGoal::Score:
                sprite = scoreSpr;
                break;
        }
        // Without a picture name the item keeps the image it has, but its text is still set.
        if (!sprite.empty()) item->SetImgItem(sprite);
        item->SetTxtMission(planned.text);
    }

    // The panel starts fully transparent because the routine fades it in from its current alpha.
    if (imgBlackPanel) {
        imgBlackPanel->gameObject().SetActive(true);
        imgBlackPanel->SetAlpha(0.f);
    }
    // An earlier preview switched the layout off for its flights; it has to be on again to place
    // the items on the card.
    if (hrzGroup) hrzGroup->SetEnabled(true);
    // Two routines at once would move the same card and items, so a running one is stopped first.
    if (preview_.IsRunning()) StopRoutine(preview_);
    preview_ = StartRoutine(PreviewRoutine(), "GameUI.Preview");
}

// Raises the same flag as a finished preview, so code that checks it sees no difference between a
// skipped and a completed one.
void GameUI::OffPreview() {
    if (preview_.IsRunning()) StopRoutine(preview_);
    if (imgBlackPanel) imgBlackPanel->gameObject().SetActive(false);
    _turnOffPreview = true;
}

// Finds the panel by goal: the total and the score have theirs on the mission controller, and a
// gem uses its colour as an index into the board's list. With a list of 5, colours 0 to 4 can have
// a target and 5 is reported as missing. The result is a world position, and out is left untouched
// on failure.
bool GameUI::TargetOf(const hud::PreviewItem& item, engine::Vector3& out) const {
    engine::Transform* target = nullptr;
    switch (item.goal) {
        case hud::PreviewGoal::CollectTotal:
            if (missionController) target = missionController->TfmBlockTotal.Get();
            break;
        case hud::PreviewGoal::Gem:
            if (board && item.gemType >= 0 && item.gemType < static_cast<int>(board->lstTfmBoardMs.size()))
                target = board->lstTfmBoardMs[static_cast<size_t>(item.gemType)].Get();
            break;
        case hud::PreviewGoal::Score:
            if (missionController) target = missionController->TfmScoreFinish().Get();
            break;
    }
    if (!target) {
        engine::Log::Error("GameUI: goal item " + std::to_string(item.slot) + " has no panel to fly to");
        return false;
    }
    out = target->position();
    return true;
}

// Moves and shrinks the item at the same time, then flashes and hides it. The item is held by Ref
// and tested again after each wait, as it may be destroyed in between.
engine::Routine GameUI::FlyItem(engine::Ref<MSItemUI> item, engine::Vector3 target) {
    if (!item) co_return;
    engine::Transform& t = item->transform();
    // Done before the start point is read, so the curve begins where the item stands under its new
    // parent.
    if (imgBlackPanel) t.SetParent(&imgBlackPanel->transform(), true);
    // A quadratic curve through a control point beside the straight line, so the goal swings
    // into its panel rather than sliding.
    const engine::Vector3 start = t.position();
    const engine::Vector3 mid = (start + target) * 0.5f;
    // The offset is the travel vector turned a quarter left and cut to 35 %. From (0, 0) to (200,
    // 100) the middle is (100, 50), the side is (-35, 70) and the control point is (65, 120);
    // halfway through, the item is at (82.5, 85).
    const engine::Vector3 side{-(target.y - start.y) * 0.35f, (target.x - start.x) * 0.35f, 0.f};
    const engine::Vector3 control = mid + side;
    engine::Ref<engine::Transform> moved(&t);
    engine::Tween move = engine::Tween::Value(0.f, 1.f, PreviewTiming::kFlight,
                                              [moved, start, control, target](float k) {
                                                  if (!moved) return;
                                                  // Blending the two legs, then blending the results,
                                                  // gives the curve: k = 0 yields start and k = 1
                                                  // yields target.
                                                  const engine::Vector3 a = start + (control - start) * k;
                                                  const engine::Vector3 b = control + (target - control) * k;
                                                  moved->SetPosition(a + (b - a) * k);
                                              })
                             .SetEase(engine::Ease::Linear)
                             .SetTarget(moved);
    (void)move;
    engine::Tween shrink =
        engine::Tween::Scale(moved, PreviewTiming::kFlightScale, PreviewTiming::kFlightScaleTime);
    // The wait follows the shrink, not the move, so kFlightScaleTime decides when the flash
    // begins.
    co_await shrink.Await(true);
    if (!item) co_return;
    item->ShowEffect();
    // Hiding the item at once would cut its effect off.
    co_await engine::WaitForSeconds(PreviewTiming::kAfterLanding);
    if (item) item->gameObject().SetActive(false);
}

engine::Routine GameUI::PreviewRoutine() {
    // Every tween targets a widget of this screen and every wait belongs to this component's
    // routine: leaving the scene mid-preview stops it all without further effects.
    auto hold = [](float seconds) { return engine::Tween::DelayedCall(seconds, {}); };

    // A missing widget is replaced by an empty delay of the same length, here and in the later
    // stages, so the preview keeps its timing without it.
    engine::Tween fadeIn = imgBlackPanel ? engine::UITween::Fade(*imgBlackPanel, PreviewTiming::kPanelAlpha,
                                                                 PreviewTiming::kFadeIn)
                                         : hold(PreviewTiming::kFadeIn);
    co_await fadeIn.Await(true);

    engine::Ref<GameUI> self(this);
    if (tfmMsPreview) {
        engine::Tween cardIn =
            engine::Tween::MoveLocal(tfmMsPreview, engine::Vector3::zero(), PreviewTiming::kCardIn)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([self] {
                    if (!self) return;
                    // The card rests for kSettle after arriving before settled_ goes up. The link
                    // ties this delay to the component, and the callback tests self as well.
                    engine::Tween::DelayedCall(
                        PreviewTiming::kSettle,
                        [self] {
                            if (self) self->settled_ = true;
                        },
                        true)
                        .SetLink(self);
                });
        co_await cardIn.Await(true);
    } else {
        // Without a card the same chain runs from a plain delay; settled_ must still be raised, or
        // the wait below would never end.
        engine::Tween cardIn = hold(PreviewTiming::kCardIn).OnComplete([self] {
            if (!self) return;
            engine::Tween::DelayedCall(
                PreviewTiming::kSettle,
                [self] {
                    if (self) self->settled_ = true;
                },
                true)
                .SetLink(self);
        });
        co_await cardIn.Await(true);
    }

    // The items keep the places the layout gave them while they fly off one by one.
    if (hrzGroup) hrzGroup->SetEnabled(false);
    // The card's tween ends before the rest period does, so awaiting the tween alone would start
    // the flights too early.
    auto settled = engine::WaitUntil([this] { return settled_; });
    co_await settled;

    // Gem and total items are gathered here and awaited as a group, while the score item is held
    // back. With two gems and a score, both gems fly together and the score follows once they are
    // done.
    std::vector<engine::Routine> gemFlights;
    const hud::PreviewItem* scoreItem = nullptr;
    for (const hud::PreviewItem& planned : plan_.items) {
        if (planned.goal == hud::PreviewGoal::Score) {
            // Points into plan_, which stays valid across the waits because SetUpPreview, which
            // replaces the plan, also stops this routine.
            scoreItem = &planned;
            continue;
        }
        engine::Vector3 target;
        MSItemUI* item = Item(planned.slot);
        if (!item) continue;
        // An item with nowhere to go is hidden now, otherwise it would stay on the card while the
        // others fly.
        if (TargetOf(planned, target))
            gemFlights.push_back(FlyItem(engine::Ref<MSItemUI>(item), target));
        else
            item->gameObject().SetActive(false);
    }
    // A plan with only a score goal has no group to wait for.
    if (!gemFlights.empty()) {
        engine::WhenAll all(std::move(gemFlights));
        co_await all;
    }
    if (scoreItem) {
        engine::Vector3 target;
        MSItemUI* item = Item(scoreItem->slot);
        if (item && TargetOf(*scoreItem, target)) {
            engine::Routine flight = FlyItem(engine::Ref<MSItemUI>(item), target);
            co_await flight;
        } else if (item) {
            item->gameObject().SetActive(false);
        }
    }

    // Reached only after every awaited flight has ended, so the card does not leave while items
    // are still on their way.
    engine::Tween cardOut = tfmMsPreview ? engine::Tween::MoveLocalY(tfmMsPreview, PreviewTiming::kCardOutY,
                                                                     PreviewTiming::kCardOut)
                                         : hold(PreviewTiming::kCardOut);
    co_await cardOut.Await(true);

    engine::Tween fadeOut = imgBlackPanel
                                ? engine::UITween::Fade(*imgBlackPanel, 0.f, PreviewTiming::kFadeOut)
                                : hold(PreviewTiming::kFadeOut);
    co_await fadeOut.Await(true);
    // Raised only after the fade-out, so whoever waits for the end of the preview does not go on
    // under a panel that is still dark.
    _turnOffPreview = true;
    if (imgBlackPanel) imgBlackPanel->gameObject().SetActive(false);
}
