/*
 * Computes the experience bar of a classic level and the rewards of its three chests. A ratio
 * passed through SaneExpRatio feeds ClassicExpMarks, whose marks PlanExpUpdate compares with the
 * experience to choose segment, fill and chest. Planning only reads the chest flags; OpenChest
 * sets them, and its payout depends on which are already set. EncodeChestSave and DecodeChestSave
 * carry that state through one line of text.
 */
#include "game/board/model/ClassicExpRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

float SaneExpRatio(float ratio, bool* changed) {
    float sane = ratio;
    // Zero, negative, infinite and NaN ratios take the default, so -2 gives 1.2, while 0.5 is
    // clamped to 1 and 5 to 3.
    if (!std::isfinite(ratio) || ratio <= 0.f)
        sane = kDefaultExpRatio;
    else
        sane = std::clamp(ratio, kMinExpRatio, kMaxExpRatio);
    if (changed) *changed = !(sane == ratio);
    return sane;
}

ExpMarks ClassicExpMarks(int level, float ratio, int base) {
    // The power is taken in double and rounded once to float, then every step stays in float:
    // the boundaries (120.0000076 at level 1) depend on that rounding.
    const float power = static_cast<float>(std::pow(static_cast<double>(ratio), static_cast<double>(level)));
    float need = power * static_cast<float>(base);
    // An infinite or NaN product also ends at the cap, so the marks below are always finite.
    if (!std::isfinite(need) || need > kMaxExpNeed) need = kMaxExpNeed;
    if (need < 0.f) need = 0.f;
    ExpMarks marks;
    marks.need = need;
    marks.mark30 = need * 0.3f;
    marks.mark70 = need - marks.mark30;
    return marks;
}

int MarkLabel(float mark) {
    // Written as a negation so that NaN gives 0 too; the next test keeps the cast within the int
    // range.
    if (!(mark > 0.f)) return 0;
    if (mark >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(mark);
}

bool ChestFlags::IsOpen(Chest chest) const {
    switch (chest) {
        case Chest::C30:
            return open30;
        case Chest::C70:
            return open70;
        case Chest::C100:
            return open100;
        case Chest::None:
            break;
    }
    return false;
}

uint8_t ChestFlags::Mask() const {
    return static_cast<uint8_t>((open30 ? 1 : 0) | (open70 ? 2 : 0) | (open100 ? 4 : 0));
}

ChestFlags ChestFlags::FromMask(uint8_t mask) {
    return {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
}

namespace {
float Fraction(float value, float from, float to) {
    const float span = to - from;
    // A segment without width counts as full, which also avoids dividing by zero.
    if (!(span > 0.f)) return 1.f;
    return std::clamp((value - from) / span, 0.f, 1.f);
}
}  // namespace

// With marks 36, 84 and 120.0000076, an experience of 60 is in segment 2 with fill (60 - 36) / 48
// = 0.5, and opens the 30 chest if an earlier update jumped over it. An experience of 120 is still
// just below the need, so levelUp stays false.
ExpUpdatePlan PlanExpUpdate(int exp, const ExpMarks& marks, const ChestFlags& opened) {
    const float e = static_cast<float>(exp);
    ExpUpdatePlan plan;
    if (e <= marks.mark30) {
        plan.segment = 1;
        plan.fill = marks.mark30 > 0.f ? std::clamp(e / marks.mark30, 0.f, 1.f) : 1.f;
        if (plan.fill >= 1.f) plan.chest = Chest::C30;
    } else if (e <= marks.mark70) {
        plan.segment = 2;
        plan.fill = Fraction(e, marks.mark30, marks.mark70);
        if (plan.fill >= 1.f)
            plan.chest = Chest::C70;
        else if (!opened.open30)
            plan.chest = Chest::C30;
    } else {
        plan.segment = 3;
        plan.fill = Fraction(e, marks.mark70, marks.need);
        if (plan.fill >= 1.f)
            plan.chest = Chest::C100;
        else if (!opened.open70)
            plan.chest = Chest::C70;
        plan.levelUp = marks.need <= e;
    }
    // A chest opens once per level.
    if (opened.IsOpen(plan.chest)) plan.chest = Chest::None;
    return plan;
}

int OpenChest(Chest chest, ChestFlags& flags) {
    if (flags.IsOpen(chest)) return 0;
    switch (chest) {
        case Chest::C30:
            flags.open30 = true;
            return 30;
        case Chest::C70: {
            // A skipped chest is paid with the next one: 30 + 60 + 120, 90 + 120, 30 + 180 and 210
            // alone all come to 210.
            const int reward = flags.open30 ? 60 : 90;
            flags.open70 = true;
            return reward;
        }
        case Chest::C100: {
            const int reward = flags.open70 ? 120 : (flags.open30 ? 180 : 210);
            flags.open100 = true;
            return reward;
        }
        case Chest::None:
            break;
    }
    return 0;
}

std::string EncodeChestSave(const ClassicChestSave& save) {
    std::ostringstream out;
    // The mask is cast to int because a uint8_t would be streamed as a character.
    out << "chest1 " << save.level << ' ' << save.exp << ' ' << static_cast<int>(save.opened.Mask()) << ' '
        << save.pendingReward;
    return out.str();
}

std::optional<ClassicChestSave> DecodeChestSave(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string tag;
    ClassicChestSave save;
    int mask = 0;
    if (!(in >> tag >> save.level >> save.exp >> mask >> save.pendingReward) || tag != "chest1")
        return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    // The mask is checked before it is narrowed to a byte, and 210 is the most OpenChest pays at
    // once.
    if (save.level < 1 || save.exp < 0 || mask < 0 || mask > 7 || save.pendingReward < 0 ||
        save.pendingReward > 210)
        return std::nullopt;
    save.opened = ChestFlags::FromMask(static_cast<uint8_t>(mask));
    return save;
}
