/*
 * Connects the widgets of a level layout editor to the editor model that holds the real state. A
 * click or toggle changes the model first, and the widgets are then redrawn from it, so they never
 * hold state of their own that counts. Saving, loading and playing take their level number from
 * the same input field. Layout files are written through a temporary file that then replaces the
 * target.
 */
#include "game/tools/ToolGame.h"

#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/store/Resources.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/model/LayoutLoader.h"
#include "game/tools/ToolPanels.h"

void BlockOnBoard::OnBlockBoardClick() {
    if (toolGame) toolGame->OnCellClick(index);
}

void BlockOnBoard::Show(const tools::EditorCell& cell) {
    // At most one fill is shown. A currentIndex that matches no slot, such as -1, hides them all.
    for (size_t b = 0; b < lstBlockFill.size(); ++b)
        if (lstBlockFill[b])
            lstBlockFill[b]->gameObject().SetActive(static_cast<int>(b) == cell.currentIndex);
    if (txtGemGuard) {
        txtGemGuard->SetText(cell.LayerText());
        txtGemGuard->gameObject().SetActive(cell.data.gemGuard > 0);
    }
}

void BlockFillTool::Start() {
    if (tog2Layer)
        tog2Layer->onValueChanged.Subscribe([this](bool on) {
            // The refresh after each change redraws both toggles from the editor, so the editor's
            // answer wins over what the widget shows.
            toolGame->Editor().SetUse2Layer(on);
            Refresh();
        });
    if (tog3Layer)
        tog3Layer->onValueChanged.Subscribe([this](bool on) {
            toolGame->Editor().SetUse3Layer(on);
            Refresh();
        });
    Refresh();
}

void BlockFillTool::OnSelectBrush(int brush) {
    toolGame->Editor().SelectBrush(brush);
    Refresh();
}

void BlockFillTool::Refresh() {
    if (!toolGame) return;
    const tools::LayoutEditor& e = toolGame->Editor();
    for (const auto& item : lstSelectItem)
        if (item && item->hand) item->hand->gameObject().SetActive(item->id == e.SelectedBrush());
    // Set silently, because a notification would run the handlers subscribed in Start and change
    // the editor during a redraw.
    if (tog2Layer) tog2Layer->SetIsOnWithoutNotify(e.Use2Layer());
    if (tog3Layer) tog3Layer->SetIsOnWithoutNotify(e.Use3Layer());
}

void ToolGame::Inject(engine::DiContainer& container) {
    sceneController_ = container.TryResolveRef<SceneController>();
}

void ToolGame::Awake() {
    inst = engine::Ref<ToolGame>(this);
}

void ToolGame::Start() {
    // Each toggle is paired with the method that changes its flag. The handler drops the toggle's
    // new value because these methods take none; the redraw that follows sets the toggle to the
    // editor's flag.
    for (auto [toggle, flip] :
         {std::pair{togGem, &ToolGame::SetIsGem}, std::pair{togScore, &ToolGame::SetIsScore},
          std::pair{togCollectGem, &ToolGame::SetIsCollectGem},
          std::pair{togAutoBoard, &ToolGame::SetIsBoardAuto},
          std::pair{togSpawnField, &ToolGame::SetIsSpawnField}})
        if (toggle) toggle->onValueChanged.Subscribe([this, flip](bool) { (this->*flip)(); });
    RefreshAll();
}

// Copies state one way, from editor to widgets. The toggles are set silently: a notification would
// call the flip methods, which call this again.
void ToolGame::RefreshAll() {
    RefreshCells();
    const tools::LayoutEditor& e = editor_;
    for (auto [toggle, on] :
         {std::pair{togGem, e.isGem}, std::pair{togScore, e.isScore},
          std::pair{togCollectGem, e.isCollectGem}, std::pair{togAutoBoard, e.isAutoBoardSpawn},
          std::pair{togSpawnField, e.isAutoSpawnField}})
        if (toggle) toggle->SetIsOnWithoutNotify(on);
    if (blockFillTool) blockFillTool->Refresh();
    if (gemWinCondition) gemWinCondition->Refresh();
    if (gemRand) gemRand->Refresh();
    if (maxNum) maxNum->Refresh();
    // The fixed piece list is rebuilt from the editor's.
    for (const auto& item : lstHardSpawnItem)
        if (item) engine::Destroy(item->gameObject());
    // Emptied right after the objects are destroyed, so no reference to them remains even when
    // nothing is rebuilt below.
    lstHardSpawnItem.clear();
    if (gobjHardSpawn && tfmHardSpawnParent)
        for (const HardSpawnShape& shape : editor_.lstHardSpawn) {
            engine::GameObject& go = engine::Instantiate(gobjHardSpawn, tfmHardSpawnParent.Get());
            if (auto* item = go.GetComponent<HardSpawnItem>()) {
                item->Show(shape);
                lstHardSpawnItem.emplace_back(*item);
            }
        }
}

void ToolGame::RandomToBoard() {
    editor_.RandomToBoard();
    RefreshAll();
}

void ToolGame::RandomToBoardByToggle() {
    editor_.RandomToBoardByToggle();
    RefreshAll();
}

void ToolGame::SetIsGem() {
    editor_.SetIsGem();
    RefreshAll();
}

void ToolGame::SetIsScore() {
    editor_.SetIsScore();
    RefreshAll();
}

void ToolGame::SetIsCollectGem() {
    editor_.SetIsCollectGem();
    RefreshAll();
}

