/*
 * Fills a tray with three shapes for the current board. An empty board draws from its own shape
 * list; otherwise ChooseDifficulty picks a level, a weighted draw picks one of its rules, and
 * RunRule runs it. A short result is topped up in stages, from clearable shapes to placeable ones
 * to plain entries of the working list. lstResult_ outlives the call, because a tray for which no
 * rule is drawn starts from the previous one.
 */
#include "game/board/model/DifficultyModel.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

DifficultyModel::DifficultyModel(DifficultySettings classic, DifficultySettings adventure,
                                 std::vector<const ScriptableShapeData*> emptyBoardShapes, int boardSize)
    : classic_(std::move(classic)),
      adventure_(std::move(adventure)),
      emptyBoardShapes_(std::move(emptyBoardShapes)),
      board_(boardSize) {}

// The index is clamped to the table, so level 2 of a two-level table gives its last level; an
// empty table gives nullptr. The pointer leads into this model's own table and is not to be kept
// beyond it.
const DifficultySettings::Difficulty* DifficultyModel::Level(DifficultyPick pick) const {
    const auto& table = pick.table == DifficultyTable::Classic ? classic_ : adventure_;
    if (table.difficulties.empty()) return nullptr;
    const int last = static_cast<int>(table.difficulties.size()) - 1;
    return &table.difficulties[std::clamp(pick.index, 0, last)];
}

std::vector<ShapeResult> DifficultyModel::RunRule(WeightName rule, GenerationRules& rules) const {
    switch (rule) {
        case WeightName::Rule1_AllShapeClearable:
            engine::Log::Info("Rule 1 ======= Rule1_AllShapeClearable");
            return rules.Generate3ShapesPlacableClearable();
        case WeightName::Rule2_ThreeShapeFittest:
            engine::Log::Info("Rule 2 ======= Rule2_ThreeShapeFittest");
            return rules.Generate3ShapesPlacableFit();
        case WeightName::Rule3_AllShapePlacableNonOverlapping:
            engine::Log::Info("Rule 3 ======= Rule3_AllShapePlacableNonOverlapping");
            return rules.Generate3ShapesPlacable(false);
        case WeightName::Rule4_AllShapeClearableInSequence:
            engine::Log::Info("Rule 4 ======= Rule4_AllShapeClearableInSequence");
            return rules.Generate3ShapesClearableSequence();
        case WeightName::Rule5_AllShapeClearableNonOverlapping:
            engine::Log::Info("Rule 5 ======= Rule5_AllShapeClearableNonOverlapping");
            return rules.Generate3ShapesClearableNonOverlapping(true);
        case WeightName::Rule6_AllShapePlacable:
            engine::Log::Info("Rule 6 ======= Rule6_AllShapePlacable");
            return rules.Generate3ShapesPlacable(true);
        case WeightName::Rule7_TwoShapeNonPlacableOneClearable:
            engine::Log::Info("Rule 7 ======= Rule7_TwoShapeNonPlacableOneClearable");
            return rules.Generate2ShapesNONPlacable();
        case WeightName::Rule8_OneShapePlacableTwoRandom:
            engine::Log::Info("Rule 8 ======= Rule8_OneShapePlacableTwoRandom");
            return rules.Generate1ShapePlacable2Random();
    }
    // Reached only by a value outside the eight cases, which is handled like rule 5 but without
    // its log line.
    return rules.Generate3ShapesClearableNonOverlapping(true);
}

