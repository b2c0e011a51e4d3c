/*
 * Runs the tray generation rules on hand-drawn and random boards and checks what their pieces can
 * do there. RunRule maps a board, lets a rule work on one copy and keeps another untouched, so
 * results can be judged against the board the rule first saw and its marks can be counted.
 * Scripted random sources fix the draws where a test depends on their order; seeded ones serve
 * where any draw must satisfy the promise. Several tests call two rules on one GenerationRules
 * object, because marks left by the first call affect the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/board/model/GenerationRules.h"
#include "tests/game/board/model/TrayRulesFixtures.h"

using namespace tray_test;

namespace {
// The result must carry shape data that converts to a piece, since both are dereferenced without a
// check.
AnalysisPiece PieceOf(const ShapeResult& r) {
    return *AnalysisPiece::FromShape(*r.shapeData);
}

// Duplicates collapse in the set, so a size equal to the number of results proves that the shapes
// are distinct.
std::set<int> StaticIds(const std::vector<ShapeResult>& results) {
    std::set<int> ids;
    for (const auto& r : results) ids.insert(r.rawData->staticShapeId);
    return ids;
}

// Pieces of one run, with the board as it was before the rule and as the rule left it.
struct RuleRun {
    std::vector<ShapeResult> results;
    AnalysisBoard before;
    AnalysisBoard after;
};

// The rule callback may call the generator more than once; all its calls share the same board,
// shape list and random source.
RuleRun RunRule(const BoardBits& board, engine::RandomSource& random,
                const std::function<std::vector<ShapeResult>(GenerationRules&)>& rule) {
    AnalysisBoard analysis(board.Size());
    analysis.Map(board);
    // Both boards are copied after Map, so they start equal. Only run.after goes to the rules,
    // which keeps run.before fit for checking what was possible at the start.
    RuleRun run{{}, analysis, analysis};
    auto list = ListOf(ShapeLibrary::Shipped());
    GenerationRules rules(run.after, list, random);
    run.results = rule(rules);
    return run;
}
}  // namespace

TEST(RandomPermutation, VisitsEveryIndexOnceThenAnswersZero) {
    engine::SeededRandom random(7);
    RandomPermutation perm;
    std::set<int> seen;
    // Collecting 27 draws in a set shows that none repeats. The 28th draw has no index left and
    // answers 0, which callers cannot tell from a real index 0.
    for (int i = 0; i < 27; ++i) seen.insert(perm.Draw(27, random));
    EXPECT_EQ(seen.size(), 27u);
    EXPECT_EQ(perm.Draw(27, random), 0);
    perm.Reset();
    EXPECT_TRUE(perm.Used().empty());
}

// Each rule's promise, checked over many random mid-game boards.
TEST(GenerationRules, EveryRuleKeepsItsPromiseOnMidGameBoards) {
    // Boards and rules have separate sources, so a rule that takes more or fewer draws does not
    // change the boards of later rounds.
    engine::SeededRandom boards(11), random(12);
    for (int round = 0; round < 60; ++round) {
        // The last argument cycles through 30, 40, 50 and 60 as the rounds go on.
        const BoardBits board = RandomMidGameBoard(boards, 10, 30 + round % 4 * 10);

        // Rule 1: every piece completes lines, most lines first.
        auto r1 =
            RunRule(board, random, [](GenerationRules& g) { return g.Generate3ShapesPlacableClearable(); });
        // A rule may return fewer than three pieces or none; the loop then has less to check and
        // the round still passes.
        for (size_t i = 0; i < r1.results.size(); ++i) {
            auto best = r1.before.BestClear(PieceOf(r1.results[i]));
            ASSERT_TRUE(best) << round;
            // The count reported by the rule must equal the best one found afresh on the starting
            // board, not merely be above zero.
            EXPECT_EQ(best->lineClears, r1.results[i].lineClears);
            if (i > 0) {
                EXPECT_LE(r1.results[i].lineClears, r1.results[i - 1].lineClears);
            }
        }

        // Rule 4: each piece completes lines on the board the earlier ones leave.
        auto r4 =
            RunRule(board, random, [](GenerationRules& g) { return g.Generate3ShapesClearableSequence(); });
        // The sequence is replayed on a copy. Each piece is looked up before it is placed, so its
        // count is taken on the board the rule had when choosing it.
        AnalysisBoard replay = r4.before;
        for (const auto& r : r4.results) {
            auto best = replay.BestClear(PieceOf(r));
            ASSERT_TRUE(best) << round;
            EXPECT_EQ(best->lineClears, r.lineClears);
            replay.Place(PieceOf(r), best->row, best->col, true);
        }
        // Both rules need a first piece that completes a line on the starting board, so either
        // both find one or neither does.
        EXPECT_EQ(r4.results.empty(), r1.results.empty());

        // Rule 5: chosen on the board as it was; each completes lines there.
        auto r5 = RunRule(board, random,
                          [](GenerationRules& g) { return g.Generate3ShapesClearableNonOverlapping(true); });
        // Unlike rule 4, nothing is placed between the checks: a piece that clears only after
        // another one was played would fail here.
        for (const auto& r : r5.results) EXPECT_TRUE(ClearsSomewhere(r5.before, r)) << round;

        // Rules 3 and 6: distinct shapes that each fit.
        for (bool keepFree : {false, true}) {
            // keepFree false is rule 3, which marks the cells of its pieces; true is rule 6, which
            // leaves them free.
            auto r = RunRule(board, random,
                             [&](GenerationRules& g) { return g.Generate3ShapesPlacable(keepFree); });
            EXPECT_EQ(StaticIds(r.results).size(), r.results.size());
            for (const auto& res : r.results) EXPECT_TRUE(FitsSomewhere(r.before, res)) << round;
            if (keepFree) {
                EXPECT_EQ(r.after.EmptyCount(), r.before.EmptyCount());
            }
        }

        // Rule 2: every piece fits.
        auto r2 = RunRule(board, random, [](GenerationRules& g) { return g.Generate3ShapesPlacableFit(); });
        for (const auto& r : r2.results) EXPECT_TRUE(FitsSomewhere(r2.before, r)) << round;

        // Rule 8: the first piece surely fits; two more follow.
        auto r8 =
            RunRule(board, random, [](GenerationRules& g) { return g.Generate1ShapePlacable2Random(); });
        // The size is asserted first because the next line reads element 0.
        ASSERT_EQ(r8.results.size(), 3u);
        EXPECT_TRUE(FitsSomewhere(r8.before, r8.results[0])) << round;

        // Rule 7: pieces that fit nowhere first, then line-completing ones.
        auto r7 = RunRule(board, random, [](GenerationRules& g) { return g.Generate2ShapesNONPlacable(); });
        // Turns true at the first piece that fits. From then on an unplaceable piece breaks the
        // order, while a tray with only one of the two kinds is fine.
        bool clearing = false;
        for (const auto& r : r7.results) {
            const bool fits = FitsSomewhere(r7.before, r);
            if (fits) {
                clearing = true;
                EXPECT_TRUE(ClearsSomewhere(r7.before, r));
            }
            EXPECT_TRUE(fits || !clearing) << "an unplaceable piece after a clearing one";
        }
    }
}

TEST(GenerationRules, ClearingRulesFindNothingWhenNoLineCanComplete) {
    // Row 0 has five gaps split by filled cells, so one piece would have to fill all five at once.
    // The other rows are empty, and the columns lack nine or ten cells.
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
    engine::SeededRandom random(3);
    EXPECT_TRUE(RunRule(board, random, [](GenerationRules& g) {
                    return g.Generate3ShapesClearableSequence();
                }).results.empty());
    EXPECT_TRUE(RunRule(board, random, [](GenerationRules& g) {
                    return g.Generate3ShapesPlacableClearable();
                }).results.empty());
}

TEST(GenerationRules, SingleCellHolesOfferOnlyTheDotOnce) {
    // Three separate holes of one cell each leave the dot as the only shape that fits. One call
    // still offers it once, because its shapes are distinct.
    const BoardBits board = BoardFrom({
        "#.########",
        "##########",
        "#####.####",
        "##########",
        "##########",
        "##########",
        "########.#",
        "##########",
        "##########",
        "##########",
    });
    engine::SeededRandom random(5);
    for (bool keepFree : {true, false}) {
        auto run = RunRule(board, random, [&](GenerationRules& g) {
            auto first = g.Generate3ShapesPlacable(keepFree);
            // What a top-up in the same call would see.
            auto again = g.Generate3ShapesPlacable(true);
            // Both calls are joined in one result, so the expected size of 2 means one dot from
            // each.
            first.insert(first.end(), again.begin(), again.end());
            return first;
        });
        ASSERT_FALSE(run.results.empty());
        EXPECT_EQ(run.results[0].rawData->staticShapeId, 0);
        EXPECT_EQ(run.results[0].shapeData->lstMatch.size(), 1u);
        // Rule 6 leaves the board free, so the top-up finds the dot again;
        // rule 3 has marked it, so the top-up sees one hole fewer but still finds one.
        EXPECT_EQ(run.results.size(), 2u) << keepFree;
        // Rule 3 marks one of the three holes, leaving 2. The marked cell also fills its row, and
        // the row stays filled: marking does not clear lines.
        EXPECT_EQ(run.after.EmptyCount(), keepFree ? 3 : 2);
    }
}

TEST(GenerationRules, MarkedPiecesAreSeenAsPlacedByTheTopUp) {
    const BoardBits oneHole = BoardFrom(kOneHoleBoard);
    engine::SeededRandom random(9);
    struct Case {
        bool keepFree;
        size_t topUp;
    };
    // With a single hole, rule 6 leaves it for the second call, which finds one piece. Rule 3
    // marks it, so the second call finds none.
    for (const Case& k : {Case{true, 1}, Case{false, 0}}) {
        auto run = RunRule(oneHole, random, [&](GenerationRules& g) {
            // The pieces of this call are dropped; only its effect on the board matters here.
            g.Generate3ShapesPlacable(k.keepFree);
            return g.Generate3ShapesPlacable(true);
        });
        EXPECT_EQ(run.results.size(), k.topUp) << k.keepFree;
    }
}

TEST(GenerationRules, FittestNeverOffersASecondPieceMatchingATwoLineBest) {
    // Rows 0 and 1 miss their two right-hand cells: several pieces complete
    // both rows at once.
    const BoardBits board = BoardFrom({
        "########..",
        "########..",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    engine::SeededRandom random(1);
    auto run = RunRule(board, random, [](GenerationRules& g) { return g.Generate3ShapesPlacableFit(); });
    ASSERT_EQ(run.results.size(), 3u);
    // Counts pieces whose fittest placement on the starting board completes two lines. The first
    // piece must be one, so a total of 1 means that neither of the others is.
    int twoLiners = 0;
    for (const auto& r : run.results) twoLiners += run.before.FittestPlacement(PieceOf(r))->lineClears == 2;
    EXPECT_EQ(run.before.FittestPlacement(PieceOf(run.results[0]))->lineClears, 2);
    EXPECT_EQ(twoLiners, 1);
}

TEST(GenerationRules, FittestFindsNothingWhenNothingFits) {
    const BoardBits full = BoardFrom(std::vector<std::string>(10, "##########"));
    engine::SeededRandom random(1);
    EXPECT_TRUE(RunRule(full, random, [](GenerationRules& g) {
                    return g.Generate3ShapesPlacableFit();
                }).results.empty());
    // The two random pieces are not added when no first piece fits, so the tray comes back empty
    // instead of holding two.
    EXPECT_TRUE(RunRule(full, random, [](GenerationRules& g) {
                    return g.Generate1ShapePlacable2Random();
                }).results.empty());
}

TEST(GenerationRules, TwoUnplaceableRuleTakesAsManyAsItsDraw) {
    // Only shapes up to three cells wide fit: the right seven columns are full.
    const BoardBits board = BoardFrom({
        "...#######",
        "...#######",
        "...#######",
        "...#######",
        "...#######",
        "...#######",
        "...#######",
        "...#######",
        "...#######",
        "....######",
    });
    // The script needs one index for each listed shape. With a different number of them, the k
    // pushed afterwards would be read by the wrong draw.
    const int n = static_cast<int>(ShapeLibrary::Shipped().TrayProbability().lstShapeProb.size());
    for (int k : {0, 1, 2}) {
        engine::ScriptedRandom random(4);
        for (int i = 0; i < n; ++i) random.PushInt(i);  // the candidate walk in list order
        // Comes after the candidate walk because the rule looks for unplaceable shapes first and
        // only then draws how many of them to take.
        random.PushInt(k);
        auto run = RunRule(board, random, [](GenerationRules& g) { return g.Generate2ShapesNONPlacable(); });
        ASSERT_GE(run.results.size(), static_cast<size_t>(k)) << k;
        for (int i = 0; i < static_cast<int>(run.results.size()); ++i) {
            // The first k pieces fit nowhere and all later ones fit, so with k = 0 even piece 0
            // must fit and complete a line.
            EXPECT_EQ(FitsSomewhere(run.before, run.results[i]), i >= k) << "k " << k << " piece " << i;
            if (i >= k) {
                EXPECT_GT(run.results[i].lineClears, 0);
            }
        }
    }
}

TEST(GenerationRules, TwoUnplaceableRuleRepeatsTheFirstShapeAfterItsFirstRound) {
    // Only the dot (shape 0) completes a line; the square fits but completes nothing. The first
    // round of draws offers the dot once; the later rounds draw index 0 every time and offer the
    // dot again until the tray holds three.
    const ShapeLibrary lib = LibraryOf({{"#"}, {"##", "##"}});
    const auto list = ListOf(lib);
    const BoardBits board = BoardFrom({
        "#########.",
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
    struct Case {
        int k;
        size_t expected;
    };
    // k = 0 leaves three rounds; k = 1 two; k = 2 one round, with nothing unplaceable to take.
    for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{2, 1}}) {
        engine::ScriptedRandom random(4);
        random.PushInt(1);  // unplaceable pass: the square, then the dot
        random.PushInt(0);
        random.PushInt(c.k);
        random.PushInt(1);  // first clearing round: the square (nothing), then the dot
        random.PushInt(0);
        AnalysisBoard analysis(10);
        analysis.Map(board);
        GenerationRules rules(analysis, list, random);
        const auto results = rules.Generate2ShapesNONPlacable();
        ASSERT_EQ(results.size(), c.expected) << c.k;
        for (const auto& r : results) {
            EXPECT_EQ(r.rawData->staticShapeId, 0);
            EXPECT_EQ(r.lineClears, 1);
        }
        // All five scripted numbers are used: two for the unplaceable pass, one for k and two for
        // the first clearing round. A used-up permutation answers index 0 without asking the
        // random source.
        EXPECT_EQ(random.PendingInts(), 0u) << "the later rounds draw nothing";
    }
}

TEST(GenerationRules, EmptyBoardOffersRotationZeroOfDistinctListedShapes) {
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    // Shape 8 is listed twice, so the four entries hold three distinct shapes. Getting three
    // different ids means the second 8 is passed over rather than offered again.
    std::vector<const ScriptableShapeData*> list = {lib.FindByStaticId(5), lib.FindByStaticId(8),
                                                    lib.FindByStaticId(8), lib.FindByStaticId(22)};
    const BoardBits empty(10);
    engine::SeededRandom random(2);
    // The source runs on between rounds, so the list is walked in varying orders and either copy
    // of shape 8 may come up first.
    for (int round = 0; round < 20; ++round) {
        auto run =
            RunRule(empty, random, [&](GenerationRules& g) { return g.Generate3ShapesEmptyBoard(list); });
        ASSERT_EQ(run.results.size(), 3u);
        EXPECT_EQ(StaticIds(run.results).size(), 3u);
        for (const auto& r : run.results) EXPECT_EQ(r.shapeID, 0);
    }
    // With only two shapes listed the rule returns two pieces; it does not repeat one to fill the
    // tray.
    auto two = RunRule(empty, random, [&](GenerationRules& g) {
        return g.Generate3ShapesEmptyBoard(std::span(list).subspan(0, 2));
    });
    EXPECT_EQ(two.results.size(), 2u);
}

TEST(GenerationRules, SequenceRuleFindsAPieceForEachLineLeft) {
    // Three separate gaps: each piece completes lines the others leave open.
    const BoardBits board = BoardFrom({
        "#########.",
        "..........",
        "..........",
        "..........",
        "..........",
        "####.#####",
        "..........",
        "#####.####",
        "#####.####",
        "..........",
    });
    engine::SeededRandom random(8);
    auto run =
        RunRule(board, random, [](GenerationRules& g) { return g.Generate3ShapesClearableSequence(); });
    ASSERT_EQ(run.results.size(), 3u);
    EXPECT_EQ(run.results[0].lineClears, 2);  // the two-row gap first
    int lines = 0;
    for (const auto& r : run.results) lines += r.lineClears;
    // Rows 0, 5, 7 and 8 are each one cell short. After the first piece takes two lines, a sum of
    // 4 leaves one line for each of the others: 2 + 1 + 1.
    EXPECT_EQ(lines, 4);
}
