// The look of one board cell: its block or gem, the drop tint, the line-clear preview, the guard
// overlay and the tutorial outline. Every slot view switches its previews off on the event
// TurnOffAllHighlight.
#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Slot;

class SlotUI : public engine::Behaviour {
public:
    static constexpr float kHighlightAlpha = 0.3f;

    void Awake() override;
    void OnDestroy() override;

    // The drop tint: alpha 0.3 on, 0 off; the tint's colour is kept.
    void HighLight(bool on);
    bool IsHighlighted() const { return highlighted_; }
    // The line-clear preview of this cell.
    void ShowClearPreview();
    bool IsClearPreviewShown() const;
    void TurnOffHighlight();
    // Layers 2 and 3 show the guard overlay; anything else hides it.
    void SetGuardGemImage(int layer);
    void SetHLTutorial(float from, float to, float duration);
    void OffHLTutorial();
    // A tutorial block fading in over 0.5 s.
    void SetShapeImgAnim(const std::string& sprite);
    // The look under the fail popup.
    void SetBoardGameFail();
    float UIOutlineAlpha() const { return uiOutlineAlpha_; }

    // Set in the scene.
    engine::Ref<engine::Image> ImgHightlight;
    engine::Ref<engine::Image> ImgHightlightClear;
    engine::Ref<engine::Image> ImgFill;
    engine::Ref<engine::Image> imgFakeGem;
    engine::Ref<engine::Image> ImgGuardGem;
    engine::Ref<engine::Image> uiOutline;
    engine::Ref<Slot> slot;
    std::string sprGuard2 = "guard_2";
    std::string sprGuard3 = "guard_3";

private:
    bool highlighted_ = false;
    bool clearAnimating_ = false;
    float uiOutlineAlpha_ = 0.3f;
    engine::EventToken turnOffToken_ = 0;
    bool listening_ = false;
};
