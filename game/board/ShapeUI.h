// The images of a tray piece: a block image, a shadow, a line highlight and a guard overlay per
// block slot, and the sprite lists they draw from.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class ShapeUI : public engine::Behaviour {
public:
    // Blocks 0 .. count-1: a random block sprite and the shadow on.
    void SetShapeImg(int count);
    void SetShapeImgByIndex(int index);
    // gemType < 0 only clears the block's gem layer.
    void SetGemImgByIndex(int index, int gemType, int layer);
    void ClearGemLayer(int index);
    void SetGemLayer(int index, int layer);
    void ChangeAllImgToNormal();
    void ShowCanPlaceShape();
    void HideCanPlaceShape();
    void ShowShadow(int count, float duration);
    void HideShadow(int count);
    void SetHighlightByIndex(int index);
    void TurnOffHighlight();
    bool IsHighlightShown(int index) const;

    const std::vector<engine::Ref<engine::Image>>& LstImgShape() const { return lstImgShape; }
    const std::vector<std::string>& LstSprHasShadow() const { return lstSprHasShadow; }
    const std::vector<engine::Ref<engine::Image>>& LstGemLayer() const { return lstGemLayer; }
    const std::vector<int>& LstLayer() const { return lstLayer; }

    // A block sprite: index (a draw 0..99) modulo the sprite count; empty when there are none.
    std::string RandomBlockSprite() const;

    // Set in the scene, one entry per block slot in the image lists.
    std::vector<engine::Ref<engine::Image>> lstImgShape;
    std::vector<engine::Ref<engine::Image>> lstImgShadow;
    std::vector<engine::Ref<engine::Image>> lstImgHighlight;
    std::vector<std::string> lstSprShape;
    std::vector<std::string> lstSprHasShadow;
    std::vector<std::string> lstSprDiamond;
    std::vector<engine::Ref<engine::Image>> lstGemLayer;
    std::vector<std::string> lstSpr2Layer;
    std::vector<std::string> lstSpr3Layer;
    std::vector<int> lstLayer;
};
