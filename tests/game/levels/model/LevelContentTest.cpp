/*
 * Reads the shipped JSON layouts from disk and tests them as content, along with the generator,
 * the bot and the random source they rely on. Shipped() parses the folder once into a map keyed by
 * path, and the layout checks walk that map or look levels up through Level() and ModePath(). One
 * test regenerates the set and compares file bytes; the others check completeness, starting
 * boards, goals, rising demands and whether the greedy bot can win. The bot tests end by resetting
 * the static GameState.
 */
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "game/foundation/model/GameState.h"
#include "game/levels/model/LayoutLoader.h"
#include "game/levels/model/LevelBot.h"
#include "game/levels/model/LevelContentRandom.h"
#include "game/levels/model/LevelGenerator.h"
#include "game/board/model/MissionProgress.h"

namespace fs = std::filesystem;

namespace {

const std::string kResources = std::string(TESSERA_ASSETS_DIR) + "/Resources";

// Binary mode keeps line endings as stored, so comparing two results compares the files' bytes. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped layouts, parsed once for the content checks.
const std::map<std::string, BoardDataModel>& Shipped() {
    // The lambda runs on the first call only, so references handed out by Shipped() and Level()
    // stay valid for the rest of the run.
    static const std::map<std::string, BoardDataModel> layouts = [] {
        std::map<std::string, BoardDataModel> out;
        for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // The key drops the extension and uses forward slashes on any platform: "Mode
            // 0/1.json" under the resources folder becomes "Mode 0/1", the form ModePath builds.
            std::string path = fs::relative(entry.path(), kResources).replace_extension().generic_string();
            auto r = LayoutLoader::ParseLevel(ReadAll(entry.path()), path);
            EXPECT_EQ(r.status, LayoutStatus::Ok) << path;
            out.emplace(path, std::move(r.layout));
        }
        return out;
    }();
    return layouts;
}

// An unknown path records a failure and yields an empty board, so the caller can carry on without
// dereferencing end().
const BoardDataModel& Level(const std::string& path) {
    auto it = Shipped().find(path);
    EXPECT_NE(it, Shipped().end()) << path;
    static const BoardDataModel none = BoardDataModel::Empty();
    return it == Shipped().end() ? none : it->second;
}

int Blocks(const BoardDataModel& l) {
    return static_cast<int>(
        std::count_if(l.boardData.begin(), l.boardData.end(), [](auto& c) { return c.isFill; }));
}
int GemTarget(const BoardDataModel& l) {
    int sum = 0;
    for (const auto& c : l.lstGemCondition) sum += c.value;
    return sum;
}
std::string ModePath(int mode, int level) {
    return "Mode " + std::to_string(mode) + "/" + std::to_string(level);
}

}  // namespace

TEST(LevelContent, RemakingTheLayoutsChangesNoFile) {
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // folder is cleared first because an id can be reused after a run that left files behind.
    const fs::path temp = fs::temp_directory_path() / ("tessera_levelgen_" + std::to_string(::getpid()));
    fs::remove_all(temp);
    const auto files = LevelGenerator::MakeAll();
    ASSERT_TRUE(LevelGenerator::WriteAll(files, temp.string()));
    std::set<std::string> made;
    for (const auto& f : files) {
        made.insert(f.path);
        EXPECT_EQ(ReadAll(temp / (f.path + ".json")), ReadAll(fs::path(kResources) / (f.path + ".json")))
            << f.path;
    }
    // And nothing stale is shipped beside them.
    for (const auto& [path, layout] : Shipped())
        EXPECT_TRUE(made.count(path)) << "not made by the generator: " << path;
    fs::remove_all(temp);
}

// The families add up to 1060 paths: 800 mode levels, 10 remote, 138 journey and 112 daily. Only
// their presence is checked here.
TEST(LevelContent, EveryFamilyIsComplete) {
    for (int mode = 0; mode < 8; ++mode)
        for (int level = 1; level <= 100; ++level) EXPECT_TRUE(Shipped().count(ModePath(mode, level)));
    for (int set = 1; set <= 2; ++set)
        for (int level = 1; level <= 5; ++level)
            EXPECT_TRUE(Shipped().count("Remote " + std::to_string(set) + "/" + std::to_string(level)));
    for (int c = 0; c < 3; ++c)
        for (int level = 1; level <= 46; ++level)
            EXPECT_TRUE(
                Shipped().count("Journey/Collection " + std::to_string(c) + "/" + std::to_string(level)));
    for (int day = 1; day <= 112; ++day) EXPECT_TRUE(Shipped().count("Daily/" + std::to_string(day)));
}

