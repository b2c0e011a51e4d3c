// The guided first game played by one finger in the soak: the bot reads what the lesson asks
// (where the hand taps, which cells pulse, whether the rotate booster is armed) and answers with
// real pointer events through the touch system: drags from the tray onto the pulsing cells, taps
// on the booster the hand taps, a tap on the piece to turn it. Some players press Skip instead,
// at a step of their own. Either way the lesson must end in the game scene.
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BoardController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameConst.h"
#include "game/modes/TutorialAction.h"
#include "game/modes/TutorialController.h"
#include "game/modes/TutorialUI.h"
#include "tools/soak/SoakBot.h"

namespace soak {

enum class GuidedEnd { Finished, Skipped, Stuck };

class GuidedBot {
public:
    GuidedBot(engine::Harness& h, float dt, engine::SeededRandom& rng) : h_(h), dt_(dt), rng_(rng) {}

    // Plays the open guided game; Skip is pressed once step `skipAt` is reached (-1: never).
    // Stuck (with `why`) when it has not reached scene `endsIn` (the game for a first run, the
    // scene it was started from for a replay) within `limit` seconds.
    GuidedEnd Play(int skipAt, float limit, std::string& why, SceneName endsIn = SceneName::GamePlay) {
        if (!h_.RunUntil(
                [] {
                    TutorialController* c = TutorialController::Instance().Get();
                    return engine::FindObjectOfType<TutorialAction>() && c && c->CurrentStep() >= 0;
                },
                10.f, dt_)) {
            why = "the guided game did not begin";
            return GuidedEnd::Stuck;
        }
        bool skipped = false;
        float idle = 0.f;
        float spent = 0.f;
        while (spent < limit) {
            if (Ended(endsIn)) return skipped ? GuidedEnd::Skipped : GuidedEnd::Finished;
            const double before = engine::Time::unscaledTimeAsDouble();
            TutorialAction* action = engine::FindObjectOfType<TutorialAction>();
            TutorialController* controller = TutorialController::Instance().Get();
            TutorialUI* ui = controller ? controller->GetTutorialUI() : nullptr;
            // Busy: the ending runs, or the no-more-move notice lays the board out again. (The
            // shuffle's pending mark stays set once pressed, so it says nothing of the step.)
            const bool busy = !action || !controller || !ui || action->IsSkipping() ||
                              ui->IsNoMoreMoveShown() ||
                              controller->CurrentStep() >= static_cast<int>(controller->lstTutoEvent.size());
            if (busy) {
                Wait(0.25f);
            } else if (!skipped && skipAt >= 0 && controller->CurrentStep() >= skipAt) {
                skipped = TapSkip(*action);
                if (!skipped) {
                    why = "the guided game has no Skip button";
                    return GuidedEnd::Stuck;
                }
                Wait(0.5f);
            } else if (Act(*action, *ui, idle > 4.f)) {
                idle = 0.f;
            } else {
                Wait(0.25f);
                idle += 0.25f;
            }
            spent += std::max(dt_, static_cast<float>(engine::Time::unscaledTimeAsDouble() - before));
        }
        why = "the guided game did not reach " + std::string(SceneNameText(endsIn)) + " from step " +
              std::to_string(TutorialController::Instance() ? TutorialController::Instance()->CurrentStep()
                                                            : -1);
        return GuidedEnd::Stuck;
    }

    static bool Ended(SceneName endsIn) {
        SceneController* scenes = engine::FindObjectOfType<SceneController>(true);
        return scenes && !scenes->IsChanging() && scenes->CurrentScene() == endsIn &&
               !GameConst::isTutorialGame && engine::FindObjectOfType<TutorialAction>() == nullptr &&
               (endsIn != SceneName::GamePlay || SceneBoard() != nullptr);
    }

private:
    using Cell = std::pair<int, int>;
    struct Move {
        int view = -1;
        int row = 0;
        int col = 0;
    };

    void Wait(float seconds) { h_.RunFor(seconds, dt_); }

    // One answer to what the lesson asks now; false when it asks nothing the bot can see yet.
    // `impatient`: nothing was asked for a while, so the bot tries the pulsing cells anyway.
    bool Act(TutorialAction& action, TutorialUI& ui, bool impatient) {
        BoardController* board = SceneBoard();
        SpawnerController* spawner = SceneSpawner();
        if (!board || !spawner) return false;
        const Move move = BestMove(*board, *spawner, true);
        if (GameConst::isRotateMode) {
            // The armed booster turns the piece a tap lands on; a piece that already fits is lifted.
            if (move.view >= 0) {
                Drag(*spawner, *board, move, 0.4f);
            } else if (ShapeSpawnByData* piece = FirstUsable(*spawner)) {
                Tap(ToScreen(piece->transform().position()));
            } else {
                return false;
            }
            Wait(1.f);
            return true;
        }
        // The hand taps something: a booster button or a piece, whichever it is over. (With the
        // booster armed the tap is for the piece, above.)
        if (ui.IsHandShown() && ui.IsAnimating() && ui.tfmHand) {
            const engine::Vector3 hand = ui.tfmHand->position();
            engine::Transform* best = nullptr;
            float bestDistance = 0.f;
            auto consider = [&](engine::Transform* t) {
                if (!t || !t->gameObject().activeInHierarchy()) return;
                const float dx = t->position().x - hand.x, dy = t->position().y - hand.y;
                const float d = dx * dx + dy * dy;
                if (!best || d < bestDistance) best = t, bestDistance = d;
            };
            consider(action.tfmRotateBtn.Get());
            consider(action.tfmReSpawnBtn.Get());
            for (const auto& view : spawner->LstShape())
                if (view && view->IsUse()) consider(&view->transform());
            if (best) {
                Tap(ToScreen(best->position()));
                Wait(0.3f);
                // A hasty player drops a piece at once after the shuffle button.
                if (best == action.tfmReSpawnBtn.Get() && rng_.RangeInt(0, 4) == 0) {
                    if (const Move hasty = BestMove(*board, *spawner, false); hasty.view >= 0)
                        Drag(*spawner, *board, hasty, 0.2f);
                }
                Wait(1.f);
                return true;
            }
        }
        if ((ui.IsHandShown() || impatient) && move.view >= 0) {
            Drag(*spawner, *board, move, 0.2f);
            Wait(1.5f);
            return true;
        }
        return false;
    }

