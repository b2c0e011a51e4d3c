// The move on the board: placing a piece, scoring, clearing the completed lines, the classic
// payouts, and the end of the game (win and lose tests, the popups).
#include <algorithm>
#include <any>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/board/BoardController.h"
#include "game/board/ClassicExp.h"
#include "game/board/DraggableComponent.h"
#include "game/board/EffectCombo.h"
#include "game/board/EffectScore.h"
#include "game/board/IDataCondition.h"
#include "game/board/IGuidedGame.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/LevelGoals.h"
#include "game/board/MissionController.h"
#include "game/board/PlayScreen.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/SpawnUI.h"
#include "game/board/SpawnerController.h"
#include "game/board/WinBooking.h"
#include "game/board/model/BoardRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/OutcomeCommit.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/Vibration.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/Tracking.h"

namespace {

bool InClassicMode() {
    return IsClassicMode(GameState::playMode);
}

const Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig& Remote() {
    return Kel::Analytic::GameAnalyticController::RemoteOrDefaults();
}

SoundController* SoundOf(const engine::Ref<SpawnerController>& spawner) {
    return spawner ? spawner->soundController.Get() : nullptr;
}

void AddLine(std::vector<int>& lines, int line) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

// A placed block shows the sprite its piece names for that block; a piece view without one
// keeps the picture it had in the tray.
std::string PlacedBlockSprite(const ShapeUI* ui, int block) {
    if (!ui) return {};
    const auto& sprites = ui->LstSprHasShadow();
    if (block >= 0 && block < static_cast<int>(sprites.size())) return sprites[static_cast<size_t>(block)];
    engine::Log::Warning("PlaceShapeOnBoard: the piece names no placed sprite for block " +
                         std::to_string(block) + "; it keeps its tray picture");
    const auto& images = ui->LstImgShape();
    if (block >= 0 && block < static_cast<int>(images.size()) && images[static_cast<size_t>(block)])
        return images[static_cast<size_t>(block)]->spriteName();
    return {};
}

}  // namespace

void BoardController::Awake() {
    lstFullFillRow.clear();
    lstFullFillCol.clear();
    isGameOver_ = false;
    WinBooking::Reset();
    if (Tracking* tracking = Tracking::Instance().Get()) tracking->TrackingStartProgress();
    if (InClassicMode() && !GameConst::isTutorialGame && classicExp) classicExp->InitUI();
}

void BoardController::OnEnable() {
    if (expClosedListening_) return;
    engine::Ref<BoardController> self(this);
    expClosedToken_ = EventHub::AddListener(EventId::OnPopUpExpClassicClose, [self](const std::any& arg) {
        if (!self || !self->classicExp) return;
        self->classicExp->SetIsPopUPRewardShowing(
            EventHub::Arg<bool>(arg, EventId::OnPopUpExpClassicClose, false));
    });
    expClosedListening_ = true;
}

void BoardController::OnDisable() {
    if (!expClosedListening_) return;
    EventHub::RemoveListener(EventId::OnPopUpExpClassicClose, expClosedToken_);
    expClosedListening_ = false;
}

