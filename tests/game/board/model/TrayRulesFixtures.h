// Small boards and shape lists for the tray rule tests.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "game/board/model/AnalysisBoard.h"
#include "game/board/model/BoardBits.h"
#include "game/board/model/GenerationRules.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace tray_test {

// '#' filled, anything else empty; rows top to bottom.
inline BoardBits BoardFrom(const std::vector<std::string>& rows) {
    BoardBits board(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c)
            board.Set(static_cast<int>(r), static_cast<int>(c), rows[r][c] == '#');
    }
    return board;
}

// A full board but for one free cell at row 4, column 4.
// clang-format off
inline const std::vector<std::string> kOneHoleBoard = {
    "##########",
    "##########",
    "##########",
    "##########",
    "####.#####",
    "##########",
    "##########",
    "##########",
    "##########",
    "##########",
};
// clang-format on

inline AnalysisBoard AnalysisFrom(const std::vector<std::string>& rows) {
    AnalysisBoard board(static_cast<int>(rows.size()));
    board.Map(BoardFrom(rows));
    return board;
}

// A library of the given shapes (each a list of '#'/'.' rows), static ids
// 0.., family by block count, every shape on the tray list in order.
inline ShapeLibrary LibraryOf(const std::vector<std::vector<std::string>>& shapes) {
    engine::Json json;
    json["shapes"] = engine::Json::array();
    json["trayProbability"] = engine::Json::array();
    int groups[10] = {};
    for (size_t i = 0; i < shapes.size(); ++i) {
        int blocks = 0;
        for (const auto& row : shapes[i]) {
            for (char ch : row) blocks += ch == '#';
        }
        int family = blocks >= 9 ? 9 : blocks == 8 ? 7 : blocks;
        std::string name = "T";
        name += std::to_string(i);  // not "T" + ...: g++ 12 warns falsely on that in optimised builds
        json["shapes"].push_back({{"name", name},
                                  {"shapeType", family},
                                  {"shapeGroupId", groups[family]++},
                                  {"staticShapeId", static_cast<int>(i)},
                                  {"size", blocks},
                                  {"cells", shapes[i]}});
        json["trayProbability"].push_back({{"staticShapeId", static_cast<int>(i)}, {"probability", 1}});
    }
    return ShapeLibrary::FromJson(json);
}

inline std::vector<ShapeProb> ListOf(const ShapeLibrary& library) {
    return library.TrayProbability().lstShapeProb;
}

// Counts what the tray rules take from the game's random source.
class CountingRandom : public engine::RandomSource {
public:
    int RangeInt(int lo, int hi) override {
        ++ints;
        return inner.RangeInt(lo, hi);
    }
    float RangeFloat(float lo, float hi) override {
        ++floats;
        return inner.RangeFloat(lo, hi);
    }
    int ints = 0;
    int floats = 0;
    engine::SeededRandom inner{5};
};

// Places a result at its first fitting anchor; false when it fits nowhere.
inline bool FitsSomewhere(const AnalysisBoard& board, const ShapeResult& r) {
    auto piece = AnalysisPiece::FromShape(*r.shapeData);
    return piece && board.FirstFit(*piece).has_value();
}

inline bool ClearsSomewhere(const AnalysisBoard& board, const ShapeResult& r) {
    auto piece = AnalysisPiece::FromShape(*r.shapeData);
    return piece && board.BestClear(*piece).has_value();
}

// A mid-game board: cells filled at random with the given density, then
// one cell of every full line emptied again.
inline BoardBits RandomMidGameBoard(engine::RandomSource& random, int size = 10, int fillPercent = 45) {
    BoardBits board(size);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) board.Set(r, c, random.RangeInt(0, 100) < fillPercent);
    }
    for (int r = 0; r < size; ++r) {
        if (board.RowBits(r) == (1u << size) - 1u) board.Set(r, random.RangeInt(0, size), false);
    }
    for (int c = 0; c < size; ++c) {
        bool full = true;
        for (int r = 0; r < size; ++r) full = full && board.Get(r, c);
        if (full) board.Set(random.RangeInt(0, size), c, false);
    }
    return board;
}

}  // namespace tray_test
