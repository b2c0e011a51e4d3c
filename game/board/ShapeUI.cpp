/*
 * Paints the blocks of a tray piece: ordinary sprites, gems with guard overlays, shadows, the grey
 * look and highlights. The image lists run in parallel, so one block index picks out a block, its
 * shadow, its overlay and its highlight. A list may be shorter than the piece; missing entries are
 * skipped.
 */
#include "game/board/ShapeUI.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

namespace {
engine::Image* At(const std::vector<engine::Ref<engine::Image>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get()
                                                               : nullptr;
}
int Count(int count, const std::vector<engine::Ref<engine::Image>>& list) {
    return std::clamp(count, 0, static_cast<int>(list.size()));
}
}  // namespace

std::string ShapeUI::RandomBlockSprite() const {
    if (lstSprShape.empty()) return {};
    // The remainder maps 100 draws onto the list, so the odds are slightly uneven: with 7 sprites
    // the first two get 15 draws each and the others 14. Entries past the hundredth are not drawn.
    const int draw = engine::Random::Range(0, 100);
    return lstSprShape[static_cast<size_t>(draw) % lstSprShape.size()];
}

void ShapeUI::SetShapeImg(int count) {
    for (int i = 0; i < Count(count, lstImgShape); ++i) {
        if (engine::Image* img = At(lstImgShape, i)) img->SetSprite(RandomBlockSprite());
        if (engine::Image* shadow = At(lstImgShadow, i)) shadow->SetEnabled(true);
    }
}

// Undoes SetGemImgByIndex for one block: the overlay goes, and the shadow that the gem switched
// off comes back in full white.
void ShapeUI::SetShapeImgByIndex(int index) {
    ClearGemLayer(index);
    if (engine::Image* shadow = At(lstImgShadow, index)) {
        shadow->SetEnabled(true);
        shadow->color = engine::Color::white();
    }
    if (engine::Image* img = At(lstImgShape, index)) img->SetSprite(RandomBlockSprite());
}

void ShapeUI::SetGemImgByIndex(int index, int gemType, int layer) {
    if (gemType < 0) {
        ClearGemLayer(index);
        return;
    }
    SetGemLayer(index, layer);
    // A type beyond the sprite list keeps the old picture, yet the shadow below is still switched
    // off.
    if (engine::Image* img = At(lstImgShape, index)) {
        if (gemType < static_cast<int>(lstSprDiamond.size()))
            img->SetSprite(lstSprDiamond[static_cast<size_t>(gemType)]);
    }
    if (engine::Image* shadow = At(lstImgShadow, index)) shadow->SetEnabled(false);
}

void ShapeUI::ClearGemLayer(int index) {
    if (index >= 0 && index < static_cast<int>(lstLayer.size())) lstLayer[static_cast<size_t>(index)] = 0;
    if (engine::Image* overlay = At(lstGemLayer, index)) overlay->SetEnabled(false);
}

void ShapeUI::SetGemLayer(int index, int layer) {
    if (index < 0) return;
    // The list grows as needed: index 4 on an empty list makes five entries, the skipped ones 0.
    if (index >= static_cast<int>(lstLayer.size())) lstLayer.resize(static_cast<size_t>(index) + 1, 0);
    lstLayer[static_cast<size_t>(index)] = layer;
    if (layer == 0) return;
    engine::Image* overlay = At(lstGemLayer, index);
    if (!overlay) return;
    if (layer == 3 && !lstSpr3Layer.empty())
        overlay->SetSprite(lstSpr3Layer[0]);
    else if (layer == 2 && !lstSpr2Layer.empty())
        overlay->SetSprite(lstSpr2Layer[0]);
    overlay->SetEnabled(true);
}

// Covers the whole list, not just the blocks in use, so it needs no count from the piece.
void ShapeUI::ChangeAllImgToNormal() {
    for (int i = 0; i < static_cast<int>(lstImgShape.size()); ++i) {
        ClearGemLayer(i);
        if (engine::Image* img = At(lstImgShape, i)) img->SetSprite(RandomBlockSprite());
    }
}

void ShapeUI::ShowCanPlaceShape() {
    for (auto& img : lstImgShape)
        if (img) img->color = engine::Color(1.f, 1.f, 1.f, 1.f);
}

void ShapeUI::HideCanPlaceShape() {
    for (auto& img : lstImgShape)
        if (img) img->color = engine::Color(1.f, 1.f, 1.f, 0.25f);
}

void ShapeUI::ShowShadow(int count, float duration) {
    for (int i = 0; i < Count(count, lstImgShadow); ++i) {
        engine::Image* shadow = At(lstImgShadow, i);
        if (!shadow) continue;
        // A shadow under a gem is disabled, and fading its alpha alone would not make it visible.
        if (!shadow->enabled()) shadow->SetEnabled(true);
        engine::UITween::Fade(*shadow, 1.f, duration);
    }
}

void ShapeUI::HideShadow(int count) {
    // The shadows stay enabled at alpha 0. The 0.1 seconds match the wait in the piece's rotation
    // routines, so a change to one needs the other.
    for (int i = 0; i < Count(count, lstImgShadow); ++i)
        if (engine::Image* shadow = At(lstImgShadow, i)) engine::UITween::Fade(*shadow, 0.f, 0.1f);
}

void ShapeUI::SetHighlightByIndex(int index) {
    engine::Image* highlight = At(lstImgHighlight, index);
    if (!highlight) return;
    highlight->SetEnabled(true);
}

void ShapeUI::TurnOffHighlight() {
    for (auto& highlight : lstImgHighlight)
        if (highlight && highlight->enabled()) highlight->SetEnabled(false);
}

// A slot without a highlight image reads as not shown.
bool ShapeUI::IsHighlightShown(int index) const {
    engine::Image* highlight = At(lstImgHighlight, index);
    return highlight && highlight->enabled();
}
