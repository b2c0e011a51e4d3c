/*
 * Fills a square grid with one clear effect per board cell and hands them out by row and column.
 * The constructor sizes the grid with empty entries, Inject fetches the factory, and Start builds
 * the effects unless CreateEffects has already done so. Inject therefore has to run before either
 * of them.
 */
#include "game/board/EffectController.h"

#include "engine/base/Log.h"
#include "game/board/ClearBlockEffect.h"
#include "game/foundation/model/GameConst.h"

EffectController::EffectController() {
    const auto size = static_cast<size_t>(GameConst::boardSize);
    _effectGrid.assign(size, std::vector<engine::Ref<ClearBlockEffect>>(size));
}

void EffectController::Inject(engine::DiContainer& container) {
    clearEffectFactory = container.TryResolve<engine::Factory<ClearBlockEffect>>();
}

void EffectController::Start() {
    if (!created_) CreateEffects();
}

void EffectController::CreateEffects() {
    if (!clearEffectFactory) {
        engine::Log::Error("EffectController: no clear effect factory bound");
        return;
    }
    // Set only past the factory check, so a call made without a factory leaves Start free to try
    // again.
    created_ = true;
    const int size = GameConst::boardSize;
    _effectGrid.assign(static_cast<size_t>(size),
                       std::vector<engine::Ref<ClearBlockEffect>>(static_cast<size_t>(size)));
    // Effects are made row by row: with a size of 8, the one for row 2, column 3 comes after 2 * 8
    // + 3 = 19 others.
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            ClearBlockEffect* effect = clearEffectFactory->Create(effectParent.Get());
            // A failed creation leaves the cell empty, and EffectAt then returns null for it.
            if (!effect) continue;
            effect->transform().SetParent(effectParent.Get(), false);
            effect->transform().SetLocalScale({1.f, 1.f, 1.f});
            _effectGrid[static_cast<size_t>(row)][static_cast<size_t>(col)] = effect;
        }
    }
}

ClearBlockEffect* EffectController::EffectAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(_effectGrid.size())) return nullptr;
    const auto& line = _effectGrid[static_cast<size_t>(row)];
    if (col >= static_cast<int>(line.size())) return nullptr;
    return line[static_cast<size_t>(col)].Get();
}