engine::Routine BoardController::PlaceShapeOnBoard(engine::Ref<Slot> slot,
                                                   engine::Ref<ShapeSpawnByData> piece) {
    if (!slot || !piece || !piece->GetShapeData()) co_return;
    const ShapeData& shape = *piece->GetShapeData();
    const bool tutorial = GameConst::isTutorialGame;
    IDataCondition* conditions = DtCont();

    // The board is saved before the move so that a game killed half-way resumes before it.
    if (!tutorial) {
        if (spawnerController && spawnerController->GetSpawnUI())
            spawnerController->GetSpawnUI()->SetReSpawnImg(false);
        if (InClassicMode() && conditions) conditions->SaveDataToPref();
    }
    // The drop sound.
    if (SoundController* sound = SoundOf(spawnerController)) sound->PlaySound(SoundId::PutBlock, false);

    // The model decides the move: which cells the blocks take, which carry gems, and the
    // lines they complete. The slots then show it.
    const PieceResult move =
        model_.PlacePiece(shape, slot->Row(), slot->Col(), piece->LstGemOnCoors(),
                          GemTypeFromInt(gemTypeOnShapeDragging_), lstGemLayerOnShapeDragging_);
    if (!move.placed) {
        engine::Log::Error("PlaceShapeOnBoard: the piece does not fit at (" + std::to_string(slot->Row()) +
                           ", " + std::to_string(slot->Col()) + "); the move stops");
        co_return;
    }
    ShapeUI* shapeUI = piece->GetShapeUI();
    for (int i = 0; i < move.targets.size(); ++i) {
        if (Slot* target = SlotAt(move.targets[i].row, move.targets[i].col))
            target->ShowPlacedBlock(PlacedBlockSprite(shapeUI, i), move.blocks[i]);
    }
    for (int row : move.fullRows) AddLine(lstFullFillRow, row);
    for (int col : move.fullCols) AddLine(lstFullFillCol, col);

    // Everything the move changes (score, coins, the board after it, the experience and the
    // chest record, a win with its reward) is saved in one commit: a move killed half-way leaves
    // the board saved before it and nothing of its payout, so replaying it pays once.
    bool won = false;
    int expTotal = -1;
    {
        DBController* db = DBController::Instance().Get();
        std::optional<OutcomeCommit> commit;
        if (db) commit.emplace(db->Store(), "The move");

        // Score for the blocks and the lines, and the "+score" above the drop.
        ScoreMove(static_cast<int>(shape.cells.size()),
                  static_cast<int>(lstFullFillRow.size() + lstFullFillCol.size()));
        if (!tutorial && effectScore)
            effectScore->ShowEffectScore(LevelGoals::OfGame().isScore, lastGain_,
                                         slot->transform().localPosition());

        // Every real placement brings the next audio logo ad nearer (the press asks for it).
        if (!tutorial) GameConst::logoAdPlaceCount += 1;

        // Clear the full lines, then the level may be won.
        ClearCompleteLines();
        shapeRemain_ -= 1;
        won = CheckWin();
        if (!won) {
            // The piece is spent; every few pieces gems and wood may drop onto free slots.
            piece->ClearLstGemCoor();
            countShapeToSpawnGem_ += 1;
            if (!tutorial && !isGameOver_ && countShapeToSpawnGem_ >= Remote().ShapePlaceCountToSpawnGem()) {
                const int chance = Remote().SpawnGemProp();
                if (engine::Random::Range(0, 100) < chance) {
                    countShapeToSpawnGem_ = 0;
                    SpawnGemOnBoard();
                    if (movesSinceGem_ > 5 && conditions && conditions->OutOfGem()) SpawnGemFitMission();
                }
                if (engine::Random::Range(0, 100) < chance) SpawnWood();
            }

            // Classic experience: 2^k for k cleared lines (the guided game earns none).
            if (InClassicMode() && !tutorial && linesThisMove_ > 0) {
                expTotal = ClassicExpGain(linesThisMove_);
                if (db) {
                    db->EXP_CURRENT_CLASSIC += expTotal;
                    expTotal = db->EXP_CURRENT_CLASSIC.Get();
                }
                // The chest record goes with the experience: killed before the bar reaches a
                // chest, the next start still pays the chests this gain passed.
                if (classicExp) classicExp->SaveChestRecord();
            }
        }
        if (commit) commit->Commit();
    }
    if (won) co_return;

    if (expTotal >= 0) {
        int total = expTotal;
        if (engine::Ref<ClassicExp> exp = classicExp) {
            co_await exp->UpdateExp(total);
            if (isGameOver_) co_return;
            if (exp && exp->IsPopUPRewardShowing()) {
                // A named wait, not a temporary (see engine/core/Routine.h).
                auto popUpClosed = engine::WaitUntil([exp] { return !exp || !exp->IsPopUPRewardShowing(); });
                co_await popUpClosed;
                if (isGameOver_) co_return;
            }
        }
        engine::Log::Info("========= exp classic = " + std::to_string(total));
    }

    // Grey out the tray pieces that no longer fit anywhere.
    if (spawnerController) spawnerController->ReCheckCanPlaceShape();
    if (tutorial) {
        // Guided first game: its script decides what a placement leads to (the outlines are
        // already off): the no-more-move notice, or its next step after a completed line.
        if (IGuidedGame* guided = IGuidedGame::Current()) guided->AfterPlacement(linesThisMove_ > 0);
        co_return;
    }

    // A rotated piece ends the rotate mode; the tray is checked again once the pieces turn back.
    if (GameConst::isRotateMode) {
        if (rotateController) rotateController->DeActiveRotateMode();
        co_await engine::WaitForSeconds(1.f);
        if (isGameOver_) co_return;
        if (spawnerController) spawnerController->ReCheckCanPlaceShape();
    }

    // Lost when nothing fits; a spent tray refills. The refill runs its own lose test on the new tray.
    CheckLose();
    if (!isGameOver_ && shapeRemain_ == 0) RefillTray();
    movesSinceGem_ += 1;
}

