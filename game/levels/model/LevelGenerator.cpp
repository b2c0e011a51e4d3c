/*
 * Generates level files from a seed: recipes turn a level's number into a kind and a difficulty,
 * MakeLevel draws a board and goals from a recipe, and MakeCheckedLevel has the bot play the
 * result and redraws or eases it. MakeAll gathers the texts and WriteAll puts them on disk. Random
 * draws come from the seed mixed with the level's path, so one level's draws do not affect
 * another's. Within a level the draws form one sequence, so adding, removing or moving a draw
 * changes what follows it.
 */
#include "game/levels/model/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/foundation/model/GameConst.h"
#include "game/levels/model/LevelBot.h"
#include "game/levels/model/LevelContentRandom.h"

namespace {

using ContentRandom = LevelContentRandom;

// The 64-bit FNV-1a hash, used because std::hash may differ between standard libraries. The
// unsigned char keeps bytes above 127 from being sign-extended.
uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}
// Nearest multiple of 50, never below 50: 174 gives 150, 175 gives 200 and 10 gives 50.
int RoundTo50(double v) {
    return std::max(50, Round(v / 50.0) * 50);
}

constexpr int kMaxPerLine = 7;  // never close to a full row or column at the start

struct Cell {
    int row, col;
};

// Small clusters the starting blocks are stamped from.
const std::vector<std::vector<Cell>>& Stamps() {
    static const std::vector<std::vector<Cell>> stamps = {
        {{0, 0}},
        {{0, 0}, {0, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {0, 1}, {1, 0}},
        {{0, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {1, 1}},
        {{0, 1}, {1, 0}, {1, 1}},
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
    };
    return stamps;
}

// Keeps two rules after any TryAdd: no row or column holds more than kMaxPerLine blocks, and
// count_ equals the number of filled cells.
class BoardSketch {
public:
    explicit BoardSketch(int n) : n_(n), filled_(static_cast<size_t>(n * n), false) {}

    int Size() const { return n_; }
    int Count() const { return count_; }
    bool Filled(int r, int c) const { return filled_[Index(r, c)]; }
    int Index(int r, int c) const { return r * n_ + c; }

    // Adds the cells when every row and column stays within the limit and the total within `cap`.
    bool TryAdd(const std::vector<Cell>& cells, int cap) {
        // Only cells not yet filled are collected, and without repeats, since a mirrored stamp can
        // overlap itself near the middle. Otherwise count_ would grow too far and the rollback
        // would clear older blocks.
        std::vector<int> fresh;
        for (const Cell& c : cells) {
            if (c.row < 0 || c.row >= n_ || c.col < 0 || c.col >= n_) return false;
            const int i = Index(c.row, c.col);
            if (!filled_[i] && std::find(fresh.begin(), fresh.end(), i) == fresh.end()) fresh.push_back(i);
        }
        if (fresh.empty() || count_ + static_cast<int>(fresh.size()) > cap) return false;
        // All or nothing: the new cells are filled, the lines are checked, and the same cells are
        // emptied again if a line went over the limit.
        for (int i : fresh) filled_[i] = true;
        if (!LinesWithinLimit()) {
            for (int i : fresh) filled_[i] = false;
            return false;
        }
        count_ += static_cast<int>(fresh.size());
        return true;
    }

    // Room for the largest pieces: some 3 x 3 window is empty.
    bool HasOpenSquare() const {
        for (int r = 0; r + 3 <= n_; ++r)
            for (int c = 0; c + 3 <= n_; ++c) {
                bool open = true;
                for (int i = 0; i < 9 && open; ++i) open = !Filled(r + i / 3, c + i % 3);
                if (open) return true;
            }
        return false;
    }

    std::vector<int> FilledCells() const {
        std::vector<int> out;
        for (int i = 0; i < n_ * n_; ++i)
            if (filled_[i]) out.push_back(i);
        return out;
    }

private:
    bool LinesWithinLimit() const {
        for (int a = 0; a < n_; ++a) {
            int row = 0, col = 0;
            for (int b = 0; b < n_; ++b) {
                row += filled_[Index(a, b)];
                col += filled_[Index(b, a)];
            }
            if (row > kMaxPerLine || col > kMaxPerLine) return false;
        }
        return true;
    }

    int n_;
    std::vector<bool> filled_;
    int count_ = 0;
};

// Starting blocks, biased towards the bottom rows, mirrored left-right on some boards.
BoardSketch SketchBoard(int blocks, ContentRandom& rng) {
    const int n = GameConst::boardSize;
    // A board without an open 3 x 3 square is thrown away, up to 20 times; the 21st board is
    // accepted as it is, so the loop always ends.
    for (int tries = 0;; ++tries) {
        BoardSketch board(n);
        const bool mirrored = rng.Chance(0.5);
        // The 400 attempts are a limit too, so the board may hold fewer blocks than were asked
        // for.
        for (int attempt = 0; attempt < 400 && board.Count() < blocks; ++attempt) {
            const auto& stamp = Stamps()[static_cast<size_t>(rng.Below(static_cast<int>(Stamps().size())))];
            // The smaller of two draws favours the bottom: draws of 5 and 2 give row n - 3. The
            // result does not depend on which argument the compiler evaluates first, so it stays
            // the same everywhere.
            const int row = n - 1 - std::min(rng.Below(n), rng.Below(n));
            const int col = rng.Below(n);
            std::vector<Cell> cells;
            for (const Cell& c : stamp) {
                // Stamps grow upwards from the chosen row. Cells may fall outside the board;
                // TryAdd then refuses the whole stamp and only an attempt is lost.
                cells.push_back({row - c.row, col + c.col});
                if (mirrored) cells.push_back({row - c.row, n - 1 - (col + c.col)});
            }
            board.TryAdd(cells, blocks);
        }
        if (board.HasOpenSquare() || tries >= 20) return board;
    }
}

// The demands drawn for one level. gemGoal and collect are never both set, and `hidden` means that
// gems on the starting board get guard layers.
struct GoalPlan {
    bool gemGoal = false;
    bool collect = false;
    bool score = false;
    bool hidden = false;
    int wood = 0;
    std::vector<int> colours;
    std::vector<int> perColour;  // target per entry of colours
};

// The first parts take the remainder, so 7 in 3 parts gives 3, 2, 2. `parts` must be at least 1.
std::vector<int> Split(int total, int parts) {
    std::vector<int> out(static_cast<size_t>(parts), total / parts);
    for (int i = 0; i < total % parts; ++i) ++out[static_cast<size_t>(i)];
    return out;
}

}  // namespace

namespace LevelGenerator {

namespace {
constexpr std::array<LevelKind, 10> kCycle = {
    LevelKind::Score,        LevelKind::BoardGems, LevelKind::SpawnGems,  LevelKind::Score,
    LevelKind::CollectTotal, LevelKind::SpawnGems, LevelKind::HiddenGems, LevelKind::BoardGems,
    LevelKind::Wood,         LevelKind::SpawnGems,
};
// The second remainder keeps negative indexes in range: -1 picks the last entry.
LevelKind CycleKind(int index) {
    return kCycle[static_cast<size_t>(((index % 10) + 10) % 10)];
}
}  // namespace

LevelRecipe ModeRecipe(int mode, int level) {
    LevelRecipe r;
    // Level 100 of one mode is as hard as level 1 of the next, so difficulty climbs evenly across
    // the modes.
    r.difficulty = static_cast<float>((mode + (level - 1) / 99.0) / kModeCount);
    r.kind = CycleKind(level - 1 + mode * 3);
    if (mode == 0) {
        // The first levels teach one thing at a time: points, then gems, then spawning.
        if (level <= 4) {
            r.kind = level % 2 == 1 ? LevelKind::Score : LevelKind::BoardGems;
        } else if (level < 12 && (r.kind == LevelKind::HiddenGems || r.kind == LevelKind::Wood ||
                                  r.kind == LevelKind::CollectTotal)) {
            // In levels 5 to 11 of mode 0, this replaces the kinds at 5, 7 and 9; the others
            // already come from the cycle as wanted.
            r.kind = LevelKind::SpawnGems;
        }
    }
    return r;
}

LevelRecipe RemoteRecipe(int set, int level) {
    using K = LevelKind;
    static const std::array<std::array<K, kRemoteLevels>, kRemoteSets> kinds = {{
        {K::Score, K::Score, K::BoardGems, K::Score, K::SpawnGems},
        {K::BoardGems, K::BoardGems, K::Score, K::SpawnGems, K::BoardGems},
        {K::SpawnGems, K::Score, K::CollectTotal, K::BoardGems, K::Score},
    }};
    LevelRecipe r;
    r.difficulty = 0.01f * static_cast<float>(level - 1);
    // Set and level count from 1 and are clamped, so numbers outside the table use its nearest
    // entry.
    r.kind = kinds[static_cast<size_t>(std::clamp(set - 1, 0, kRemoteSets - 1))]
                  [static_cast<size_t>(std::clamp(level - 1, 0, kRemoteLevels - 1))];
    return r;
}

LevelRecipe JourneyRecipe(int collection, int level) {
    LevelRecipe r;
    // A collection climbs by 0.3 from its first to its last level, and the next one starts 0.26
    // higher. Results above 1 are clamped in MakeLevel.
    r.difficulty = static_cast<float>(0.12 + 0.26 * collection + 0.3 * (level - 1) / (kJourneyLevels - 1));
    r.kind = CycleKind(level - 1 + collection * 4);
    return r;
}

LevelRecipe DailyRecipe(int day) {
    // Position within a run of seven days counted from day 1, not a calendar weekday. Day 1 gives
    // 0.12, day 28 gives 0.64, and day 29 is back at 0.12.
    const int weekday = (day - 1) % 7;
    const int week = (day - 1) / 7;
    LevelRecipe r;
    r.difficulty = static_cast<float>(0.12 + 0.07 * weekday + 0.1 * (week % 4) / 3.0);
    // Steps of 3 through a cycle of ten reach every entry once in ten days.
    r.kind = CycleKind((day - 1) * 3);
    return r;
}

BoardDataModel MakeLevel(const LevelRecipe& recipe, uint64_t seed, const std::string& salt) {
    ContentRandom rng(seed ^ Fnv1a(salt));
    const double d = std::clamp(static_cast<double>(recipe.difficulty), 0.0, 1.0);
    const LevelKind kind = recipe.kind;

    GoalPlan g;
    g.collect = kind == LevelKind::CollectTotal;
    // The draw is made only for Wood, as the other kinds settle the condition earlier.
    g.gemGoal = kind == LevelKind::BoardGems || kind == LevelKind::SpawnGems ||
                kind == LevelKind::HiddenGems || (kind == LevelKind::Wood && rng.Chance(0.5));
    // Harder levels add one more demand to their kind: a score, guarded gems or wood, never
    // all of them (stacked demands made levels a greedy player could not win).
    bool extra = false;
    // A Wood level that drew no gem goal gets a score goal, so it is never left without a goal.
    g.score = kind == LevelKind::Score || (kind == LevelKind::Wood && !g.gemGoal);
    // The chance grows with difficulty: at 0.75 it is 0.45. Setting `extra` closes the later
    // branches that would add another demand.
    if ((g.gemGoal || g.collect) && kind != LevelKind::BoardGems && d > 0.35 &&
        rng.Chance(0.25 + 0.5 * (d - 0.35))) {
        g.score = true;
        extra = true;
    }
    g.hidden = kind == LevelKind::HiddenGems;
    if (!extra && g.gemGoal && kind != LevelKind::BoardGems && kind != LevelKind::HiddenGems && d > 0.55 &&
        rng.Chance(0.3)) {
        g.hidden = true;
        extra = true;
    }
    if (kind == LevelKind::Wood) {
        // At difficulty 0.5 this gives 7 to 9 blocks.
        g.wood = 3 + Round(10 * d) + rng.Between(-1, 1);
    } else if (!extra && kind != LevelKind::BoardGems && d > 0.45 && rng.Chance((d - 0.45) * 0.8)) {
        g.wood = 2 + Round(6 * d);
    }

    const bool anyGems = g.gemGoal || g.collect;
    if (anyGems) {
        std::array<int, 4> palette = {0, 1, 2, 3};
        // Shuffled by hand because std::shuffle may give different orders in different standard
        // libraries.
        for (int i = 3; i > 0; --i)
            std::swap(palette[static_cast<size_t>(i)], palette[static_cast<size_t>(rng.Below(i + 1))]);
        // Difficulty 0.5 allows three colours, and the next draw may take one away. At 1.0 the sum
        // is 5 and is clamped to the four in the palette.
        const int maxColours = std::clamp(1 + static_cast<int>(d * 4), 1, 4);
        const int colours = std::max(1, maxColours - rng.Below(2));
        g.colours.assign(palette.begin(), palette.begin() + colours);
        int total = 0;
        if (kind == LevelKind::BoardGems)
            total = 2 + Round(7 * d) + rng.Below(2);
        else if (g.collect)
            total = 4 + Round(14 * d) + rng.Between(-1, 1);
        else
            total = 3 + Round(13 * d) + rng.Between(-1, 1);
        // The total is raised to at least the number of colours, so no colour gets a target of 0.
        g.perColour = Split(std::max(total, colours), colours);
    }

    // Gems shown on the starting board, per entry of g.colours, and their guard layers.
    std::vector<int> onBoard(g.colours.size(), 0);
    int guarded = 0;
    if (kind == LevelKind::BoardGems) {
        // The whole target is on the board from the start, because automatic spawning is switched
        // on below only for the other gem kinds.
        onBoard = g.perColour;
    } else if (anyGems) {
        int budget = g.hidden ? 1 + Round(3 * d) : rng.Below(d > 0.2 ? 3 : 1);
        guarded = g.hidden ? budget : 0;
        // Leave at least one gem of each colour to arrive during play.
        for (size_t i = 0; budget > 0 && i < g.colours.size() * 8; ++i) {
            const size_t c = i % g.colours.size();
            if (onBoard[c] < g.perColour[c] - 1) {
                ++onBoard[c];
                --budget;
            }
        }
        // With a budget of 3 and targets of 2 and 1, only one gem fits, so `guarded` falls to 1.
        // Without hidden gems it may go below 0, which later means no guards.
        guarded -= budget;  // what did not fit stays off the board
    }
    int gemCells = 0;
    for (int v : onBoard) gemCells += v;

    const int blocks = std::clamp(Round(2 + 24 * d) + rng.Between(-2, 2), 0, 28);
    // Asks for at least two plain blocks besides the gems, even on an easy board with few blocks.
    BoardSketch sketch = SketchBoard(std::max(blocks, gemCells + (gemCells > 0 ? 2 : 0)), rng);

    BoardDataModel m = BoardDataModel::Empty();
    for (int i : sketch.FilledCells()) m.boardData[static_cast<size_t>(i)] = {true, kLayoutNoGem, 0};
    std::vector<int> filled = sketch.FilledCells();
    // Shuffles the filled cells so that gems land on random blocks; `filled` comes in board order,
    // which would crowd them at the top.
    for (size_t i = filled.size(); i > 1; --i)
        std::swap(filled[i - 1], filled[static_cast<size_t>(rng.Below(static_cast<int>(i)))]);
    size_t next = 0;
    for (size_t c = 0; c < g.colours.size(); ++c) {
        // The sketch may have fewer blocks than requested, so the test on `next` keeps this inside
        // the list.
        for (int k = 0; k < onBoard[c] && next < filled.size(); ++k) {
            DataOnBoard& cell = m.boardData[static_cast<size_t>(filled[next++])];
            cell.gemType = g.colours[c];
            if (guarded > 0) {
                // A guard of 3 appears only above difficulty 0.5, the same bound that sets
                // is3Layer below; the two must change together.
                cell.gemGuard = (d > 0.5 && rng.Chance(0.5)) ? 3 : 2;
                --guarded;
            }
        }
    }

    m.isGem = g.gemGoal;
    m.isCollectGem = g.collect;
    m.isScore = g.score;
    // Beside gems the score goal is lower: at difficulty 0.5 it is 550. A score-only level there
    // asks for 800 or 900, since Chance acts as 0 or 1 and gives a factor of 0.95 or 1.05.
    if (g.score)
        m.scoreCondition =
            anyGems ? RoundTo50(150 + 800 * d) : RoundTo50((200 + 1300 * d) * (0.95 + 0.1 * rng.Chance(0.5)));
    // Drawn once, so the colours of a level share the same setting.
    const bool exceed = g.collect && d > 0.3 && rng.Chance(0.5);
    for (size_t c = 0; c < g.colours.size(); ++c)
        m.lstGemCondition.push_back({g.colours[c], g.perColour[c], exceed});
    if (anyGems && kind != LevelKind::BoardGems) {
        m.isAutoSpawnField = true;
        m.isAutoBoardSpawn = g.hidden || d >= 0.3 || rng.Chance(0.4);
    }
    m.is2Layer = g.hidden;
    m.is3Layer = g.hidden && d > 0.5;
    m.numOfBlockSpawn = std::max(0, g.wood);
    return m;
}

// Wins required out of kBotGames; harder levels may beat the bot more often.
int WinsNeeded(float difficulty) {
    if (difficulty < 0.25f) return 3;
    if (difficulty < 0.6f) return 2;
    return 1;
}

BoardDataModel MakeCheckedLevel(const LevelRecipe& recipe, PlayMode mode, uint64_t seed,
                                const std::string& salt) {
    constexpr int kTries = 8;
    const int needed = WinsNeeded(recipe.difficulty);
    LevelRecipe eased = recipe;
    BoardDataModel candidate;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // The first try uses the plain salt and later ones add "#1", "#2" and so on, so each try
        // draws a new board from the same seed.
        const std::string tag = attempt == 0 ? salt : salt + "#" + std::to_string(attempt);
        candidate = MakeLevel(eased, seed, tag);
        int wins = 0;
        for (int game = 0; game < kBotGames; ++game) {
            // The bot has its own random sequence per game, separate from the one that built the
            // level.
            LevelContentRandom botRandom(seed ^ Fnv1a(tag + "@bot" + std::to_string(game)));
            wins += LevelBot::PlayGreedy(candidate, mode, botRandom).won ? 1 : 0;
        }
        if (wins >= needed) break;
        // The first three tries use the full difficulty, and the eighth has been eased five times,
        // to about 0.44 of it. `needed` still follows the original recipe. If no try wins enough,
        // the last candidate is returned.
        if (attempt >= 2) eased.difficulty *= 0.85f;  // redraws alone did not do it: ask for less
    }
    return candidate;
}

std::vector<LevelFile> MakeAll(uint64_t seed) {
    std::vector<LevelFile> files;
    // The path is also the salt, so renaming a folder or level redraws its content.
    auto add = [&](std::string path, const LevelRecipe& recipe, PlayMode mode) {
        files.push_back({path, ToJsonText(MakeCheckedLevel(recipe, mode, seed, path)) + "\n"});
    };
    for (int mode = 0; mode < kModeCount; ++mode)
        for (int level = 1; level <= kLevelsPerMode; ++level)
            add("Mode " + std::to_string(mode) + "/" + std::to_string(level), ModeRecipe(mode, level),
                PlayMode::LevelMode);
    for (int set = 1; set <= kRemoteSets; ++set)
        for (int level = 1; level <= kRemoteLevels; ++level)
            add("Remote " + std::to_string(set) + "/" + std::to_string(level), RemoteRecipe(set, level),
                PlayMode::LevelMode);
    for (int c = 0; c < kJourneyCollections; ++c)
        for (int level = 1; level <= kJourneyLevels; ++level)
            add("Journey/Collection " + std::to_string(c) + "/" + std::to_string(level),
                JourneyRecipe(c, level), PlayMode::Journey);
    for (int day = 1; day <= kDailyLevels; ++day)
        add("Daily/" + std::to_string(day), DailyRecipe(day), PlayMode::DailyMode);
    return files;
}

bool WriteAll(const std::vector<LevelFile>& files, const std::string& root) {
    namespace fs = std::filesystem;
    for (const auto& f : files) {
        const fs::path file = fs::path(root) / (f.path + ".json");
        std::error_code ec;
        // The error code is not examined: if the folder is missing, opening the file fails and the
        // stream test below returns false.
        fs::create_directories(file.parent_path(), ec);
        // Binary mode keeps the newline as a single byte on Windows as well, so the files are
        // identical across platforms.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << f.text;
        // Stops at the first failure; files written before it stay on disk.
        if (!out) return false;
    }
    return true;
}

}  // namespace LevelGenerator
