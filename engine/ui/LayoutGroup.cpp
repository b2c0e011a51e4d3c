/*
 * Arranges a rect's active children in a row, column or grid by writing their anchors, size and
 * anchored position. The concrete groups turn padding, spacing and alignment into top-left
 * corners, which PlaceTopLeft converts into RectTransform terms. Each arrangement first stores a
 * snapshot of the settings, and a later mismatch shows that it is out of date. A shared registry
 * of live groups lets the layout pass make that comparison.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<RectTransform*> ActiveChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    for (Transform* t : self.children())
        if (t->gameObject().activeSelf())
            if (auto* rt = ComponentCast<RectTransform>(t)) out.push_back(rt);
    return out;
}

// Places a child's top-left corner at (x, -y) from the parent's top-left, with the given size.
void PlaceTopLeft(RectTransform& child, const Rect& parent, float x, float y, Vector2 size) {
    Vector2 pv = child.pivot();
    // With both anchors on the parent's top-left corner the anchor box is empty, so the size delta
    // is the size itself.
    child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child.SetSizeDelta(size);
    (void)parent;
    // The anchored position places the pivot, and y points up: pivot (0.5, 0.5), size 100 by 40
    // and corner (10, 5) give (60, -25).
    child.SetAnchoredPosition({x + pv.x * size.x, -(y + (1.f - pv.y) * size.y)});
}
}  // namespace

namespace {
std::vector<LayoutGroup*>& Registry() {
    static std::vector<LayoutGroup*> all;
    return all;
}
}  // namespace

LayoutGroup::LayoutGroup() {
    Registry().push_back(this);
}

LayoutGroup::~LayoutGroup() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<LayoutGroup*>& LayoutGroup::All() {
    return Registry();
}

void LayoutGroup::MarkSelfDirty() {
    if (auto* rt = ComponentCast<RectTransform>(&transform())) rt->MarkChildrenLayoutDirty();
}

void LayoutGroup::OnEnable() {
    MarkSelfDirty();
}

void LayoutGroup::OnDisable() {
    MarkSelfDirty();
}

LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
    // Fills slots 0 to 4 and leaves the rest zero; subclasses continue from slot 5. A setting
    // without a slot could change without being noticed.
    return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)};
}

LayoutGroup::Settings HorizontalOrVerticalLayoutGroup::CurrentSettings() const {
    Settings s = LayoutGroup::CurrentSettings();
    s[5] = spacing;
    s[6] = childControlWidth ? 1.f : 0.f;
    s[7] = childControlHeight ? 1.f : 0.f;
    s[8] = childForceExpandWidth ? 1.f : 0.f;
    s[9] = childForceExpandHeight ? 1.f : 0.f;
    s[10] = reverseArrangement ? 1.f : 0.f;
    return s;
}

LayoutGroup::Settings GridLayoutGroup::CurrentSettings() const {
    Settings s = LayoutGroup::CurrentSettings();
    s[5] = cellSize.x;
    s[6] = cellSize.y;
    s[7] = spacing.x;
    s[8] = spacing.y;
    s[9] = static_cast<float>(constraint);
    s[10] = static_cast<float>(constraintCount);
    return s;
}

Vector2 LayoutGroup::AlignmentFraction(TextAnchor a) {
    // Relies on anchors being numbered row by row from the top left: 5 is column 2, row 1, giving
    // (1, 0.5). The division by 3 must stay an integer one.
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(RectTransform& self, bool horizontal) {
    RememberSettings();
    auto kids = ActiveChildren(self);
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    Rect r = self.rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    std::vector<Vector2> sizes;
    float total = 0.f;
    for (auto* k : kids) {
        Vector2 s = k->size();
        if (horizontal && childControlHeight) s.y = innerH;
        if (!horizontal && childControlWidth) s.x = innerW;
        sizes.push_back(s);
        total += horizontal ? s.x : s.y;
    }
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    float mainInner = horizontal ? innerW : innerH;
    bool expand = horizontal ? (childControlWidth && childForceExpandWidth)
                             : (childControlHeight && childForceExpandHeight);
    if (expand && !kids.empty()) {
        // Shares out what the gaps leave: 320 inside, three children and spacing 10 give 100 each.
        // The total then fills the axis, so alignment has no effect along it.
        float each =
            (mainInner - spacing * static_cast<float>(kids.size() - 1)) / static_cast<float>(kids.size());
        for (auto& s : sizes) (horizontal ? s.x : s.y) = each;
        total = mainInner;
    }
    Vector2 frac = AlignmentFraction(childAlignment);
    // A centred block of 260 inside 300 starts 20 past the padding. When children overflow, the
    // free space is negative and a centred block sticks out equally at both ends.
    float pos =
        (horizontal ? padding.left : padding.top) + (mainInner - total) * (horizontal ? frac.x : frac.y);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        float x, y;
        if (horizontal) {
            x = pos;
            y = padding.top + (innerH - s.y) * frac.y;
            pos += s.x + spacing;
        } else {
            y = pos;
            x = padding.left + (innerW - s.x) * frac.x;
            pos += s.y + spacing;
        }
        PlaceTopLeft(*kids[i], r, x, y, s);
    }
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    // Must come before the empty check, or a childless group whose settings changed would keep
    // comparing as out of date.
    RememberSettings();
    auto kids = ActiveChildren(self);
    if (kids.empty()) return;
    Rect r = self.rect();
    int n = static_cast<int>(kids.size());
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        float inner = r.width - padding.left - padding.right;
        // A row has one gap fewer than cells, hence the added spacing: 320 inside, cells of 100
        // and spacing 10 give 330 / 110 = 3. The small addend keeps rounding from turning an exact
        // fit into 2.
        cols = std::max(
            1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    int rows = (n + cols - 1) / cols;
    // A single short row is aligned by the columns it fills, not by the full column count.
    int usedCols = std::min(cols, n);
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    Vector2 frac = AlignmentFraction(childAlignment);
    float startX = padding.left + (r.width - padding.left - padding.right - blockW) * frac.x;
    float startY = padding.top + (r.height - padding.top - padding.bottom - blockH) * frac.y;
    for (int i = 0; i < n; ++i) {
        int row = i / cols, col = i % cols;
        PlaceTopLeft(*kids[i], r, startX + col * (cellSize.x + spacing.x),
                     startY + row * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace engine
