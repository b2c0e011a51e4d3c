/*
 * Checks how a tray of three pieces is generated for a board, and that the shipped weight tables
 * make the game harder as intended. The model picks a difficulty level from the inputs, draws one
 * rule by weight and lets it choose pieces; a short tray is filled first with line-clearing
 * pieces, then from a fallback. An empty board skips the weights, and a level without any weight
 * repeats the last tray, so the model keeps state between calls. Most tests give one rule all the
 * weight, which makes the draw certain and shows that rule by itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "game/board/model/DifficultyAssets.h"
#include "game/board/model/DifficultyModel.h"
#include "tests/game/board/model/TrayRulesFixtures.h"

using namespace tray_test;

namespace {
// A table whose every level runs only `rule` (or nothing, with all weights zero).
DifficultySettings Only(std::optional<WeightName> rule, int levels = 3) {
    DifficultySettings s;
    for (int i = 0; i < levels; ++i) {
        DifficultySettings::Difficulty d;
        // The casts rely on the rules being numbered 1 to 8 in WeightName.
        for (int r = 1; r <= 8; ++r) {
            d.weights.push_back(
                {static_cast<WeightName>(r), rule && static_cast<int>(*rule) == r ? 1.f : 0.f});
        }
        s.difficulties.push_back(d);
    }
    return s;
}

// The best-score reference stays at its default, against which scores of 700, 701 and 1101 select
// levels 0, 1 and 2 further down.
DifficultyInputs Classic(int score = 0) {
    DifficultyInputs in;
    in.playMode = PlayMode::ClassicNew;
    in.classicScore = score;
    return in;
}

// The single gap is at row 4, column 4, counted from zero. Filling it completes both that row and
// that column.
const std::vector<std::string> kOneEmptyCell = {
    "##########", "##########", "##########", "##########", "####.#####",
    "##########", "##########", "##########", "##########", "##########",
};
}  // namespace

TEST(DifficultyModel, EmptyBoardSkipsTheWeightsAndTopsUpFromTheFallback) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    // The arguments are the classic table, the adventure table, the shapes for an empty board and
    // the board size. Two shapes are one short of a tray, which forces exactly one top-up.
    DifficultyModel model(Only(WeightName::Rule1_AllShapeClearable),
                          Only(WeightName::Rule1_AllShapeClearable),
                          {lib.FindByStaticId(5), lib.FindByStaticId(27)}, 10);
    auto list = ListOf(lib);
    engine::SeededRandom random(1);
    engine::LogCapture log;
    auto out = model.GenerateShapeByDifficulty(BoardBits(10), list, Classic(), random);
    EXPECT_TRUE(log.Contains("Non fill Mode generated"));
    EXPECT_FALSE(log.Contains("Rule 1 ======="));
    EXPECT_TRUE(log.Contains("=========== Bo sung shape = 1"));
    EXPECT_EQ(out.source, TraySource::EmptyBoard);
    ASSERT_EQ(out.results.size(), 3u);
    // A set is compared because the two supplied shapes may come out in either order.
    std::set<int> firstTwo = {out.results[0].rawData->staticShapeId, out.results[1].rawData->staticShapeId};
    EXPECT_EQ(firstTwo, (std::set<int>{5, 27}));
    EXPECT_EQ(out.fallbackTopUp, 1);

    // With one empty cell left the weighted rules run.
    log.Clear();
    out = model.GenerateShapeByDifficulty(BoardFrom(kOneEmptyCell), list, Classic(), random);
    EXPECT_FALSE(log.Contains("Non fill Mode generated"));
    EXPECT_TRUE(log.Contains("Rule 1 ======= Rule1_AllShapeClearable"));
    EXPECT_EQ(out.source, TraySource::WeightedRule);
}

TEST(DifficultyModel, EveryRuleGivesAFullTrayOnMidGameBoards) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    auto list = ListOf(lib);
    // Boards and model draw from separate generators, so the boards stay the same however many
    // numbers a rule consumes.
    engine::SeededRandom boards(21), random(22);
    for (int rule = 1; rule <= 8; ++rule) {
        DifficultyModel model(Only(static_cast<WeightName>(rule)), Only(static_cast<WeightName>(rule)), {},
                              10);
        for (int round = 0; round < 15; ++round) {
            const BoardBits board = RandomMidGameBoard(boards);
            auto out = model.GenerateShapeByDifficulty(board, list, Classic(), random);
            ASSERT_EQ(out.results.size(), 3u) << rule;
            // The result names the drawn rule even when top-ups supplied some of the pieces.
            EXPECT_EQ(static_cast<int>(out.rule), rule);
            for (const auto& r : out.results) {
                ASSERT_NE(r.rawData, nullptr);
                ASSERT_NE(r.shapeData, nullptr);
                // shapeID indexes the raw shape's variants, and shapeData must point at that very
                // element, not at a copy. The results therefore depend on the library staying
                // alive.
                EXPECT_EQ(&r.rawData->lstShapeData[r.shapeID], r.shapeData);
            }
        }
    }
}

// Rules 1, 2, 4 and 5 choose by sorting alone, so a full tray from one of
// them takes the weighted draw and nothing else: an extra draw would shift
// every later one (the next tray's gem slots, its rule, its permutation).
TEST(DifficultyModel, SortingRulesTakeOnlyTheWeightedDraw) {
    // Offers separate places to complete lines: three cells in the top right corner, one cell in
    // row 5 and two stacked cells in rows 7 and 8. That lets each of these rules find three pieces
    // without a top-up.
    const BoardBits board = BoardFrom({
        "#########.",
        "########..",
        "..........",
        "..........",
        "..........",
        "####.#####",
        "..........",
        "#####.####",
        "#####.####",
        "..........",
    });
    auto list = ListOf(ShapeLibrary::Shipped());
    for (WeightName rule :
         {WeightName::Rule1_AllShapeClearable, WeightName::Rule2_ThreeShapeFittest,
          WeightName::Rule4_AllShapeClearableInSequence, WeightName::Rule5_AllShapeClearableNonOverlapping}) {
        DifficultyModel model(Only(rule), Only(rule), {}, 10);
        CountingRandom random;
        auto out = model.GenerateShapeByDifficulty(board, list, Classic(), random);
        EXPECT_EQ(out.rule, rule);
        // Checked before the draw counts, since they describe the rule alone just when no top-up
        // took part.
        EXPECT_EQ(out.clearableTopUp + out.fallbackTopUp, 0) << static_cast<int>(rule);
        EXPECT_EQ(random.floats, 1) << static_cast<int>(rule);
        EXPECT_EQ(random.ints, 0) << static_cast<int>(rule);
    }
}

TEST(DifficultyModel, AllWeightsZeroOffersThePreviousTrayAgain) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    auto list = ListOf(lib);
    // The classic table can fill a tray, while the adventure table has no weight to draw from.
    DifficultyModel model(Only(WeightName::Rule6_AllShapePlacable), Only(std::nullopt), {}, 10);
    engine::SeededRandom random(4);
    // The board must not be empty, or the first call would take the empty-board path and never
    // reach the weights.
    const BoardBits board = BoardFrom({
        "#.#.#.#.#.",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // This call must come first: it leaves the tray that the second one repeats.
    auto first = model.GenerateShapeByDifficulty(board, list, Classic(), random);
    DifficultyInputs level;
    level.playMode = PlayMode::LevelMode;
    level.isScore = true;
    // Zero of 100 points selects adventure level 0, whose weights are all zero.
    level.scoreCondition = 100;
    auto again = model.GenerateShapeByDifficulty(board, list, level, random);
    EXPECT_EQ(again.source, TraySource::PreviousTray);
    ASSERT_EQ(again.results.size(), 3u);
    // Comparing pointers proves that the same variants return in the same order, not just similar
    // shapes.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(again.results[i].shapeData, first.results[i].shapeData);
}

TEST(DifficultyModel, ShortRulesAreToppedUpByClearingPiecesThenByTheFallback) {
    // A 2x2 pocket where nothing completes a line short of the square, and a
    // one-cell gap in row 5.
    const BoardBits board = BoardFrom({
        "..########",
        "..########",
        "##########",
        "##########",
        "##########",
        "#######.##",
        "##########",
        "##########",
        "##########",
        "##########",
    });
    // The dot gets id 0. The five-cell bar fits neither the pocket nor the gap, so the dot is the
    // one piece that can be placed.
    const ShapeLibrary lib = LibraryOf({{"#"}, {"#####"}});
    auto list = ListOf(lib);
    engine::SeededRandom random(6);
    engine::LogCapture log;

    // Rule 3 offers the dot once (the only shape that fits); rule 1 then
    // adds the dot that completes row 5 and column 7 on the board rule 3 marked.
    DifficultyModel rule3(Only(WeightName::Rule3_AllShapePlacableNonOverlapping), Only(std::nullopt), {}, 10);
    // The three places come from three sources in order: the dot of rule 3, one clearing dot, one
    // fallback dot. Index 1 below is therefore the clearing one.
    auto out = rule3.GenerateShapeByDifficulty(board, list, Classic(), random);
    ASSERT_EQ(out.results.size(), 3u);
    EXPECT_EQ(out.clearableTopUp, 1);
    EXPECT_EQ(out.results[1].lineClears, 2);  // row 5 and column 7
    EXPECT_TRUE(log.Contains("=========== Bo sung shape clearable = 1"));
    EXPECT_EQ(out.fallbackTopUp, 1);

    // Without the gap nothing clears; the fallback's single dot fills all three places.
    const BoardBits pocket = BoardFrom({
        "..########",
        "..########",
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
        "##########",
    });
    DifficultyModel rule4(Only(WeightName::Rule4_AllShapeClearableInSequence), Only(std::nullopt), {}, 10);
    log.Clear();
    out = rule4.GenerateShapeByDifficulty(pocket, list, Classic(), random);
    ASSERT_EQ(out.results.size(), 3u);
    for (const auto& r : out.results) EXPECT_EQ(r.rawData->staticShapeId, 0);
    EXPECT_TRUE(log.Contains("=========== Bo sung shape clearable = 0"));
    EXPECT_TRUE(log.Contains("=========== Bo sung shape = 3"));
    EXPECT_EQ(out.fallbackTopUp, 3);
}

TEST(DifficultyModel, NothingFittingStillFillsTheTray) {
    // Each shape has at least two cells, while the board used here has one free cell.
    const ShapeLibrary lib = LibraryOf({{"##"}, {"###"}, {"##", "##"}, {"#####"}});
    auto list = ListOf(lib);
    DifficultyModel model(Only(WeightName::Rule8_OneShapePlacableTwoRandom), Only(std::nullopt), {}, 10);
    engine::SeededRandom random(2);
    engine::LogCapture log;
    auto out = model.GenerateShapeByDifficulty(BoardFrom(kOneEmptyCell), list, Classic(), random);
    EXPECT_TRUE(out.unplaceableFill);
    ASSERT_EQ(out.results.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // With nothing placeable, the tray takes the first three shapes of the list in order, each
        // in its first variant, so that it still has three pieces.
        EXPECT_EQ(out.results[i].rawData->staticShapeId, i);
        EXPECT_EQ(out.results[i].shapeID, 0);
    }
    EXPECT_TRUE(log.Contains("fits the board", engine::LogLevel::Warning));
}

TEST(DifficultyModel, ClassicDifficultyPicksTheLevelTable) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    auto list = ListOf(lib);
    // Level 0 only rule 6, level 1 only rule 2, level 2 only rule 8.
    DifficultySettings classic = Only(WeightName::Rule6_AllShapePlacable);
    classic.difficulties[1] = Only(WeightName::Rule2_ThreeShapeFittest).difficulties[0];
    classic.difficulties[2] = Only(WeightName::Rule8_OneShapePlacableTwoRandom).difficulties[0];
    // The adventure table runs a rule that no case expects, so reading the wrong table would fail
    // the check.
    DifficultyModel model(classic, Only(WeightName::Rule1_AllShapeClearable, 2), {}, 10);
    engine::SeededRandom boards(3), random(4);
    struct Case {
        int score;
        WeightName rule;
    };
    // The scores sit on both sides of the first limit and just past the second, so each of the
    // three classic levels is used once.
    for (const Case& k :
         {Case{700, WeightName::Rule6_AllShapePlacable}, Case{701, WeightName::Rule2_ThreeShapeFittest},
          Case{1101, WeightName::Rule8_OneShapePlacableTwoRandom}}) {
        auto out =
            model.GenerateShapeByDifficulty(RandomMidGameBoard(boards), list, Classic(k.score), random);
        EXPECT_EQ(out.rule, k.rule) << k.score;
    }
}

TEST(DifficultyAssets, ShippedAssetsResolveEveryShape) {
    engine::LogCapture log;
    auto assets = DifficultyAssets::LoadShipped(ShapeLibrary::Shipped());
    EXPECT_TRUE(log.Entries().empty());
    // The difficulty choice can return classic levels 0 to 2 and adventure levels 0 and 1, so
    // shorter tables would be indexed past their end. Three empty-board shapes fill a tray without
    // the fallback.
    EXPECT_GE(assets.classic.difficulties.size(), 3u);
    EXPECT_GE(assets.adventure.difficulties.size(), 2u);
    EXPECT_GE(assets.emptyBoardShapes.size(), 3u);
}

// The shipped classic tables: early trays nearly always fit piece by piece;
// past the best score noticeably fewer do.
TEST(DifficultyAssets, ShippedClassicTraysGetHarderPastTheBestScore) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    auto assets = DifficultyAssets::LoadShipped(lib);
    DifficultyModel model(assets.classic, assets.adventure, assets.emptyBoardShapes, 10);
    auto list = ListOf(lib);
    // Keeps at most the first 27 shapes; the min stops resize from growing a shorter list with
    // blank entries.
    list.resize(std::min<size_t>(list.size(), 27));
    // Returns the share of 300 trays, from 0 to 1, in which each piece fits the board by itself.
    // Using one seed for both scores gives them the same boards, so a difference comes from the
    // trays.
    auto fittingShare = [&](int score, uint64_t seed) {
        engine::SeededRandom boards(seed), random(seed + 1);
        int fitting = 0;
        const int trays = 300;
        for (int i = 0; i < trays; ++i) {
            const BoardBits board = RandomMidGameBoard(boards, 10, 45);
            AnalysisBoard analysis(10);
            analysis.Map(board);
            auto out = model.GenerateShapeByDifficulty(board, list, Classic(score), random);
            bool all = true;
            // Each piece is tested against the board as it was before the tray, without placing
            // the others, so a counted tray need not be playable to the end.
            for (const auto& r : out.results) all = all && FitsSomewhere(analysis, r);
            fitting += all;
        }
        return static_cast<float>(fitting) / trays;
    };
    // The switch is static and outlives this test, so it has to be turned on again once both
    // shares are measured.
    engine::Log::SetEnabled(false);
    // A score of 100 selects classic level 0 and 2000 selects level 2. The easy share must reach
    // 285 of 300 trays, and the hard one must lie more than five points below it.
    const float easy = fittingShare(100, 40);
    const float hard = fittingShare(2000, 40);
    engine::Log::SetEnabled(true);
    EXPECT_GE(easy, 0.95f);
    EXPECT_LT(hard, easy - 0.05f);
}
