// Plays every shipped level headless through the real gameplay scene with a greedy bot: each move
// goes where it clears the most lines, then collects the most gems, then packs tightest. Every
// level is played with a few seeds; a level that is never won within the move limit is reported
// as unwinnable. The clock runs in large steps so that every wait passes at once.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/DraggableComponent.h"
#include "game/board/GameUI.h"
#include "game/board/LevelGoals.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/board/model/BoardRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DailyLevelState.h"
#include "game/levels/model/LevelGenerator.h"
#include "game/ui/PopUpController.h"
#include "scenes/SceneRegistry.h"
#include "tools/soak/ClassicSoak.h"
#include "tools/soak/GoalTutorial.h"
#include "tools/soak/SoakBot.h"
#include "tools/soak/SoakServices.h"

namespace soak {

struct LevelOptions {
    int seeds = 2;        // games per level, counted in the share won
    int retries = 6;      // further games for a level none of those won, before it counts as unwinnable
    uint64_t seed = 1;    // base of the game's and the bot's random sources
    float dt = 0.5f;      // one frame; longer than every wait of a level move
    int maxMoves = 300;   // a level not won within this many moves counts as not won
    std::string only;     // a collection name ("EASY", "JOURNEY 1", "DAILY") to play alone
    int levelLimit = 0;   // >0: only the first levels of each collection
    std::string dataDir;  // the services' data folder; empty: a fresh one
};

// One mode or collection.
struct LevelCollectionSummary {
    std::string name;
    int levels = 0;
    int runs = 0;
    int wonRuns = 0;
    int unwinnable = 0;
    int retried = 0;  // levels first won in a further game
    std::vector<int> unwinnableLevels;
    std::string Line() const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "mode=%s levels=%d won_runs=%d/%d unwinnable=%d retried=%d",
                      name.c_str(), levels, wonRuns, runs, unwinnable, retried);
        return buf;
    }
};

struct LevelSummary {
    std::vector<LevelCollectionSummary> collections;
    int exceptions = 0;
    int stuck = 0;  // games that could neither go on nor end
    bool ok() const {
        if (exceptions != 0 || stuck != 0) return false;
        for (const auto& c : collections)
            if (c.unwinnable != 0) return false;
        return true;
    }
};

class LevelSoak {
public:
    explicit LevelSoak(LevelOptions options) : options_(std::move(options)) {}

    LevelSummary Run() {
        LevelSummary summary;
        FailureCounter failures;
        engine::Audio::Init(std::make_unique<engine::NullAudioDevice>());
        {
            SoakServices services(options_.dataDir);
            engine::Harness h(1080, 1920);
            services.Attach(h.engine());
            PrepareWorld(h);
            h_ = &h;
            for (const Collection& c : Collections()) {
                if (!options_.only.empty() && options_.only != c.name) continue;
                summary.collections.push_back(PlayCollection(c, summary.stuck));
            }
            h_ = nullptr;
        }
        engine::Audio::Shutdown();
        summary.exceptions = failures.count;
        firstFailure_ = failures.first;
        return summary;
    }

    const std::string& FirstFailure() const { return firstFailure_; }
    const std::vector<std::string>& StuckReports() const { return stuckReports_; }

private:
    struct Collection {
        std::string name;
        PlayMode mode;
        int index;  // CUR_MODE or the journey collection
        int levels;
    };

    static std::vector<Collection> Collections() {
        static const char* const kModes[] = {"EASY",   "NORMAL",    "ADVANCED", "MASTER",
                                             "EXPERT", "NIGHTMARE", "EXTREME",  "GOD"};
        std::vector<Collection> out;
        for (int m = 0; m < LevelGenerator::kModeCount; ++m)
            out.push_back({kModes[m], PlayMode::LevelMode, m, LevelGenerator::kLevelsPerMode});
        for (int j = 0; j < LevelGenerator::kJourneyCollections; ++j)
            out.push_back(
                {"JOURNEY " + std::to_string(j), PlayMode::Journey, j, LevelGenerator::kJourneyLevels});
        out.push_back({"DAILY", PlayMode::DailyMode, 0, LevelGenerator::kDailyLevels});
        return out;
    }

    using Move = BotMove;

    static BoardController* Board() { return SceneBoard(); }
    static SpawnerController* Spawner() { return SceneSpawner(); }
    static PopUpController* PopUps() { return ScenePopUps(); }

    void Settle(float seconds) { h_->RunFor(seconds, options_.dt); }

