// Plays classic games headless through the real gameplay scene: a bot picks a legal move with its
// own seeded random source and drags the piece there through the piece's own touch handlers, the
// clock runs in large steps so that every wait passes at once, and each lost game is replayed
// from the fail popup's button. Anything the game must never do is counted: a game that cannot go
// on without ending, a game that ends while a piece still fits, a logged routine or callback
// failure.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/render/SdlRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/DraggableComponent.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"
#include "game/ui/PopUpController.h"
#include "scenes/SceneRegistry.h"
#include "tools/soak/SoakBot.h"
#include "tools/soak/SoakServices.h"

namespace soak {

struct Options {
    int games = 10;
    uint64_t seed = 1;
    std::string dataDir;     // the game's data folder; empty: a fresh one, progress in memory
    float dt = 0.25f;        // one frame; larger than every wait of a move's animation
    int maxMoves = 20000;    // per game; a game that goes on longer counts as stuck
    std::string screenshot;  // a PNG of the last frame, when set
};

struct Summary {
    int games = 0;
    int lost = 0;
    int stuck = 0;
    int exceptions = 0;
    double meanScore = 0.0;
    long moves = 0;
    bool ok() const { return stuck == 0 && exceptions == 0 && lost == games; }
    std::string Line() const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "games=%d lost=%d stuck=%d exceptions=%d mean_score=%.1f moves=%ld",
                      games, lost, stuck, exceptions, meanScore, moves);
        return buf;
    }
};

// Counts the engine's error lines that report a failed routine, callback or exception.
class FailureCounter {
public:
    FailureCounter() {
        id_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level != engine::LogLevel::Error) return;
            std::string text = e.message;
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (text.find("failed") != std::string::npos || text.find("exception") != std::string::npos) {
                ++count;
                if (first.empty()) first = e.message;
            }
        });
    }
    ~FailureCounter() { engine::Log::RemoveSink(id_); }
    FailureCounter(const FailureCounter&) = delete;
    FailureCounter& operator=(const FailureCounter&) = delete;
    int count = 0;
    std::string first;

private:
    int id_ = 0;
};

class ClassicSoak {
public:
    explicit ClassicSoak(Options options)
        : options_(std::move(options)), bot_(options_.seed * 2654435761u + 17u) {}

    Summary Run() {
        Summary summary;
        FailureCounter failures;
        engine::Audio::Init(std::make_unique<engine::NullAudioDevice>());
        {
            SoakServices services(options_.dataDir);
            engine::Harness h(1080, 1920);
            services.Attach(h.engine());
            if (!options_.dataDir.empty()) {
                engine::DataFolder::SetOverride(options_.dataDir);
                engine::PlayerPrefs::OpenDefault(engine::DataFolder::Path());
            }
            engine::Random::Seed(options_.seed);
            PrepareWorld(h);
            GameState::playMode = PlayMode::ClassicNew;
            h_ = &h;
            double scoreSum = 0.0;
            if (!h.LoadScene("GamePlay")) {
                engine::Log::Error("Soak: the gameplay scene failed to load");
            } else {
                for (int game = 0; game < options_.games; ++game) {
                    const GameEnd end = PlayOneGame(summary.moves);
                    summary.games += 1;
                    if (end.lost) summary.lost += 1;
                    if (end.stuck) summary.stuck += 1;
                    scoreSum += end.score;
                    if (game + 1 < options_.games && !PlayAgain()) break;
                }
            }
            summary.meanScore = summary.games > 0 ? scoreSum / summary.games : 0.0;
            remoteValues_ = Kel::Analytic::GameAnalyticController::RemoteOrDefaults().UnitTest();
            if (!options_.screenshot.empty()) {
                auto renderer = engine::SdlRenderer::ForSurface(1080, 1920);
                if (renderer) engine::UISystem::RenderFrame(*renderer);
                if (!renderer || !renderer->Screenshot().SavePng(options_.screenshot))
                    engine::Log::Error("Soak: could not write " + options_.screenshot);
            }
            h_ = nullptr;
            if (!options_.dataDir.empty()) engine::PlayerPrefs::SetStore(nullptr);
        }
        engine::Audio::Shutdown();
        summary.exceptions = failures.count;
        firstFailure_ = failures.first;
        return summary;
    }

    const std::string& FirstFailure() const { return firstFailure_; }
    const std::vector<std::string>& StuckReports() const { return stuckReports_; }
    // Every remote value the games ran on, as the remote values view lists them.
    const std::vector<Kel::Analytic::RemoteConfig::PropertyEntry>& RemoteValues() const {
        return remoteValues_;
    }

private:
    struct GameEnd {
        bool lost = false;
        bool stuck = false;
        int score = 0;
    };
    using Move = BotMove;

    static BoardController* Board() { return SceneBoard(); }
    static SpawnerController* Spawner() { return SceneSpawner(); }
    static PopUpController* PopUps() { return ScenePopUps(); }