TEST(LevelContent, StartingBoardsLeaveRoomAndGoalsCanBeMet) {
    for (const auto& [path, l] : Shipped()) {
        // No line starts nearly full, and the largest square piece fits somewhere.
        bool openSquare = false;
        // Cells are stored row by row, ten to a row, so one pass counts row r through r * 10 + c
        // and column r through c * 10 + r.
        for (int r = 0; r < 10; ++r) {
            int row = 0, col = 0;
            for (int c = 0; c < 10; ++c) {
                row += l.boardData[r * 10 + c].isFill;
                col += l.boardData[c * 10 + r].isFill;
            }
            EXPECT_LE(row, 7) << path;
            EXPECT_LE(col, 7) << path;
        }
        for (int r = 0; r + 3 <= 10 && !openSquare; ++r)
            for (int c = 0; c + 3 <= 10 && !openSquare; ++c) {
                bool open = true;
                // Walks the 3x3 square whose top left cell is (r, c): i / 3 is the row step and i
                // % 3 the column step. With r = 2, c = 4 and i = 5 it reads cell 36.
                for (int i = 0; i < 9; ++i) open = open && !l.boardData[(r + i / 3) * 10 + c + i % 3].isFill;
                openSquare = open;
            }
        EXPECT_TRUE(openSquare) << path;
        EXPECT_LE(Blocks(l), 30) << path;
        EXPECT_FALSE(LayoutMissionTypes(l).empty()) << path << " has no goal";

        // Each gem on the board belongs to a condition that still has room for it, so handing
        // out the layout's own gems never runs past its conditions.
        std::map<int, int> onBoard;
        for (const auto& c : l.boardData)
            if (c.IsGemCell()) ++onBoard[c.gemType];
        for (const auto& [colour, count] : onBoard) {
            auto it = std::find_if(l.lstGemCondition.begin(), l.lstGemCondition.end(),
                                   [&](const GemCondition& g) { return g.gemType == colour; });
            // ASSERT leaves the test here, because the next lines dereference the iterator.
            ASSERT_NE(it, l.lstGemCondition.end()) << path;
            EXPECT_LE(count, it->value) << path;
            // With either spawn flag set, the board may start with fewer gems than the condition
            // asks for. With neither, a colour on the board must match its target exactly.
            if (!l.isAutoBoardSpawn && !l.isAutoSpawnField) {
                EXPECT_EQ(count, it->value) << path;
            }
        }
        if (l.isScore) {
            EXPECT_GT(l.scoreCondition, 0) << path;
        }
        EXPECT_TRUE(l.lstHardSpawn.empty()) << path;
    }
}

TEST(LevelContent, EveryGoalKindAppearsInEveryMode) {
    const std::set<MissionType> all = {MissionType::COLLECT_GEM,    MissionType::POINT,
                                       MissionType::SPAWN_GEM,      MissionType::HIDDEN_GEM,
                                       MissionType::GEM_COLLECTING, MissionType::WOOD_SPAWNS};
    for (int mode = 0; mode < 8; ++mode) {
        std::set<MissionType> seen;
        for (int level = 1; level <= 100; ++level)
            for (MissionType k : LayoutMissionTypes(Level(ModePath(mode, level)))) seen.insert(k);
        // Comparing whole sets fails on a goal kind that is absent and also on one outside the six
        // listed.
        EXPECT_EQ(seen, all) << "mode " << mode;
    }
    // The first level teaches points alone on a near-empty board.
    EXPECT_EQ(LayoutMissionTypes(Level("Mode 0/1")), std::vector<MissionType>{MissionType::POINT});
    EXPECT_LE(Blocks(Level("Mode 0/1")), 4);
}

