/*
 * Places, fills and pops a points label, then hides it by a timer; Show runs the same path with
 * fixed values.
 */
#include "game/board/EffectScore.h"

#include "engine/tween/Tween.h"
#include "game/board/model/BoardRules.h"
#include "game/foundation/model/GameState.h"

void EffectScore::ShowEffectScore(bool isScoreMission, int points, engine::Vector3 position) {
    // Outside the classic modes the label needs a score goal. Show passes true, which gets past
    // this test in any mode.
    if (!isScoreMission && !IsClassicMode(GameState::playMode)) return;
    engine::Ref<engine::GameObject> label = gobjEffectScore;
    if (!label && txtScore) label = &txtScore->gameObject();
    if (!label) return;
    // Off and on again restarts the label's pop.
    label->SetActive(false);
    engine::Transform& t = label->transform();
    // A slot at y = 50 puts the label at y = 250.
    t.SetLocalPosition(position + engine::Vector3{0.f, kRise, 0.f});
    label->SetActive(true);
    if (txtScore) txtScore->SetText("+" + std::to_string(points));
    // A pop still running from the last move would fight the new one over the same scale.
    engine::Tween::KillTarget(&t);
    t.SetLocalScale({0.6f, 0.6f, 1.f});
    engine::Tween::Scale(&t, 1.f, 0.2f).SetEase(engine::Ease::OutBack).SetRealtime();
    Invoke(
        [label] {
            if (label) label->SetActive(false);
        },
        kShowTime, true);
}

void EffectScore::Show() {
    ShowEffectScore(true, 99, {0.f, 0.f, 0.f});
}
