// One goal badge of the game screen: a gem colour and how many are still to collect, or the total
// of a collect-gem level. A changed count pulses; a met goal shows the done mark and greys the gem.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/model/GemType.h"
#include "game/foundation/model/LayoutRecords.h"

class BlockMission : public engine::Behaviour {
public:
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseUp = 0.65f;
    static constexpr float kPulseDown = 0.6f;

    void InitData(const GemCondition& condition, const std::string& sprite);
    void InitDataTotalBlock(int count);
    void UpdateUI(const GemCondition& condition);
    void UpdateUITotalBlock(int count);

    int CountBlock() const { return _countBlock; }
    void SetCountBlock(int value) { _countBlock = value; }
    GemType Type() const { return _type; }
    void SetType(GemType value) { _type = value; }

    // Set in the scene.
    engine::Ref<engine::Image> imgAvt;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Image> imgComplete;
    engine::Ref<engine::GameObject> gobjEffect;

private:
    void SetCount(int value);
    void ShowDone();
    // The glow and the count's scale pulse; `atTop` runs when the text is at its largest.
    void Pulse(std::function<void()> atTop);

    GemType _type = GemType::NONE;
    int _countBlock = 0;
};
