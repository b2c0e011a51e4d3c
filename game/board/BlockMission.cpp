/*
 * Shows one goal as a count, with a pulse on change and a done mark at zero or below. InitData and
 * UpdateUI serve a single gem colour, the TotalBlock pair a level total; both write the text
 * through SetCount. Of the two pairs, only the first stores its count in _countBlock. Scene
 * handles may be empty, so they are tested before use.
 */
#include "game/board/BlockMission.h"

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "game/board/model/MissionProgress.h"

namespace {

void LogMissingText(const engine::GameObject& go) {
    engine::Log::Error("The game object " + go.name() + " : text = null!!!");
}

}  // namespace

void BlockMission::SetCount(int value) {
    if (!txtCount) {
        LogMissingText(gameObject());
        return;
    }
    // Never below "0": collecting more than the target still reads as met.
    txtCount->SetText(BadgeViewFor(value).text);
}

void BlockMission::ShowDone() {
    if (imgComplete) imgComplete->SetEnabled(true);
    if (imgAvt) imgAvt->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.f));
}

void BlockMission::InitData(const GemCondition& condition, const std::string& sprite) {
    _type = GemTypeFromInt(condition.gemType);
    _countBlock = condition.value;
    if (imgAvt) imgAvt->SetSprite(sprite);
    SetCount(_countBlock);
    if (imgComplete) imgComplete->SetEnabled(false);
}

void BlockMission::InitDataTotalBlock(int count) {
    SetCount(count);
    if (imgComplete) imgComplete->SetEnabled(false);
}

void BlockMission::Pulse(std::function<void()> atTop) {
    if (gobjEffect) gobjEffect->SetActive(true);
    // With no text to scale, atTop still runs, at once, so a count stored by the callback is not
    // lost.
    if (!txtCount) {
        if (atTop) atTop();
        if (gobjEffect) gobjEffect->SetActive(false);
        return;
    }
    // The callbacks run after this call returns, when the badge may be gone, so they capture
    // handles and not `this`.
    engine::Ref<engine::Transform> text(&txtCount->transform());
    engine::Ref<engine::GameObject> effect = gobjEffect;
    engine::Tween::KillTarget(text);
    engine::Tween::Scale(text, kPulseScale, kPulseUp).OnComplete([text, effect, atTop] {
        if (atTop) atTop();
        if (!text) return;
        // The glow goes off only once the text is back at scale 1, about 0.65 + 0.6 = 1.25 after
        // the start.
        engine::Tween::Scale(text, 1.f, kPulseDown).OnComplete([effect] {
            if (effect) effect->SetActive(false);
        });
    });
}

void BlockMission::UpdateUI(const GemCondition& condition) {
    // _countBlock changes at the top of the pulse, while the text changes at once. Going from 5 to
    // 4, CountBlock() still returns 5 during the rise, and a second call in that time pulses
    // again.
    if (_countBlock != condition.value) {
        engine::Ref<BlockMission> self(this);
        const int value = condition.value;
        Pulse([self, value] {
            if (self) self->_countBlock = value;
        });
    }
    SetCount(condition.value);
    if (condition.value <= 0) ShowDone();
}

void BlockMission::UpdateUITotalBlock(int count) {
    SetCount(count);
    // No previous total is kept to compare with, so each call pulses, even for an unchanged count.
    Pulse({});
    if (count <= 0) ShowDone();
}
