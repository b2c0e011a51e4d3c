// Makes the shipped level layouts: the eight level modes, the alternative first levels, the
// journey collections and the daily boards. Deterministic for a seed, byte for byte, so the
// committed files can be remade and compared.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

// The kinds of level the generator mixes; each maps onto the goal kinds a layout can bring.
enum class LevelKind {
    Score,         // reach a score
    BoardGems,     // collect the gems already on the board, nothing spawns
    SpawnGems,     // collect per-colour gems that arrive on pieces and the board
    CollectTotal,  // collect a total of gems of any colour
    HiddenGems,    // per-colour gems, some under guard layers
    Wood,          // a score or gem goal while wood blocks drop on the board
};

// What one level is asked to be.
struct LevelRecipe {
    float difficulty = 0.f;  // 0 (first EASY level) .. 1 (last GOD level)
    LevelKind kind = LevelKind::Score;
};

struct LevelFile {
    std::string path;  // resource path, e.g. "Mode 0/1"
    std::string text;  // the layout JSON
};

namespace LevelGenerator {

// The seed the shipped files were made with.
constexpr uint64_t kContentSeed = 20261230;

constexpr int kModeCount = 8;
constexpr int kLevelsPerMode = 100;
constexpr int kRemoteSets = 3;  // "Remote 1/..", "Remote 2/..", "Remote 3/.."
constexpr int kRemoteLevels = 5;
constexpr int kJourneyCollections = 3;
constexpr int kJourneyLevels = 46;
constexpr int kDailyLevels = 112;

// Difficulty and kind of every shipped level.
LevelRecipe ModeRecipe(int mode, int level);
LevelRecipe RemoteRecipe(int set, int level);
LevelRecipe JourneyRecipe(int collection, int level);
LevelRecipe DailyRecipe(int day);

// One layout; `salt` keeps each file's draws independent of the others.
BoardDataModel MakeLevel(const LevelRecipe& recipe, uint64_t seed, const std::string& salt);

// Games the greedy bot must win out of kBotGames for a level of that difficulty.
constexpr int kBotGames = 3;
int WinsNeeded(float difficulty);

// MakeLevel, redrawn (and eased after a few tries) until the greedy bot wins it often enough.
BoardDataModel MakeCheckedLevel(const LevelRecipe& recipe, PlayMode mode, uint64_t seed,
                                const std::string& salt);

// Every shipped layout, in a fixed order.
std::vector<LevelFile> MakeAll(uint64_t seed = kContentSeed);

// Writes each file as <root>/<path>.json (folders made as needed); false on a write error.
bool WriteAll(const std::vector<LevelFile>& files, const std::string& root);

}  // namespace LevelGenerator
