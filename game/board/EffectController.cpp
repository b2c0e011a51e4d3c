#include "game/board/EffectController.h"

#include "engine/base/Log.h"
#include "game/board/ClearBlockEffect.h"
#include "game/foundation/model/GameConst.h"

void EffectController::Inject(engine::DiContainer& container) {
    clearEffectFactory = container.TryResolve<engine::Factory<ClearBlockEffect>>();
}

void EffectController::Start() {
    if (effects_.empty()) CreateEffects();
}

void EffectController::CreateEffects() {
    if (!clearEffectFactory) {
        engine::Log::Error("EffectController: no clear effect factory bound");
        return;
    }
    size_ = GameConst::boardSize;
    effects_.assign(static_cast<size_t>(size_ * size_), nullptr);
    for (int row = 0; row < size_; ++row) {
        for (int col = 0; col < size_; ++col) {
            ClearBlockEffect* effect = clearEffectFactory->Create(effectParent.Get());
            if (!effect) continue;
            effect->transform().SetParent(effectParent.Get(), false);
            effect->transform().SetLocalScale({1.f, 1.f, 1.f});
            effects_[static_cast<size_t>(row * size_ + col)] = effect;
        }
    }
}

ClearBlockEffect* EffectController::EffectAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= size_ || col >= size_) return nullptr;
    return effects_[static_cast<size_t>(row * size_ + col)].Get();
}
