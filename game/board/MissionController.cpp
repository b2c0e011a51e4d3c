/*
 * Drives the goal panels in two phases: the Init methods switch a panel on and set its first
 * numbers, then the UpdateUI methods push new numbers into badges, texts and tweens. Gem and score
 * set-up both write GameState::isBlockMission and, on phones, the level label's height, so
 * whichever runs last decides them. The values behind the getters change at once, while the
 * picture may follow later through a delayed call or a tween. Scene references may be empty, and
 * the steps that need them are then skipped.
 */
#include "game/board/MissionController.h"

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UITween.h"
#include "game/board/BlockMission.h"
#include "game/board/LevelGoals.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameState.h"

namespace {

// Changes y alone and keeps x; a null rect is ignored, so callers can pass a reference that was
// not set.
void SetY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    engine::Vector2 p = rect->anchoredPosition();
    p.y = y;
    rect->SetAnchoredPosition(p);
}

}  // namespace

void MissionController::Inject(engine::DiContainer& container) {
    soundController = container.TryResolve<SoundController>();
}

// The result is empty when no target text is set, so callers must test it before use.
engine::Ref<engine::Transform> MissionController::TfmScoreFinish() const {
    if (!txtScoreFinish) return {};
    return engine::Ref<engine::Transform>(&txtScoreFinish->transform());
}

void MissionController::ShowGemPanel(engine::GameObject* panel, engine::RectTransform* rect) {
    if (panel) panel->SetActive(true);
    const bool hasScoreGoal = LevelGoals::Current().isScore;
    // Written before the phone check because it applies to every layout; only the positions below
    // are for phones.
    GameState::isBlockMission = !hasScoreGoal;
    if (!GameState::isPhoneLayout) return;
    const MissionPanelPlacement place = PhoneGemPanelPlacement(hasScoreGoal);
    SetY(rect, place.panelY);
    SetY(rtfmLevel.Get(), place.levelLabelY);
}

BlockMission* MissionController::BadgeFor(int gemType) const {
    // A colour without a badge changes nothing rather than reading past the list.
    const std::optional<int> index = BadgeIndexFor(gemType);
    // The limit is the number of badges actually set: with 4 of them, index 4 gives nullptr.
    if (!index || *index >= static_cast<int>(lstBlockMission.size())) return nullptr;
    return lstBlockMission[static_cast<size_t>(*index)].Get();
}

void MissionController::InitDataBlockMision(const std::vector<GemCondition>& conditions) {
    ShowGemPanel(gobjMissionBlock.Get(), rctfMissionBlock.Get());
    for (const GemCondition& c : conditions) {
        BlockMission* badge = BadgeFor(c.gemType);
        if (!badge) continue;
        badge->gameObject().SetActive(true);
        // The sprite list may be shorter than the badge list; the badge then gets an empty name. A
        // negative colour would become a huge size_t and fail the same test.
        const size_t index = static_cast<size_t>(c.gemType);
        badge->InitData(c, index < lstSpriteBlock.size() ? lstSpriteBlock[index] : std::string());
    }
    // Keeps the whole list, including colours that had no badge.
    shownTargets_ = conditions;
}

void MissionController::InitMissionCountBlock(int total) {
    ShowGemPanel(gobjMissionCountBlock.Get(), rctfMissionCountBlock.Get());
    _countBlockRemain = total;
    if (blockTotal) blockTotal->InitDataTotalBlock(total);
}

void MissionController::InitDataScoreMission(int target) {
    GameState::isBlockMission = false;
    GameState::scoreTarget = target;
    if (gobjMissionScore) gobjMissionScore->SetActive(true);
    scoreBar_.Init(target);
    _scoreTarget = target;
    _scoreProgress = 0;
    shownScore_ = 0;
    if (imgFillScore) imgFillScore->SetFillAmount(0.f);
    if (txtScoreCur) txtScoreCur->SetText("0");
    if (txtScoreFinish) txtScoreFinish->SetText(std::to_string(target));
    if (tfmHandle) {
        // A slide still running would carry the marker away again after the reset.
        engine::Tween::KillTarget(tfmHandle);
        engine::Vector3 p = tfmHandle->localPosition();
        p.x = MissionScoreBar::kMarkerStartX;
        tfmHandle->SetLocalPosition(p);
    }
    if (GameState::isPhoneLayout)
        SetY(rtfmLevel.Get(), PhoneLevelLabelYWithScore(LevelGoals::Current().isGem));
}

// The score part goes second: its isBlockMission value and, on phones, its label height replace
// those the gem part wrote.
void MissionController::InitMissionBlockScore(const std::vector<GemCondition>& conditions, int target) {
    InitDataBlockMision(conditions);
    InitDataScoreMission(target);
}

void MissionController::InitMissionCountBlockScore(int total, int target) {
    InitMissionCountBlock(total);
    InitDataScoreMission(target);
}

void MissionController::UpdateUIBlockMission(const std::vector<GemCondition>& targets) {
    shownTargets_ = targets;
    if (soundController) soundController->PlaySound(SoundId::MoveCrystal, false);
    engine::Ref<MissionController> self(this);
    // The badges change once the collected gems have flown in.
    Invoke(
        [self, targets] {
            // The controller may be gone after the delay. The targets are held as a copy, so two
            // updates 1 s apart also reach the badges 1 s apart, each with its own numbers.
            if (!self) return;
            if (self->soundController) self->soundController->PlaySound(SoundId::Crystal, false);
            for (const GemCondition& c : targets)
                if (BlockMission* badge = self->BadgeFor(c.gemType)) badge->UpdateUI(c);
        },
        kGemUpdateDelay, true);
}

void MissionController::UpdateUICountBlockMission(int remaining) {
    // Stored as given, so ShownCount() can return a negative number.
    _countBlockRemain = remaining;
    if (blockTotal) blockTotal->UpdateUITotalBlock(remaining);
}

void MissionController::UpdateUIScoreMission(int score) {
    shownScore_ = score;
    if (txtScoreCur) txtScoreCur->SetText(std::to_string(score));
    if (imgFillScore) {
        // Scores can arrive less than 0.5 s apart; without this, two tweens would write the same
        // fill.
        engine::Tween::KillTarget(imgFillScore);
        engine::UITween::Fill(*imgFillScore, scoreBar_.FillFor(score), kScoreBarTime)
            .SetEase(engine::Ease::Linear);
    }
    // Stays 0 without an image or rect; Advance still runs, and the progress is read after it.
    float width = 0.f;
    if (imgFillScore)
        if (engine::RectTransform* rect = engine::RectOf(*imgFillScore)) width = rect->rect().width;
    const float step = scoreBar_.Advance(score, width);
    _scoreProgress = scoreBar_.Progress();
    if (tfmHandle && step != 0.f) {
        // The step is a distance, not a position: a marker at x 40 with a step of 12 slides to 52.
        const float to = tfmHandle->localPosition().x + step;
        engine::Tween::KillTarget(tfmHandle);
        engine::Tween::MoveLocalX(tfmHandle, to, kScoreBarTime).SetEase(engine::Ease::Linear);
    }
}

void MissionController::UpdateUIMissionCountBlockScore(int remaining, int score) {
    UpdateUICountBlockMission(remaining);
    UpdateUIScoreMission(score);
}
