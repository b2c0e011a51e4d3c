// The guided first game's script: the five steps on prepared boards (a line to complete, the
// rotate booster, the turned piece, the shuffle when nothing fits, a last line), the ending that
// goes on to the game (or back, after a replay), and the answers the board, the tray and the
// rotate booster ask of the guided game while it lives.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/board/IGuidedGame.h"

class BoardController;
class SpawnerController;
class SceneController;
class LoadBoardByJson;
class TutorialController;
class TutorialUI;
struct ScriptableShapeData;

class TutorialAction : public engine::Behaviour, public IGuidedGame {
public:
    using Cell = std::pair<int, int>;
    // Seconds from a completed line or the shuffle press to the next step, and from the start of
    // the ending to the scene change.
    static constexpr float kNextDelay = 1.f;
    static constexpr float kEndingDelay = 2.5f;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnDestroy() override;

    void FirstAction();
    void SecondAction();
    void ThirdAction();
    void FourthAction();
    void FifthAction();
    void SkipAction();
    // Bound to the shuffle button in the guided game: once only, the hand goes and the next step
    // follows after 1 s.
    void DoNextAction();

    bool IsSkipping() const { return isSkipping; }
    bool IsNextPending() const { return isNextPending; }

    // IGuidedGame
    int GuidedStep() const override;
    void AfterPlacement(bool clearedLine) override;
    void OnPieceRotated() override;
    void HideHand() override;
    void RotateNext() override;

    // Set in the scene.
    engine::Ref<LoadBoardByJson> loadBoard;
    std::string boardData_1 = "Tutorial/Board 1";
    std::string boardData_2 = "Tutorial/Board 2";
    std::string boardData_3 = "Tutorial/Board 3";
    std::vector<Cell> lstUnfill_1{{4, 3}, {4, 4}, {4, 5}};
    std::vector<Cell> lstUnfill_2{{2, 6}, {3, 6}, {4, 6}};
    std::vector<Cell> lstUnfill_3{{4, 1}, {4, 2}, {5, 1}, {5, 2}};
    std::string shapeDataAct_1 = "S_3_0";
    std::string shapeDataAct_2 = "S_3_0";
    std::vector<std::string> lstShapeDataAct_3{"S_1_0", "S_1_0", "S_1_0"};
    std::vector<std::string> lstShapeDataAct_4{"S_1_0", "S_4_1", "S_1_0"};
    engine::Ref<engine::Transform> tfmRotateBtn;
    engine::Ref<engine::Transform> tfmReSpawnBtn;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<SceneController> sceneController;

private:
    TutorialUI* UI() const;
    // Whether the pieces left in the last step's tray can still clear a line.
    bool LastStepCanBeFinished() const;
    void LoadBoard(const std::string& path, const std::vector<Cell>& targets);
    void PutPiece(int view, const std::string& shape);
    void HideView(int view);
    engine::Vector3 ViewPosition(int view) const;
    engine::Ref<engine::Transform> SlotTransform(int row, int col) const;
    void ParkButton(const engine::Ref<engine::Transform>& button);
    // Slides a button back to where the scene put it, then the hand taps it.
    void SlideInButton(const engine::Ref<engine::Transform>& button);
    void RestartHighlight();
    engine::Routine Highlight();
    void Finish();

    engine::Ref<TutorialController> tutorialController;
    bool isNextPending = false;
    bool isSkipping = false;
    engine::RoutineHandle highlightRoutine;
    float rotateHomeX_ = 0.f;
    float reSpawnHomeX_ = 0.f;
};
