// One goal item of the start-of-level preview: the goal's picture and its count or score.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MSItemUI : public engine::Behaviour {
public:
    void SetTxtMission(const std::string& text);
    void SetImgItem(const std::string& sprite);
    void ShowEffect();

    // Set in the scene.
    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Text> txtMission;
    engine::Ref<engine::GameObject> gobjEffect;
};