TrayOutcome DifficultyModel::GenerateShapeByDifficulty(const BoardBits& board,
                                                       std::span<const ShapeProb> workingList,
                                                       const DifficultyInputs& inputs,
                                                       engine::RandomSource& random) {
    TrayOutcome outcome;
    // The board is mapped first because the rules are built on board_ and EmptyCount reads it
    // below.
    board_.Map(board);
    GenerationRules rules(board_, workingList, random, &pieces_);
    const int cells = board_.Size() * board_.Size();

    // Integer division makes this true only when every cell is empty: on an 8 by 8 board 64 / 64
    // is 1, but 63 / 64 is 0.
    if (board_.EmptyCount() / cells > 0) {
        engine::Log::Info("Non fill Mode generated");
        outcome.source = TraySource::EmptyBoard;
        lstResult_ = rules.Generate3ShapesEmptyBoard(emptyBoardShapes_);
    } else {
        outcome.difficulty = ChooseDifficulty(inputs);
        const auto* level = Level(outcome.difficulty);
        std::optional<WeightName> rule = level ? DrawWeightedRule(*level, random) : std::nullopt;
        if (!rule) {
            // lstResult_ is left untouched here, so the last tray is offered again. If there was
            // none, it is still empty and the fallback below fills it.
            outcome.source = TraySource::PreviousTray;
        } else {
            outcome.rule = *rule;
            lstResult_ = RunRule(*rule, rules);
            if (lstResult_.size() < 3) {
                auto extra = rules.Generate3ShapesPlacableClearable();
                int appended = 0;
                // Both limits matter: extra may hold fewer shapes than are missing, and the tray
                // must not grow past three.
                for (size_t i = 0; i < extra.size() && lstResult_.size() < 3; ++i, ++appended) {
                    lstResult_.push_back(extra[i]);
                }
                outcome.clearableTopUp = appended;
                engine::Log::Info("=========== Bo sung shape clearable = " + std::to_string(appended));
            }
        }
    }

    // Any of the branches above can arrive here short, including the empty-board one.
    if (lstResult_.size() <= 2) {
        auto extra = rules.Generate3ShapesPlacable(true);
        const int missing = 3 - static_cast<int>(lstResult_.size());
        if (!extra.empty()) {
            for (int i = 0; i < missing && lstResult_.size() < 3; ++i) {
                // When extra runs out, its last shape is repeated, so a non-empty extra always
                // fills the tray: with three places missing and two shapes, the picks are 0, 1, 1.
                lstResult_.push_back(extra[std::min<size_t>(i, extra.size() - 1)]);
            }
            outcome.fallbackTopUp = missing;
        } else {
            // Nothing fits anywhere: the tray still gets three pieces so the
            // lose test can end the game.
            engine::Log::Warning(
                "No shape of the tray list fits the board; the tray gets the first shapes of the list");
            outcome.unplaceableFill = true;
            std::vector<const ScriptableShapeData*> assets;
            for (const ShapeProb& e : workingList) {
                // Entries without shape data are left out, which makes the front() call on
                // lstShapeData below valid.
                if (e.shapeData && !e.shapeData->lstShapeData.empty()) assets.push_back(e.shapeData);
            }
            for (size_t i = 0; i < assets.size() && lstResult_.size() < 3; ++i) {
                // Shapes already in the tray are skipped by static id, so the first pass adds
                // different pieces as long as the list has them.
                const bool shown =
                    std::any_of(lstResult_.begin(), lstResult_.end(), [&](const ShapeResult& r) {
                        return r.rawData && r.rawData->staticShapeId == assets[i]->staticShapeId;
                    });
                if (shown) continue;
                ShapeResult r;
                r.rawData = assets[i];
                r.shapeData = &assets[i]->lstShapeData.front();
                r.shapeID = r.shapeData->shapeID;
                lstResult_.push_back(r);
            }
            while (!assets.empty() && lstResult_.size() < 3) {
                // front() is valid here: with assets present, an empty tray got at least one piece
                // in the loop above. A list with a single shape ends as three copies of it.
                const ShapeResult again = lstResult_.front();
                lstResult_.push_back(again);
            }
            if (assets.empty()) engine::Log::Error("The tray list holds no shape; the tray stays short");
        }
        engine::Log::Info("=========== Bo sung shape = " + std::to_string(missing));
    }
    // The caller gets a copy, while lstResult_ stays behind for a later call that draws no rule.
    outcome.results = lstResult_;
    return outcome;
}
