// The shipped shapes: every shape asset by family and id, with rotations derived from one authored
// rotation and checked at load, and the tray's probability list.
//
// File form (assets/Data/shapes.json): "blockSize" (UI units between block images), "shapes" (each
// with "name", "shapeType", "shapeGroupId", "staticShapeId", optional "size" (default: block
// count) and "cells", rows of '#' and '.' drawing rotation 0 with no empty edge row or column), and
// "trayProbability" (entries {"staticShapeId", "probability"} in tray order).
#pragma once
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/foundation/model/ShapeData.h"

class ShapeLibrary {
public:
    ShapeLibrary() = default;
    ShapeLibrary(const ShapeLibrary&) = delete;  // assets are shared by address
    ShapeLibrary& operator=(const ShapeLibrary&) = delete;
    ShapeLibrary(ShapeLibrary&&) = default;
    ShapeLibrary& operator=(ShapeLibrary&&) = default;

    // The library of assets/Data/shapes.json, loaded once. When the file is missing or broken the
    // error is logged and a one-dot library stands in so that a game can still run.
    static const ShapeLibrary& Shipped();

    // Loads a shape file. Broken shapes are logged by name and left out; errors() lists them.
    static ShapeLibrary FromFile(const std::filesystem::path& path);
    static ShapeLibrary FromJson(const engine::Json& json);
    // The stand-in library: one dot shape, one probability entry.
    static ShapeLibrary Fallback();

    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    // Every asset in authored order; addresses stay valid for the library's life.
    const std::deque<ScriptableShapeData>& Shapes() const { return shapes_; }
    // The assets of one family in authored order (an unknown family gives the S_1 list, as the
    // lookup by family number does for 0 and 8).
    const std::vector<const ScriptableShapeData*>& Family(ShapeType type) const;
    const std::vector<const ScriptableShapeData*>& FamilyByNumber(int type) const;
    const ScriptableShapeData* FindByStaticId(int staticShapeId) const;
    const ScriptableShapeData* FindByGroup(ShapeType type, int shapeGroupId) const;
    const ScriptableShapeData* FindByName(const std::string& name) const;

    // The tray's probability asset (at least 27 entries in the shipped file).
    const ScriptableShapeProb& TrayProbability() const { return trayProb_; }
    // The spawner's lookups over the probability asset: first entry with that static id, or with
    // that family and group; entry 0 when none matches (a warning is logged). Null only when
    // the list is empty.
    const ScriptableShapeData* ProbShapeByStaticId(int staticShapeId) const;
    const ScriptableShapeData* ProbShapeByGroup(int shapeType, int shapeGroupId) const;

    float BlockSize() const { return blockSize_; }
    int MaxBlockCount() const;

private:
    bool AddShape(const engine::Json& entry);
    void Error(const std::string& message);

    std::deque<ScriptableShapeData> shapes_;
    std::vector<const ScriptableShapeData*> families_[10];
    ScriptableShapeProb trayProb_;
    std::vector<std::string> errors_;
    float blockSize_ = 100.f;
};

// Checks the rules every rotation list must keep: blocks listed row-major, positions and cells
// paired, ids equal to indices, each rotation the previous one turned clockwise and the last one
// turning back into the first. Returns "" or the first broken rule.
std::string CheckShapeInvariants(const ScriptableShapeData& shape);

// Picks shapes by family and group the way layouts and tools name them, remembering the last pick.
class ShapeDataReader {
public:
    explicit ShapeDataReader(const ShapeLibrary& library) : library_(&library) {}

    // Family 2..7 and 9 select that family; anything else, 1 included, selects S_1.
    void RandLstData(int type);
    // The first asset of the selected family with that group; unchanged when none matches.
    void RandGroupShapeData(int groupId);
    const ShapeData* GetShapeData(int type, int groupId, int index);
    // Rotation index of the selected asset, the last one when index is past the end; none when
    // nothing is selected (a negative index also gives none).
    const ShapeData* GetShapeData(int index) const;
    int GetMaxGroupInShapeData(int type) const;
    const std::vector<const ScriptableShapeData*>* LstSelectData() const { return selectedList_; }
    const ScriptableShapeData* SelectData() const { return selectedData_; }
    void ResetAllSelectData();

private:
    const ShapeLibrary* library_;
    const std::vector<const ScriptableShapeData*>* selectedList_ = nullptr;
    const ScriptableShapeData* selectedData_ = nullptr;
};