    static ShapeSpawnByData* FirstUsable(SpawnerController& spawner) {
        for (const auto& view : spawner.LstShape())
            if (view && view->IsUse() && view->GetShapeData() && !view->LstBabyShape().empty())
                return view.Get();
        return nullptr;
    }

    // The placement of the most lines that lays every block on a pulsing cell (`onTargets`), or
    // any placement of the most lines.
    static Move BestMove(BoardController& board, SpawnerController& spawner, bool onTargets) {
        const int n = board.GridSize();
        std::set<Cell> targets;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                Slot* slot = board.SlotAt(r, c);
                SlotUI* ui = slot ? slot->GetSlotUI() : nullptr;
                for (const auto& lit : board.lstTutoHighlight)
                    if (ui && lit.Get() == ui) targets.insert({r, c});
            }
        if (onTargets && targets.empty()) return {};
        Move best;
        long bestValue = -1;
        const auto& views = spawner.LstShape();
        for (size_t i = 0; i < views.size(); ++i) {
            ShapeSpawnByData* view = views[i].Get();
            if (!view || !view->IsUse() || !view->GetShapeData() || view->LstBabyShape().empty()) continue;
            const ShapeData& shape = *view->GetShapeData();
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    if (!board.Model().Fits(shape, r, c)) continue;
                    BoardModel after = board.Model();
                    const MoveResult result =
                        after.Place(shape, r, c, view->LstGemOnCoors(), GemTypeFromInt(view->GemType()));
                    const bool onLit =
                        std::all_of(result.targets.begin(), result.targets.end(), [&](const BoardCell& t) {
                            return targets.count({t.row, t.col});
                        });
                    if (onTargets && !onLit) continue;
                    const long value = result.lines * 1000L + static_cast<long>(result.targets.size());
                    if (value > bestValue) {
                        bestValue = value;
                        best = {static_cast<int>(i), r, c};
                    }
                }
        }
        return best;
    }

    void Tap(engine::Vector2 at) {
        engine::EventSystem& es = engine::EventSystem::current();
        es.PointerDown(at);
        h_.Step(dt_);
        es.PointerUp(at);
        h_.Step(dt_);
    }

    bool TapSkip(TutorialAction& action) {
        engine::Transform* canvas = action.tfmRotateBtn ? action.tfmRotateBtn->parent() : nullptr;
        engine::Transform* skip = canvas ? canvas->Find("SkipButton") : nullptr;
        if (!skip) return false;
        Tap(ToScreen(skip->position()));
        return true;
    }

    // Presses the piece, holds it `hold` seconds (a hold lifts it while the rotate booster is
    // armed), carries it so that its first block is over the slot, and lets go.
    void Drag(SpawnerController& spawner, BoardController& board, const Move& move, float hold) {
        engine::EventSystem& es = engine::EventSystem::current();
        ShapeSpawnByData* view = spawner.LstShape()[static_cast<size_t>(move.view)].Get();
        Slot* slot = board.SlotAt(move.row, move.col);
        if (!view || !slot) return;
        const engine::Vector2 start = ToScreen(view->transform().position());
        es.PointerDown(start);
        h_.Step(dt_);
        h_.RunFor(hold, dt_);
        if (view->LstBabyShape().empty() || !view->LstBabyShape()[0]) {
            es.PointerUp(start);
            h_.Step(dt_);
            return;
        }
        const engine::Vector3 anchor = view->LstBabyShape()[0]->position();
        const engine::Vector3 finger = engine::Camera::main().ScreenToWorldPoint({start.x, start.y, 0.f});
        const engine::Vector3 cell = slot->transform().position();
        const engine::Vector2 target =
            ToScreen({cell.x - (anchor.x - finger.x), cell.y - (anchor.y - finger.y), 0.f});
        const engine::Vector2 steps[] = {(start + target) * 0.5f, target, target + engine::Vector2(1.f, 0.f)};
        for (const engine::Vector2& at : steps) {
            es.PointerMove(at);
            h_.Step(dt_);
            h_.RunFor(0.1f, dt_);
        }
        es.PointerUp(steps[2]);
        h_.Step(dt_);
    }

    engine::Harness& h_;
    float dt_;
    engine::SeededRandom& rng_;
};

}  // namespace soak
