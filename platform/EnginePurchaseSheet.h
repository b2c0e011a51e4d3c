// The local store's confirmation sheet on the game's screen: a dimmed backdrop
// that takes every touch, and a sheet from the bottom with the product, its
// price and the Buy and Cancel buttons.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "platform/PurchaseStore.h"

namespace platform {

class EnginePurchaseSheet : public PurchaseSheet {
public:
    void Present(const StoreProduct& product, std::function<void(bool buy)> answer) override;

    // The sheet on screen now, if any (for tests and tools).
    engine::GameObject* Sheet() const { return root_.Get(); }
    // Answers as the Buy or the Cancel button does.
    void Answer(bool buy);

private:
    engine::Ref<engine::GameObject> root_;
    std::function<void(bool)> answer_;
};

}  // namespace platform
