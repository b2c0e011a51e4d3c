/*
 * Answers what the rotate button should do from the values passed in, changing nothing itself. In
 * DecideRotateClick the first matching test wins, so an armed mode is handled before any question
 * of price.
 */
#include "game/board/model/RotateRules.h"

namespace {
bool CanPay(int stock, int coins, int price) {
    // Having exactly the price is enough.
    return stock > 0 || coins >= price;
}
}  // namespace

RotateClick DecideRotateClick(const RotateButtonState& s) {
    if (s.locked || (!s.tutorial && s.gameOver)) return RotateClick::Nothing;
    if (s.tutorial && s.tutorialStep > 1) return RotateClick::ClickOnly;
    if (s.armed) return s.tutorial ? RotateClick::ClickOnly : RotateClick::Disarm;
    if (s.tutorial) return RotateClick::TutorialArm;
    return CanPay(s.stock, s.coins, s.price) ? RotateClick::Arm : RotateClick::OfferAd;
}

RotateRecheck DecideRotateRecheck(bool armed, int coins, int price) {
    if (!armed) return RotateRecheck::Nothing;
    return coins >= price ? RotateRecheck::ShowIcons : RotateRecheck::Disarm;
}