void BoardController::ScoreMove(int blocks, int lines) {
    lastGain_ = MoveScore(blocks, lines);
    scoreMission_ += lastGain_;
    if (GameConst::isTutorialGame) return;
    if (InClassicMode()) {
        if (playScreen) playScreen->AddScore(lastGain_);
    } else if (LevelGoals::OfGame().isScore && missionController) {
        missionController->UpdateUIScoreMission(scoreMission_);
    }
}

void BoardController::ClearCompleteLines() {
    clearedThisMove_ = false;
    if (GameConst::isTutorialGame) {
        for (auto& ui : lstTutoHighlight)
            if (ui) ui->OffHLTutorial();
        lstTutoHighlight.clear();
    }
    const PlayMode mode = GameState::playMode;
    const bool gemLevel = LevelGoals::OfGame().isGem;
    const bool classic = InClassicMode();
    engine::Ref<BoardController> self(this);

    // The model clears the lines (rows first, then columns; a slot where a cleared row and column
    // cross is visited twice); each visit is counted and then shown on its slot.
    model_.ClearLines(lstFullFillRow, lstFullFillCol, lastClear_);
    int classicGems = 0;
    for (const SlotClear& visit : lastClear_.visits) {
        if (visit.outcome == ClearOutcome::Collected) {
            if (classic) ++classicGems;
            const MissionRefresh refresh = CountClearedGem(visit.gemType, mode, isCollectGemLevel, gemLevel,
                                                           collectGemCount_, lstGemTarget_);
            if (refresh == MissionRefresh::CollectCountLater) {
                const int count = collectGemCount_;
                Invoke(
                    [self, count] {
                        if (self && self->missionController)
                            self->missionController->UpdateUICountBlockMission(count);
                    },
                    1.f, true);
            } else if (refresh == MissionRefresh::GemTargetsNow && missionController) {
                missionController->UpdateUIBlockMission(lstGemTarget_);
            }
        }
        if (Slot* s = SlotAt(visit.cell.row, visit.cell.col)) s->ShowClear(visit);
    }

    linesThisMove_ = static_cast<int>(lstFullFillRow.size() + lstFullFillCol.size());
    // Guided first game: its boards hold every slot but the targets, so the columns through a
    // completed row complete too; that is one line to the player, not a combo.
    if (linesThisMove_ > 1 && !GameConst::isTutorialGame) {
        if (effectCombo) effectCombo->ShowCombo(linesThisMove_);
    } else if (linesThisMove_ >= 1) {
        if (SoundController* sound = SoundOf(spawnerController)) sound->PlaySoundCombo(0);
    }
    if (linesThisMove_ > 0) {
        if (SoundController* sound = SoundOf(spawnerController))
            sound->Vibrate();
        else if (const DBController* db = DBController::Instance().Get(); db && db->IS_VIBRATE.Get())
            Vibration::Vibrate();
        clearedThisMove_ = true;
        // The coins are paid with the clear, before the board is saved below: the gems leave the
        // saved board now, so a game killed during their flight must not lose their coins.
        if (classic) {
            countGemClearClassic_ += classicGems;
            PayClassicGemCoins(linesThisMove_);
        }
    }
    lstFullFillRow.clear();
    lstFullFillCol.clear();
    if (!GameConst::isTutorialGame)
        if (IDataCondition* conditions = DtCont()) conditions->SaveDataToPref();
}

void BoardController::PayClassicGemCoins(int lines) {
    const int gems = countGemClearClassic_;
    const int coins = ClassicGemCoins(gems, Remote().CoinAddClearGem(), lines);
    coinAdd_ = coins;
    engine::Log::Info("======== _countGemClearClassic = " + std::to_string(gems) +
                      "  - combo = " + std::to_string(lines));
    countGemClearClassic_ = 0;
    if (coins <= 0) return;
    EventHub::PushEvent(EventId::CoinChange, coins);
    if (spawnerController)
        if (SpawnUI* ui = spawnerController->GetSpawnUI()) {
            ui->SetRotOutOfMoney();
            ui->SetReSpawnOutOfMoney();
        }
    AnalyticsEventSender::TrackResourceEvent(AnalyticsEventSender::ResourceFlow::Source, "COIN",
                                             static_cast<float>(coins), "ClearBlock", "Classic");
}

