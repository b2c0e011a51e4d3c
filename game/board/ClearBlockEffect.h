// The clear effect of one board cell: a short flash for a plain block, a burst of the gem's
// sprite for a collected gem.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class ClearBlockEffect : public engine::Behaviour {
public:
    void Awake() override;
    void PlayEffect();
    void PlayEffectGem(const std::string& sprite);

    bool IsBlockEffectShown() const;
    bool IsGemEffectShown() const;

    // Set in the template.
    engine::Ref<engine::GameObject> blockEffect;
    engine::Ref<engine::GameObject> gemEffect;
    engine::Ref<engine::Image> gemImage;
};