TEST(LevelContent, DemandsRiseWithinAModeAndFromEasyToGod) {
    struct Demands {
        double blocks = 0, gems = 0, score = 0, wood = 0, guarded = 0;
    };
    // Averages the demands of levels from..to, both ends included. Blocks and guarded gems are
    // divided by the number of levels, but gems, score and wood only by the levels that count
    // towards them, so a range with few gem levels does not look easier. The max(1, ...) leaves an
    // average at 0 when no level counted.
    auto demands = [](int mode, int from, int to) {
        Demands d;
        int gemLevels = 0, scoreLevels = 0, woodLevels = 0;
        for (int level = from; level <= to; ++level) {
            const BoardDataModel& l = Level(ModePath(mode, level));
            d.blocks += Blocks(l);
            if (!l.lstGemCondition.empty()) {
                d.gems += GemTarget(l);
                ++gemLevels;
            }
            // Points-only targets: a score beside gems is kept lower on purpose.
            if (l.isScore && l.lstGemCondition.empty()) {
                d.score += l.scoreCondition;
                ++scoreLevels;
            }
            if (l.numOfBlockSpawn > 0) {
                d.wood += l.numOfBlockSpawn;
                ++woodLevels;
            }
            for (const auto& c : l.boardData) d.guarded += c.IsGemCell() && c.gemGuard > 1;
        }
        const double n = to - from + 1;
        d.blocks /= n;
        d.wood /= std::max(1, woodLevels);
        d.guarded /= n;
        d.gems /= std::max(1, gemLevels);
        d.score /= std::max(1, scoreLevels);
        return d;
    };
    Demands previous;
    for (int mode = 0; mode < 8; ++mode) {
        // Within a mode the first 25 levels are compared with the last 25, so single levels may
        // dip without failing the test.
        const Demands first = demands(mode, 1, 25), last = demands(mode, 76, 100),
                      all = demands(mode, 1, 100);
        EXPECT_LT(first.blocks, last.blocks) << "mode " << mode;
        EXPECT_LT(first.gems, last.gems) << "mode " << mode;
        EXPECT_LT(first.score, last.score) << "mode " << mode;
        // Mode 0 has no predecessor; from mode 1 on, the average over all 100 levels must be
        // strictly above that of the mode before.
        if (mode > 0) {
            EXPECT_GT(all.blocks, previous.blocks) << "mode " << mode;
            EXPECT_GT(all.gems, previous.gems) << "mode " << mode;
            EXPECT_GT(all.score, previous.score) << "mode " << mode;
            EXPECT_GT(all.wood, previous.wood) << "mode " << mode;
        }
        previous = all;
    }
    EXPECT_GT(demands(7, 1, 100).guarded, demands(0, 1, 100).guarded);
}

TEST(LevelContent, GreedyBotWinsSampledLevelsWithFreshDraws) {
    // Draws the generator never used: every tenth level of each family, five games each.
    int sampled = 0;
    for (const auto& [path, l] : Shipped()) {
        // Picks a path when its hash divides by ten, which gives about a tenth of the layouts
        // overall. The hash depends on the standard library, so another toolchain may sample other
        // levels.
        if (std::hash<std::string>{}(path) % 10 != 0) continue;
        // rfind with position 0 is a prefix test. Both "Mode" and "Remote" paths fall through to
        // LevelMode.
        const PlayMode mode = path.rfind("Daily", 0) == 0     ? PlayMode::DailyMode
                              : path.rfind("Journey", 0) == 0 ? PlayMode::Journey
                                                              : PlayMode::LevelMode;
        int wins = 0;
        for (int game = 0; game < 5; ++game) {
            // The seeds are 9001, 9018, 9035, 9052 and 9069 for every sampled layout, so a failing
            // level can be replayed.
            LevelContentRandom random(9001 + 17 * game);
            wins += LevelBot::PlayGreedy(l, mode, random).won ? 1 : 0;
        }
        EXPECT_GE(wins, 1) << path;
        ++sampled;
    }
    // Keeps the test from passing on a sample that is empty or tiny.
    EXPECT_GT(sampled, 50);
    GameState::Reset();
}

TEST(LevelBot, WinsAnEasyGoalAndNeverAnImpossibleOne) {
    BoardDataModel easy = BoardDataModel::Empty();
    easy.isScore = true;
    easy.scoreCondition = 100;
    BoardDataModel impossible = easy;
    impossible.scoreCondition = 10000000;
    BoardDataModel noGoal = BoardDataModel::Empty();
    // The three games share one generator, so the draws of a later game depend on those before it;
    // reordering the calls changes them.
    LevelContentRandom random(5);
    EXPECT_TRUE(LevelBot::PlayGreedy(easy, PlayMode::LevelMode, random).won);
    const auto hard = LevelBot::PlayGreedy(impossible, PlayMode::LevelMode, random, 200);
    EXPECT_FALSE(hard.won);
    // A positive score shows that the bot did place pieces and lost only to the target.
    EXPECT_GT(hard.score, 0);
    EXPECT_FALSE(LevelBot::PlayGreedy(noGoal, PlayMode::Journey, random, 50).won);
    GameState::Reset();
}

TEST(LevelContentRandom, DrawsStayInRange) {
    LevelContentRandom random(42);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound of RangeInt is exclusive, so -3 to 3 can come out, while RangeFloat may
        // return its upper bound.
        const int v = random.RangeInt(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        const float f = random.RangeFloat(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
    }
    // Equal bounds give that bound instead of an empty range.
    EXPECT_EQ(random.RangeInt(5, 5), 5);
}