void ToolGame::SetIsBoardAuto() {
    editor_.SetIsBoardAuto();
    RefreshAll();
}

void ToolGame::SetIsSpawnField() {
    editor_.SetIsSpawnField();
    RefreshAll();
}

void ToolGame::AddToHardSpawn(const HardSpawnShape& shape) {
    editor_.AddToHardSpawn(shape);
    RefreshAll();
}

void ToolGame::DeleteHardSpawn() {
    editor_.DeleteHardSpawn();
    RefreshAll();
}

// Redraws only the clicked cell, which spares the full refresh and its rebuild of the piece list.
// The editor handles the click before the range test, so that test guards only the widget lookup.
void ToolGame::OnCellClick(int index) {
    if (editor_.Click(index) && index >= 0 && index < static_cast<int>(lstBlockOnBoard.size())) {
        lstBlockOnBoard[static_cast<size_t>(index)]->Show(editor_.Cells()[static_cast<size_t>(index)]);
        if (gemWinCondition) gemWinCondition->Refresh();  // a new gem raised its goal
    }
}

void ToolGame::ClearAllBoard() {
    editor_.ClearAllBoard();
    RefreshAll();
}

// Accepts the text only if all of it is a number: "12" gives 12, but for "12a" stoi stops after 2
// of 3 characters and the result is 0. Text without a number, or one too large for int, makes stoi
// throw and also gives 0.
int ToolGame::IpfNum() const {
    if (!ipfNumLevel || ipfNumLevel->text().empty()) return 0;
    try {
        size_t used = 0;
        const int n = std::stoi(ipfNumLevel->text(), &used);
        return used == ipfNumLevel->text().size() ? n : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Anything below 1 becomes 1, so with an empty field saving, loading and playing all use level 1.
int ToolGame::LevelNumber() const {
    const int n = IpfNum();
    return n >= 1 ? n : 1;
}

// The path depends on the current mode as well as the number. An empty path means that none could
// be resolved.
std::filesystem::path ToolGame::LevelFile(int n) {
    LayoutPathInput in;
    in.playMode = PlayMode::LevelMode;
    in.currentLevel = n;
    if (auto db = DBController::Instance()) in.curMode = db->CUR_MODE;
    return engine::Resources::ResolveText(LayoutPath::ForLevel(in)).value_or(std::filesystem::path{});
}

bool ToolGame::SaveBoard() {
    const BoardDataModel& layout = editor_.SaveBoard();
    const int n = LevelNumber();
    const std::filesystem::path file = LevelFile(n);
    // The empty path is ruled out first, so the writer is never called without a target.
    const bool written = !file.empty() && WriteLayoutFile(file, layout);
    if (txtStatus) txtStatus->SetText(written ? "Saved as level " + std::to_string(n) : "Not saved");
    return written;
}

bool ToolGame::LoadLevelFile() {
    const int n = LevelNumber();
    // Must be filled the same way as in LevelFile, or loading would look for a different file than
    // saving wrote.
    LayoutPathInput in;
    in.playMode = PlayMode::LevelMode;
    in.currentLevel = n;
    if (auto db = DBController::Instance()) in.curMode = db->CUR_MODE;
    const std::string path = LayoutPath::ForLevel(in);
    const LayoutLoadResult result = LayoutLoader::ParseLevel(engine::Resources::LoadText(path), path);
    // Runs whatever the status, so a failed load also replaces the board on screen; the return
    // value and the label tell the two cases apart.
    LoadBoard(result.layout);
    const bool ok = result.status == LayoutStatus::Ok;
    if (txtStatus)
        txtStatus->SetText(ok ? "Loaded level " + std::to_string(n)
                              : "Level " + std::to_string(n) + " has no usable file");
    return ok;
}

// Does not save the board. The mode and level are set before the scene changes, so they are in
// place when the new scene starts.
void ToolGame::PlayLevel() {
    GameState::playMode = PlayMode::LevelMode;
    GameState::currentLevel = LevelNumber();
    if (sceneController_)
        sceneController_->ChangeScene(SceneName::GamePlay);
    else
        engine::Log::Error("ToolGame: no scene controller; the level cannot be played from here");
}

void ToolGame::LoadBoard(const BoardDataModel& layout) {
    editor_.LoadBoard(layout);
    RefreshAll();
}

void ToolGame::RefreshCells() {
    const auto& cells = editor_.Cells();
    // Stops at the shorter of the two lists, so a board with fewer widgets than cells is fine.
    for (size_t i = 0; i < lstBlockOnBoard.size() && i < cells.size(); ++i)
        if (lstBlockOnBoard[i]) lstBlockOnBoard[i]->Show(cells[i]);
}

// Writes to a neighbouring ".tmp" file and renames it over the target, so a failed write leaves
// the earlier layout intact. Being in the same folder keeps the rename within one file system.
bool WriteLayoutFile(const std::filesystem::path& file, const BoardDataModel& layout) {
    std::error_code ec;
    // The error is not tested here, since a folder that could not be made shows up as a failed
    // write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // Lives in its own block so that the file is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJsonText(layout);
        // Flushed before the test, because an error in buffered output would otherwise go unseen
        // until the stream closes.
        out.flush();
        if (!out) {
            engine::Log::Error("ToolGame: cannot write the layout file " + file.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Logged before the removal, which reuses ec and would overwrite the reason.
        engine::Log::Error("ToolGame: cannot write the layout file " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    engine::Log::Info("ToolGame: layout saved to " + file.string());
    return true;
}
