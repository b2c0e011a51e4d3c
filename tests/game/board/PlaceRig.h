// The board rig with a full tray: three piece views under a real SpawnerController with its
// DifficultyController, the data store, the popups and scripted level conditions. Moves are
// played by starting the board's placement routine on a tray piece, as the drag does.
#pragma once
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/board/DifficultyController.h"
#include "game/board/LevelGoals.h"
#include "game/board/SpawnUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/ui/PopUpController.h"
#include "tests/game/board/BoardRig.h"

namespace placetest {

// Scripted level conditions that also remember what the tray and the board asked of them.
class Conditions : public boardtest::FakeConditions {
public:
    bool loadFromClient = false;
    int saves = 0;
    int resets = 0;
    int willSpawnResets = 0;
    bool outOfGem = true;
    // When set: how many coin payouts had been raised at each save.
    const std::vector<int>* coinLog = nullptr;
    std::vector<size_t> coinsAtSave;

    bool OutOfGem() const override { return outOfGem; }
    bool IsLoadFromClient() const override { return loadFromClient; }
    void ResetNoLoadFromClient() override { loadFromClient = false; }
    // When set: each save of the board is written there as the count of saves so far.
    engine::KeyValueStore* saveTo = nullptr;
    static constexpr const char* kSavesKey = "TEST_BOARD_SAVES";

    void SaveDataToPref() override {
        ++saves;
        if (coinLog) coinsAtSave.push_back(coinLog->size());
        if (saveTo) saveTo->SetInt(kSavesKey, saves);
    }
    void ResetSaveBoard() override { ++resets; }
    void ResetWillSpawn() override { ++willSpawnResets; }
};

struct PlaceRig {
    boardtest::BoardRig rig;
    BoardController* board = nullptr;
    SpawnerController* spawner = nullptr;
    DBController* db = nullptr;
    PopUpController* popUps = nullptr;
    std::vector<ShapeSpawnByData*> views;
    Conditions conditions;
    std::vector<int> coinChanges;

    // `prob`: the tray's probability list (default: the shipped one); `savedState`: the store
    // the data store starts from (default: the harness's store in memory).
    explicit PlaceRig(const ScriptableShapeProb* prob = nullptr,
                      engine::KeyValueStore* savedState = nullptr) {
        board = rig.board;
        LevelGoals::Reset();
        if (savedState) engine::PlayerPrefs::SetStore(savedState);
        engine::GameObject& store = engine::GameObject::Create("DBController");
        db = &store.AddComponent<DBController>();

        engine::GameObject& popUpGo = engine::GameObject::Create("PopUpController");
        popUps = &popUpGo.AddComponent<PopUpController>();

        engine::GameObject& spawnerGo = engine::GameObject::Create("SpawnerController");
        spawnerGo.SetActive(false);
        spawner = &spawnerGo.AddComponent<SpawnerController>();
        spawnerGo.AddComponent<DifficultyController>();
        spawner->spawnUI = &spawnerGo.AddComponent<SpawnUI>();
        spawner->shapeProbOriginal = prob;
        rig.piece->gameObject().SetActive(false);  // the rig's own view plays no part here
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& go = rig.container->Instantiate(boardtest::PieceTemplate, nullptr);
            views.push_back(go.GetComponent<ShapeSpawnByData>());
            spawner->lstShape.push_back(views.back());
        }
        rig.container->BindInstance(spawner);
        rig.container->BindInstance(popUps);
        rig.container->InjectGameObject(spawnerGo);
        spawner->boardController = board;
        spawner->popUpController = engine::Ref<PopUpController>(popUps).Cast<IPopUpOpener>();
        board->spawnerController = spawner;
        board->popUpController = engine::Ref<PopUpController>(popUps).Cast<IPopUpOpener>();
        spawnerGo.SetActive(true);

        conditions.coinLog = &coinChanges;
        EventHub::AddListener(EventId::CoinChange, [this](const std::any& arg) {
            coinChanges.push_back(EventHub::Arg<int>(arg, EventId::CoinChange));
        });
    }
    ~PlaceRig() { LevelGoals::Reset(); }

    static const ScriptableShapeData& Shape(const std::string& name) {
        return boardtest::BoardRig::Shape(name);
    }

    // The rotation of a shipped shape whose blocks are exactly `cells` (row offset, column offset).
    static int RotationWith(const std::string& name, const std::vector<BlockCell>& cells) {
        const ScriptableShapeData& asset = Shape(name);
        for (size_t r = 0; r < asset.lstShapeData.size(); ++r)
            if (asset.lstShapeData[r].cells == cells) return static_cast<int>(r);
        return -1;
    }

    // Puts rotation `rotation` of a shape into tray slot `slot`.
    void Deal(int slot, const std::string& name, int rotation = 0) {
        spawner->SpawnByIndex(slot, &Shape(name), rotation, false);
    }
    void DealOnly(int slot, const std::string& name, int rotation = 0) {
        for (int i = 0; i < 3; ++i)
            if (i != slot) spawner->HideShapeByIndex(i);
        Deal(slot, name, rotation);
        board->SetShapeRemain(1);
    }

    // Plays tray slot `slot` anchored at (row, col) the way a drop does, then lets `seconds` pass.
    void Play(int slot, int row, int col, float seconds = 0.1f) {
        ShapeSpawnByData* view = views[static_cast<size_t>(slot)];
        board->SetGemTypeOnShapeDragging(view->GemType());
        board->SetLstGemLayerOnShapeDragging(view->GetShapeUI()->LstLayer());
        spawner->HideShapeByIndex(slot);
        board->StartRoutine(board->PlaceShapeOnBoard(board->SlotAt(row, col), view), "PlaceShapeOnBoard");
        rig.h.RunFor(seconds);
    }

    // Fills every cell of `rows` except the listed holes.
    void FillRow(int row, std::vector<int> holes = {}) {
        for (int c = 0; c < 10; ++c)
            if (std::find(holes.begin(), holes.end(), c) == holes.end()) rig.Fill(row, c);
    }
    void FillCol(int col, std::vector<int> holes = {}) {
        for (int r = 0; r < 10; ++r)
            if (std::find(holes.begin(), holes.end(), r) == holes.end()) rig.Fill(r, col);
    }
    // A board with no free 2 x 2 square and no line that one more block could complete: every
    // other cell of every row filled.
    void Checkerboard() {
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if ((r + c) % 2 == 0) rig.Fill(r, c);
    }
};

// Row 0 and column 0 complete through the bar at (0,0)-(0,3), with three bare gems among the
// cleared cells: 3 x 2 x 2 = 12 coins and 4 experience in classic.
inline void SetUpClassicGemClear(PlaceRig& t) {
    GameState::playMode = PlayMode::ClassicNew;
    t.FillRow(0, {0, 1, 2, 3});
    t.FillCol(0, {0});
    t.rig.FillGem(0, 7, GemType::BLUE, 0);
    t.rig.FillGem(5, 0, GemType::ORANGE, 0);
    t.rig.FillGem(9, 0, GemType::YELLOW, 1);
    t.DealOnly(0, "S_4_0");
}

}  // namespace placetest
