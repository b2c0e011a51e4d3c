// The classic level's experience bar as the chest reward popup shows it: three segments (to 30 %,
// to 70 %, to the end), a marker, the level and the three chests with their marks.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ClassicExpPopUp : public engine::Behaviour {
public:
    // Draws the bar for `exp` in the stored classic level; the chests it reaches show open.
    void UpdateUIPopUp(int exp);
    // Every chest closed again.
    void ResetUIPopUp();
    engine::Text* TxtLevel() const { return _txtLevel.Get(); }

    // Set in the scene.
    engine::Ref<engine::Image> _imgLineExp1, _imgLineExp2, _imgLineExp3;
    engine::Ref<engine::Text> _txtLevel;
    engine::Ref<engine::Transform> _rctDot;
    std::string _sprOpen = "icon_gift";
    std::string _sprClose = "icon_lock";
    engine::Ref<engine::Image> _imgTreasure30, _imgTreasure70, _imgTreasure100;
    engine::Ref<engine::Text> _txt30Threshold, _txt70Threshold, _txt100Threshold;
    bool _isOpen30 = false, _isOpen70 = false, _isOpen100 = false;
    float _expNeed = 0.f, _exp30 = 0.f, _exp70 = 0.f;
    bool IsOnPopUp = false;

private:
    void Fill(const engine::Ref<engine::Image>& segment, float fraction, bool withDot);
    void Open30();
    void Open70();
    void Open100();
};