    void Settle(float seconds) { h_->RunFor(seconds, options_.dt); }

    // The game is over, or a piece fits again (a refill, a chest that closed).
    bool MayGoOn() {
        BoardController* board = Board();
        SpawnerController* spawner = Spawner();
        if (!board || !spawner) return true;  // the next turn reports the missing board
        return board->IsGameOver() || !LegalMoves(*board, *spawner).empty();
    }

    std::vector<Move> LegalMoves(BoardController& board, SpawnerController& spawner) const {
        std::vector<Move> moves;
        const auto& views = spawner.LstShape();
        const auto& records = spawner.LstShapeSpawned();
        for (size_t i = 0; i < views.size() && i < records.size(); ++i) {
            ShapeSpawnByData* view = views[i].Get();
            if (!view || records[i].shapeId == -1 || !view->GetShapeData()) continue;
            const ShapeData& shape = *view->GetShapeData();
            for (int r = 0; r < board.GridSize(); ++r)
                for (int c = 0; c < board.GridSize(); ++c)
                    if (board.Model().Fits(shape, r, c)) moves.push_back({static_cast<int>(i), r, c});
        }
        return moves;
    }

    // True when the board took the piece.
    bool Drag(const Move& move, BoardController& board, SpawnerController& spawner) {
        const int scoreBefore = board.ScoreMission();
        if (!DragOntoSlot(*h_, options_.dt, move, board, spawner)) return false;
        return board.ScoreMission() > scoreBefore;
    }

    bool AnyPieceFits(BoardController& board, SpawnerController& spawner) const {
        const auto& views = spawner.LstShape();
        const auto& records = spawner.LstShapeSpawned();
        for (size_t i = 0; i < views.size() && i < records.size(); ++i)
            if (views[i] && records[i].shapeId != -1 && board.IsCanPlace(views[i]->GetShapeData()))
                return true;
        return false;
    }

    GameEnd PlayOneGame(long& moves) {
        GameEnd end;
        Settle(1.f);
        int refusedInARow = 0;
        for (int made = 0;; ++made) {
            BoardController* board = Board();
            SpawnerController* spawner = Spawner();
            if (!board || !spawner) {
                Stuck(end, "no board in the scene");
                return end;
            }
            if (board->IsGameOver()) {
                end.score = board->ScoreMission();
                if (AnyPieceFits(*board, *spawner)) Stuck(end, "the game ended while a piece still fitted");
                Settle(1.5f);
                PopUpController* popUps = PopUps();
                end.lost = popUps && popUps->IsFailShown();
                if (!end.lost) Stuck(end, "the game ended without the fail popup");
                return end;
            }
            if (made >= options_.maxMoves) {
                Stuck(end, "the game went on past the move limit");
                return end;
            }
            const std::vector<Move> legal = LegalMoves(*board, *spawner);
            if (legal.empty()) {
                // The move's last steps (the experience bar filling, a chest's reward) hold the
                // lose test back for a while: give the board a bounded moment, then it is stuck.
                for (int wait = 0; wait < 3 && !MayGoOn(); ++wait) {
                    CloseChestReward(*h_, options_.dt);
                    h_->RunUntil([&] { return MayGoOn(); }, 4.f, options_.dt);
                }
                if (MayGoOn()) continue;
                Stuck(end, "no piece fits and the game is not over");
                return end;
            }
            const Move move = legal[static_cast<size_t>(bot_.RangeInt(0, static_cast<int>(legal.size())))];
            if (Drag(move, *board, *spawner)) {
                ++moves;
                refusedInARow = 0;
            } else if (++refusedInARow >= 3) {
                Stuck(end, "the board refused a legal drop three times");
                return end;
            }
            Settle(1.25f);
            CloseChestReward(*h_, options_.dt);
        }
    }

    void Stuck(GameEnd& end, const std::string& why) {
        end.stuck = true;
        stuckReports_.push_back(why);
        engine::Log::Warning("Soak: stuck: " + why);
    }

    bool PlayAgain() {
        PopUpController* popUps = PopUps();
        if (!popUps || !popUps->IsFailShown()) return false;
        // The fail popup's replay: the popup slides away, then the scene changes behind the fade.
        const engine::Ref<BoardController> before(Board());
        popUps->OnRestartClick();
        for (float waited = 0.f; waited < 30.f; waited += options_.dt) {
            h_->Step(options_.dt);
            BoardController* board = Board();
            if (board && engine::Ref<BoardController>(board) != before && !popUps->IsLeaving()) break;
        }
        Settle(1.f);
        return Board() != nullptr && engine::Ref<BoardController>(Board()) != before;
    }

    Options options_;
    engine::SeededRandom bot_;
    engine::Harness* h_ = nullptr;
    std::string firstFailure_;
    std::vector<std::string> stuckReports_;
    std::vector<Kel::Analytic::RemoteConfig::PropertyEntry> remoteValues_;
};

}  // namespace soak