    LevelCollectionSummary PlayCollection(const Collection& c, int& stuck) {
        LevelCollectionSummary s;
        s.name = c.name;
        const int levels = options_.levelLimit > 0 ? std::min(options_.levelLimit, c.levels) : c.levels;
        for (int level = 1; level <= levels; ++level) {
            s.levels += 1;
            bool everWon = false;
            for (int k = 0; k < options_.seeds + options_.retries; ++k) {
                const bool counted = k < options_.seeds;
                if (!counted && everWon) break;
                const uint64_t seed = options_.seed * 1000003u + static_cast<uint64_t>(c.mode) * 104729u +
                                      static_cast<uint64_t>(c.index) * 7919u +
                                      static_cast<uint64_t>(level) * 131u + static_cast<uint64_t>(k);
                const Outcome o = PlayLevel(c, level, seed);
                if (o == Outcome::Stuck) stuck += 1;
                if (counted) s.runs += 1;
                if (o != Outcome::Won) continue;
                if (counted) s.wonRuns += 1;
                if (!counted && !everWon) s.retried += 1;
                everWon = true;
            }
            if (!everWon) {
                s.unwinnable += 1;
                s.unwinnableLevels.push_back(level);
            }
        }
        return s;
    }

    enum class Outcome { Won, Lost, OutOfMoves, Stuck };

    Outcome PlayLevel(const Collection& c, int level, uint64_t seed) {
        if (PopUpController* popUps = PopUps()) popUps->CloseGameOverPopUps();
        GameConst::isRotateMode = false;
        GameState::playMode = c.mode;
        GameState::currentLevel = level;
        GameState::journeyCollection = c.index;
        GameState::journeyLevel = level;
        DailyLevelState::levelId = level;
        if (DBController* db = DBController::Instance().Get())
            db->CUR_MODE = c.mode == PlayMode::LevelMode ? c.index : 0;
        engine::Random::Seed(seed);
        bot_.Seed(seed ^ 0x5bd1e995u);
        engine::SceneManager::LoadScene("GamePlay");
        h_->Step(options_.dt);
        // The first tray comes once the goal preview is over.
        h_->RunUntil(
            [] {
                PressGoalTutorialClose();  // a first game of a goal kind opens its tutorial first
                const GameUI* preview = engine::FindObjectOfType<GameUI>();
                return !preview || preview->TurnOffPreview();
            },
            20.f, options_.dt);
        Settle(1.f);

        for (int made = 0; made < options_.maxMoves; ++made) {
            BoardController* board = Board();
            SpawnerController* spawner = Spawner();
            if (!board || !spawner) return Report(c, level, "no board in the scene");
            if (board->IsGameOver()) return Ended();
            const std::vector<Move> best = BestMoves(*board, *spawner);
            if (best.empty()) {
                Settle(1.f);
                if (Board() && Board()->IsGameOver()) return Ended();
                return Report(c, level, "no piece fits and the game is not over");
            }
            const Move move = best[static_cast<size_t>(bot_.RangeInt(0, static_cast<int>(best.size())))];
            if (!Drag(move, *board, *spawner)) return Report(c, level, "the board refused a legal drop");
            Settle(1.25f);
        }
        BoardController* board = Board();
        return board && board->IsGameOver() ? Ended() : Outcome::OutOfMoves;
    }

    // A game over with the level's goals met is a win (the board's own win test).
    Outcome Ended() {
        BoardController* board = Board();
        if (!board) return Outcome::Lost;
        const LevelGoals& goals = LevelGoals::Current();
        LevelProgress progress;
        progress.collectGemLevel = board->isCollectGemLevel;
        progress.collectGemCount = board->CollectGemCount();
        progress.gemLevel = goals.isGem;
        for (const GemCondition& t : board->LstGemTarget()) progress.gemTargets.push_back(t.value);
        progress.scoreMission = goals.isScore;
        progress.score = board->ScoreMission();
        progress.scoreTarget = goals.scoreCondition;
        const bool won = IsLevelWon(GameState::playMode, false, progress);
        return won ? Outcome::Won : Outcome::Lost;
    }

    Outcome Report(const Collection& c, int level, const std::string& why) {
        stuckReports_.push_back(c.name + " level " + std::to_string(level) + ": " + why);
        engine::Log::Warning("Level soak: stuck: " + stuckReports_.back());
        return Outcome::Stuck;
    }

    std::vector<Move> BestMoves(BoardController& board, SpawnerController& spawner) const {
        return GreedyMoves(board, spawner);
    }

    // True when the board took the piece or the game ended on it.
    bool Drag(const Move& move, BoardController& board, SpawnerController& spawner) {
        const int remainBefore = board.ShapeRemain();
        const int scoreBefore = board.ScoreMission();
        if (!DragOntoSlot(*h_, options_.dt, move, board, spawner)) return false;
        return board.ScoreMission() > scoreBefore || board.ShapeRemain() != remainBefore ||
               board.IsGameOver();
    }

    LevelOptions options_;
    engine::SeededRandom bot_;
    engine::Harness* h_ = nullptr;
    std::string firstFailure_;
    std::vector<std::string> stuckReports_;
};

}  // namespace soak