bool BoardController::CheckWin() {
    const LevelGoals goals = LevelGoals::OfGame();
    LevelProgress progress;
    progress.collectGemLevel = isCollectGemLevel;
    progress.collectGemCount = collectGemCount_;
    progress.gemLevel = goals.isGem;
    for (const GemCondition& target : lstGemTarget_) progress.gemTargets.push_back(target.value);
    progress.scoreMission = goals.isScore;
    progress.score = scoreMission_;
    progress.scoreTarget = goals.scoreCondition;
    if (isGameOver_ || !IsLevelWon(GameState::playMode, GameConst::isTutorialGame, progress)) return false;

    isGameOver_ = true;
    Tracking* tracking = Tracking::Instance().Get();
    if (tracking) tracking->TrackingCompleteProgress();
    engine::Ref<BoardController> self(this);
    Invoke(
        [self] {
            if (self) self->ShowWinPopUp();
        },
        2.f, true);
    if (tracking) tracking->TrackingGamePlay(true);
    // The win is booked now, whole: its coins, the level it unlocks, the daily day. The popup
    // that opens two seconds later only shows it.
    WinBooking::Book();
    return true;
}

void BoardController::CheckLose() {
    if (isGameOver_ || !spawnerController) return;
    std::vector<TraySlotState> tray;
    const auto& records = spawnerController->LstShapeSpawned();
    const auto& views = spawnerController->LstShape();
    for (size_t i = 0; i < records.size(); ++i)
        tray.push_back({records[i].shapeId, i < views.size() && views[i] ? views[i]->IsHide() : true});
    if (!IsGameLost(shapeRemain_, tray)) return;

    isGameOver_ = true;
    // A lost classic game cannot be continued: the saved board is emptied.
    if (InClassicMode() && !GameConst::isTutorialGame)
        if (IDataCondition* conditions = DtCont()) {
            conditions->ResetSaveBoard();
            conditions->SaveDataToPref();
        }
    Tracking* tracking = Tracking::Instance().Get();
    if (tracking) tracking->TrackingFailProgress();
    engine::Ref<BoardController> self(this);
    Invoke(
        [self] {
            if (self) self->ShowFailPopUp();
        },
        1.f, true);
    if (tracking) tracking->TrackingGamePlay(false);
}

void BoardController::RefillTray() {
    if (isGameOver_ || shapeRemain_ != 0) return;
    if (rotateController && GameConst::isRotateMode && !GameConst::isTutorialGame)
        rotateController->DeActiveRotateNonAnim();
    if (IDataCondition* conditions = DtCont()) {
        conditions->RandomMaxGemWillSpawn();
        conditions->GetGemTypeSpawn();
    }
    shapeRemain_ = GameConst::trayShapeCount;
    if (!spawnerController) return;
    for (auto& view : spawnerController->LstShape()) {
        if (!view) continue;
        if (DraggableComponent* drag = view->GetDraggableComponent()) {
            drag->SetCanDrag(true);
            drag->SetIsOnBoard(false);
            drag->SetIsLockRotate(false);
            drag->MoveToSpawnPanel(false);
        }
        view->transform().SetLocalRotation(0.f);
    }
    spawnerController->SpawnShapeWithCondition();
}

void BoardController::CheckFail() {
    ShowFailPopUp();
}

void BoardController::ShowFailPopUp() {
    if (GameConst::isTutorialGame) return;
    if (rotateController) rotateController->DeActiveRotateMode();
    engine::Ref<engine::GameObject> grid;
    if (gridParent) grid = engine::Ref<engine::GameObject>(&gridParent->gameObject());
    if (popUpController) popUpController->ShowFailPopUp(grid, gobjBoardBG, lstShape);
}

void BoardController::ShowWinPopUp() {
    if (GameConst::isTutorialGame) return;
    if (rotateController) rotateController->DeActiveRotateMode();
    // Booked when the board decided the win; booked here only when the popup is asked for
    // without that decision.
    WinBooking::Book();
    if (popUpController) popUpController->ShowWinPopUp();
}
