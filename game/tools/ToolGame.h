// The level layout editor's screen: 100 cells painted with the chosen brush, the brush buttons
// with their two layer toggles, and the save that writes the layout as a level file the game
// can play. The rules are in tools::LayoutEditor; these components only show them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/tools/model/LayoutEditor.h"

class ExceedGemChoose;
class GemRandom;
class GemWinCondition;
class HardSpawnItem;
class MaxNumGemCondition;
class SceneController;
class ToggleRandom;
class ToolGame;

// One cell of the editing grid.
class BlockOnBoard : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgBg;
    std::vector<engine::Ref<engine::Image>> lstBlockFill;  // one picture per brush index
    engine::Ref<engine::Text> txtGemGuard;
    engine::Ref<ToolGame> toolGame;
    int index = 0;

    void OnBlockBoardClick();
    // Shows the editor's cell.
    void Show(const tools::EditorCell& cell);
};

// One brush button; its marker shows while its brush is the selected one.
class SelectBlockItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> hand;
    int id = 0;
};

// The brush buttons and the two layer toggles.
class BlockFillTool : public engine::Behaviour {
public:
    std::vector<engine::Ref<SelectBlockItem>> lstSelectItem;
    engine::Ref<engine::Toggle> tog2Layer;
    engine::Ref<engine::Toggle> tog3Layer;
    engine::Ref<ToolGame> toolGame;

    void Start() override;
    void OnSelectBrush(int brush);
    // Markers and toggles follow the editor.
    void Refresh();
};

class ToolGame : public engine::Behaviour {
public:
    static inline engine::Ref<ToolGame> inst;

    std::vector<engine::Ref<BlockOnBoard>> lstBlockOnBoard;
    engine::Ref<BlockFillTool> blockFillTool;
    engine::Ref<GemWinCondition> gemWinCondition;
    engine::Ref<GemRandom> gemRand;
    engine::Ref<ToggleRandom> toggleRand;
    engine::Ref<MaxNumGemCondition> maxNum;
    engine::Ref<ExceedGemChoose> exceedChoose;
    // The layout switches; each toggle's check mark is the switch's marker.
    engine::Ref<engine::Toggle> togGem, togScore, togCollectGem, togAutoBoard, togSpawnField;
    // The fixed piece list: one entry made from the template per piece.
    engine::Prefab gobjHardSpawn;
    engine::Ref<engine::Transform> tfmHardSpawnParent;
    std::vector<engine::Ref<HardSpawnItem>> lstHardSpawnItem;
    engine::Ref<engine::Text> txtStatus;
    engine::Ref<engine::InputField> ipfNumLevel;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;

    tools::LayoutEditor& Editor() { return editor_; }
    void OnCellClick(int index);
    void ClearAllBoard();
    void RandomToBoard();
    void RandomToBoardByToggle();
    void SetIsGem();
    void SetIsScore();
    void SetIsCollectGem();
    void SetIsBoardAuto();
    void SetIsSpawnField();
    void AddToHardSpawn(const HardSpawnShape& shape);
    void DeleteHardSpawn();
    // Every view follows the editor (after a load or a random fill).
    void RefreshAll();
    // The level number typed in ipfNumLevel; 0 when empty or not a number.
    int IpfNum() const;
    // The level file of level `n` of the current level mode, under the assets' resources.
    static std::filesystem::path LevelFile(int n);
    // Builds the layout record and writes it as the level file of the typed level (level 1 when
    // none is typed), so that the game plays it. Answers whether the file was written.
    bool SaveBoard();
    // Shows the typed level's file for editing (an empty board when it has none or it is
    // unusable, as the game itself would play it). Answers whether the file was read whole.
    bool LoadLevelFile();
    // Plays the typed level in the gameplay scene.
    void PlayLevel();
    void LoadBoard(const BoardDataModel& layout);
    void RefreshCells();

private:
    int LevelNumber() const;
    tools::LayoutEditor editor_;
    engine::Ref<SceneController> sceneController_;
};

// Writes a layout as a level file of the shipped form: beside the target, then renamed, so a
// failed write leaves the old file whole. Answers false (logged) when it cannot be written.
bool WriteLayoutFile(const std::filesystem::path& file, const BoardDataModel& layout);
