// The editor's side panels: the level's goals and switches, the random fills and the fixed tray
// pieces. Each input is read when its editing ends (an empty text is ignored) and then shows the
// value the editor kept.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/LayoutRecords.h"

class ToolGame;
struct ScriptableShapeData;

// Connects an input to `apply`, which answers the value to show after editing ends.
void BindNumberInput(engine::InputField& field, std::function<int(int)> apply);
// Shows `value` in `field` without calling its listeners.
void ShowNumber(const engine::Ref<engine::InputField>& field, int value);

// The gem goal per colour and the score goal.
class GemWinCondition : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::InputField>> lstIpf;  // one per colour
    engine::Ref<engine::InputField> ipfScore;
    engine::Ref<ToolGame> toolGame;

    void Start() override;
    // Inputs follow the editor's goals and switches (read-only while the switch is off).
    void Refresh();
};

// Whether a panel's random fill is in use.
class BaseRandomGroup : public engine::Behaviour {
public:
    bool _useFeature = true;
    engine::Ref<engine::Toggle> toggle;           // the panel's own switch
    engine::Ref<engine::Toggle> companionToggle;  // shown as the opposite of _useFeature
    engine::Ref<ToolGame> toolGame;

    void OnEnable() override;
    void OnDisable() override;
    void SetCompanion();

private:
    bool shownBefore_ = false;
};

// How many cells of each kind the random fill places, under the budget of 100.
class GemRandom : public BaseRandomGroup {
public:
    std::vector<engine::Ref<engine::InputField>> lstIpf;  // input i edits the entry of gemType i + 1
    engine::Ref<engine::Text> txtRemain;

    void Start() override;
    void ResetAllValue();
    void Refresh();
};

// Colours, blocks and gems of the random fill by toggles.
class ToggleRandom : public BaseRandomGroup {
public:
    std::vector<engine::Ref<engine::Toggle>> lstToggle;  // one per colour
    engine::Ref<engine::InputField> ipfBlock;
    engine::Ref<engine::InputField> ipfNumGem;

    void Start() override;
};

// Extra gems added to the goals, split at random from a total.
class MaxNumGemCondition : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> ipfNumOfGem;
    engine::Ref<engine::Text> txtSplit;
    engine::Ref<ToolGame> toolGame;

    void Start() override;
    void Refresh();
};

// Which colours may exceed their count.
class ExceedGemChoose : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Toggle>> lstToggle;
    engine::Ref<ToolGame> toolGame;
    void Start() override;
};

// One entry of the fixed piece list.
class HardSpawnItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtShapeType;
    engine::Ref<engine::Text> txtShapeGroupId;
    engine::Ref<engine::Text> txtShapeId;
    void Show(const HardSpawnShape& shape);
};

// Picks fixed tray pieces from the shipped shape groups.
class ShapeSpawnTool : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> drdShapeType;
    engine::Ref<engine::Transform> spawnShape;  // the piece view: one image per block
    engine::Ref<engine::Text> txtShape;
    engine::Ref<ToolGame> toolGame;

    void Start() override;
    void SelectGroup(int group);
    void ShowNextIdOfShapeData();
    void AddToHardSpawnList();
    const HardSpawnShape& Shown() const { return shown_; }

private:
    void ShowShape();
    std::vector<const ScriptableShapeData*> groups_;
    int group_ = 0;
    int shape_ = 0;
    HardSpawnShape shown_;
};
