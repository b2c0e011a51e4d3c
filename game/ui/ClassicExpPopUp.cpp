/*
 * Turns an experience amount into three filled segments, a marker and opened chests. UpdateUIPopUp
 * works out the marks for the stored level, writes their labels, then picks the segment the amount
 * falls in: the segments before it are full, those after it empty, and the marker goes on it. A
 * chest once opened stays open through later updates until ResetUIPopUp puts the closed sprite
 * back.
 */
#include "game/ui/ClassicExpPopUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/board/model/ClassicExpRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameConst.h"
#include "game/services/GameAnalyticController.h"

namespace {

// A fill outside [0, 1] (a zero-width segment, a ratio gone wrong) is drawn at its nearest end.
float Clamp01(float f) {
    // std::clamp would hand a NaN back, so it is caught here; an infinite value gives 0 as well.
    if (!std::isfinite(f)) return 0.f;
    return std::clamp(f, 0.f, 1.f);
}

}  // namespace

void ClassicExpPopUp::Fill(const engine::Ref<engine::Image>& segment, float fraction, bool withDot) {
    if (!segment) return;
    segment->type = engine::Image::Type::Filled;
    segment->fillAmount = Clamp01(fraction);
    if (!withDot || !_rctDot) return;
    // The marker sits under the segment, at the fill's share of its width.
    const auto* rect = dynamic_cast<engine::RectTransform*>(&segment->transform());
    const float width = rect ? rect->sizeDelta().x : 0.f;
    const engine::Vector3 at = segment->transform().localPosition();
    engine::Vector3 dot = _rctDot->localPosition();
    // Measured from the left edge, with the segment's position taken as its centre: centre 0,
    // width 200 and fraction 0.25 give -100 + 50 = -50.
    dot.x = at.x - width * 0.5f + width * Clamp01(fraction);
    _rctDot->SetLocalPosition(dot);
}

void ClassicExpPopUp::UpdateUIPopUp(int exp) {
    const DBController* db = DBController::Instance().Get();
    // Without a database the marks are those of level 1.
    const int level = db ? db->LEVEL_CLASSIC.Get() : 1;
    const float ratio = SaneExpRatio(Kel::Analytic::GameAnalyticController::RemoteOrDefaults().ExpRatio());
    const ExpMarks marks = ClassicExpMarks(level, ratio, GameConst::classicBaseExp);
    _expNeed = marks.need;
    _exp30 = marks.mark30;
    _exp70 = marks.mark70;
    // The labels are written before any chest is opened, because opening the 30 and 70 chests
    // blanks theirs.
    if (_txt30Threshold) _txt30Threshold->SetText(std::to_string(MarkLabel(_exp30)));
    if (_txt70Threshold) _txt70Threshold->SetText(std::to_string(MarkLabel(_exp70)));
    if (_txt100Threshold) _txt100Threshold->SetText(std::to_string(MarkLabel(_expNeed)));

    const float e = static_cast<float>(exp);
    // An amount equal to a mark belongs to the segment that ends there, so that segment is drawn
    // full and its chest opens.
    if (e <= _exp30) {
        // A first mark of 0 counts as reached, which avoids dividing by it.
        const float f = _exp30 > 0.f ? e / _exp30 : 1.f;
        Fill(_imgLineExp1, f, true);
        Fill(_imgLineExp2, 0.f, false);
        Fill(_imgLineExp3, 0.f, false);
        if (f >= 1.f) Open30();
    } else if (e <= _exp70) {
        const float span = _exp70 - _exp30;
        // With marks at 30 and 70, an amount of 50 gives (50 - 30) / 40 = 0.5.
        const float f = span > 0.f ? (e - _exp30) / span : 1.f;
        Fill(_imgLineExp1, 1.f, false);
        Fill(_imgLineExp2, f, true);
        Fill(_imgLineExp3, 0.f, false);
        if (f >= 1.f) {
            Open30();
            Open70();
        } else if (!_isOpen30) {
            Open30();
        }
    } else {
        const float span = _expNeed - _exp70;
        const float f = span > 0.f ? (e - _exp70) / span : 1.f;
        Fill(_imgLineExp1, 1.f, false);
        Fill(_imgLineExp2, 1.f, false);
        Fill(_imgLineExp3, f, true);
        if (f >= 1.f) {
            // One update can jump past several marks, so the earlier chests are opened here too.
            Open30();
            Open70();
            Open100();
        } else if (!_isOpen70) {
            Open30();
            Open70();
        }
    }
}

void ClassicExpPopUp::Open30() {
    _isOpen30 = true;
    if (_imgTreasure30) _imgTreasure30->SetSprite(_sprOpen);
    if (_txt30Threshold) _txt30Threshold->SetText({});
}

void ClassicExpPopUp::Open70() {
    _isOpen70 = true;
    if (_imgTreasure70) _imgTreasure70->SetSprite(_sprOpen);
    if (_txt70Threshold) _txt70Threshold->SetText({});
}

void ClassicExpPopUp::Open100() {
    if (_imgTreasure100) _imgTreasure100->SetSprite(_sprOpen);
}

void ClassicExpPopUp::ResetUIPopUp() {
    for (const auto& chest : {_imgTreasure30, _imgTreasure70, _imgTreasure100})
        if (chest) chest->SetSprite(_sprClose);
    _isOpen30 = _isOpen70 = _isOpen100 = false;
}
