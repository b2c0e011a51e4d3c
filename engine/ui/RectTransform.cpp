/*
 * Computes rectangles from anchors, pivot and size delta, and keeps localPosition and
 * anchoredPosition in step whichever of them is moved. A change of shape advances a global
 * generation, which makes cached rects stale, then marks layout and reapplies the position. Marks
 * collect in one shared list that the layout pass takes over; while that pass runs, new marks are
 * suppressed, but rects and positions still update. A rect placed by a layout group marks its
 * parent instead of itself, because its siblings may have to move too.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {
// Bumped by every change that could alter some rect; caches older than it are stale.
unsigned long long g_shapeGeneration = 1;
bool g_layoutPassRunning = false;
}  // namespace

void RectTransform::ShapeChanged() {
    // Has to precede ApplyPosition, which reads the parent's rect through the generation check.
    ++g_shapeGeneration;
    MarkLayoutDirty();
    ApplyPosition();
}

void RectTransform::SetLayoutPassRunning(bool running) {
    g_layoutPassRunning = running;
}

namespace {
std::vector<RectTransform*>& LayoutDirtyList() {
    static std::vector<RectTransform*> marked;
    return marked;
}
}  // namespace

RectTransform::~RectTransform() {
    // The flag mirrors membership of the list, so an unmarked rect skips the search. A marked one
    // must be removed, or the list would keep a dangling pointer.
    if (!layoutDirty_) return;
    auto& marked = LayoutDirtyList();
    marked.erase(std::remove(marked.begin(), marked.end(), this), marked.end());
}

void RectTransform::MarkChildrenLayoutDirty() {
    if (g_layoutPassRunning || layoutDirty_) return;
    layoutDirty_ = true;
    LayoutDirtyList().push_back(this);
}

void RectTransform::MarkLayoutDirty() {
    if (g_layoutPassRunning) return;
    auto* p = ComponentCast<RectTransform>(parent());
    if (p && p->GetComponent<LayoutGroup>())
        p->MarkChildrenLayoutDirty();  // the group places this rect and its siblings
    else
        MarkChildrenLayoutDirty();
}

const std::vector<RectTransform*>& RectTransform::LayoutDirty() {
    return LayoutDirtyList();
}

std::vector<RectTransform*> RectTransform::TakeLayoutDirty() {
    std::vector<RectTransform*> marked;
    // Emptying the list and clearing the flags together lets these rects be marked again, into the
    // fresh list.
    marked.swap(LayoutDirtyList());
    for (RectTransform* rt : marked) rt->layoutDirty_ = false;
    return marked;
}

bool RectTransform::IsLayoutDirty() const {
    for (const Transform* t = this; t; t = t->parent()) {
        auto* rt = ComponentCast<RectTransform>(t);
        // The search ends at the first ancestor that is no RectTransform, so a marked rect above a
        // plain Transform is not seen.
        if (!rt) break;
        if (rt->layoutDirty_) return true;
    }
    return false;
}

void RectTransform::PositionChanged() {
    // A move changes no rect's size, so the caches stay valid, and without a layout group on the
    // parent nothing needs laying out.
    if (g_layoutPassRunning) return;
    auto* p = ComponentCast<RectTransform>(parent());
    if (p && p->GetComponent<LayoutGroup>()) p->MarkChildrenLayoutDirty();
}

void RectTransform::OnChildrenChanged() {
    // A child that comes marks itself (its parent changed); a layout group places them all again.
    if (GetComponent<LayoutGroup>()) MarkChildrenLayoutDirty();
}

void RectTransform::OnActiveSelfChanged() {
    // A layout group skips inactive children, so toggling one shifts its siblings.
    MarkLayoutDirty();
}

Rect RectTransform::parentRect() const {
    if (auto* p = ComponentCast<RectTransform>(parent())) return p->rect();
    return Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks a point within the anchor box: anchors 0.25 to 0.75 with pivot 0 give 0.25,
    // which is x = -100 in a parent rect from -200 to 200.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + ax * pr.width, pr.y + ay * pr.height};
}

Vector2 RectTransform::AnchorBoxSize(const Rect& pr) const {
    return {(anchorMax_.x - anchorMin_.x) * pr.width, (anchorMax_.y - anchorMin_.y) * pr.height};
}

Rect RectTransform::rect() const {
    if (cachedGeneration_ == g_shapeGeneration) return cachedRect_;
    // Recurses up through stale parents. A parent 400 wide, anchors 0 to 1 and a size delta of -20
    // give a width of 380; with a centred pivot x starts at -190.
    Vector2 s = AnchorBoxSize(parentRect()) + sizeDelta_;
    cachedRect_ = Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    cachedGeneration_ = g_shapeGeneration;
    return cachedRect_;
}

void RectTransform::ApplyPosition() {
    Vector2 p = AnchorReference(parentRect()) + anchoredPosition_;
    Vector3 lp = localPosition();
    if (lp.x == p.x && lp.y == p.y) return;
    // Tells OnTransformChanged that this move comes from the anchors, so it does not derive the
    // anchored position back from it.
    applying_ = true;
    SetLocalPosition({p.x, p.y, lp.z});
    applying_ = false;
}

void RectTransform::RefreshFromParent() {
    ApplyPosition();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    // Someone moved localPosition directly: keep anchoredPosition in step.
    Vector2 ref = AnchorReference(parentRect());
    Vector3 lp = localPosition();
    // With the reference at x = -200, moving localPosition.x to -150 yields an anchored x of 50.
    Vector2 now{lp.x - ref.x, lp.y - ref.y};
    if (now == anchoredPosition_) return;
    anchoredPosition_ = now;
    PositionChanged();
}

// The anchored position is the element's own placement, so it survives the
// move; when the world position is kept, the restore that follows re-derives it.
void RectTransform::OnParentChanged() {
    ShapeChanged();
}

// Setters that change nothing leave the caches alone: layout groups set the
// same anchors and sizes every frame.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    ShapeChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    ShapeChanged();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    ShapeChanged();
}
void RectTransform::SetPivot(Vector2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    ShapeChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition_ != v) {
        anchoredPosition_ = v;
        PositionChanged();
    }
    // Runs even when the value is unchanged, because the parent's rect, and with it the reference
    // point, may have moved since.
    ApplyPosition();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    ShapeChanged();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    // Keeps the opposite corner fixed. With pivot 0.5, size 100 and position 0, moving the minimum
    // from -50 to -30 gives size 80 and position 10, so the maximum stays at 50.
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    ShapeChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    ShapeChanged();
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // Margins of 10 left and 30 right in a parent 400 wide give a size delta of -40 and an x of
    // -10: the rect is 360 wide and keeps both margins.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    ShapeChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The size delta adds to the anchor box, so the box is taken off first: 300 wanted over a box
    // of 400 stores -100. If the parent is resized later, stretched anchors change the result.
    Vector2 box = AnchorBoxSize(parentRect());
    if (axis == 0)
        sizeDelta_.x = size - box.x;
    else
        sizeDelta_.y = size - box.y;
    ShapeChanged();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Matrix2D& m = localToWorldMatrix();
    Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    float z = position().z;
    for (int i = 0; i < 4; ++i) {
        Vector2 w = m.MultiplyPoint(c[i]);
        out[i] = {w.x, w.y, z};
    }
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const Matrix2D& m = localToWorldMatrix();
    // Scaled to nothing (a popup about to grow, a placed piece): it covers no point,
    // as it shows none; the inverse of such a matrix would treat it as unscaled.
    if (m.Determinant() == 0.f) return false;
    // Testing in local space makes rotation and scale count, and the edges belong to the rect.
    Vector2 local = m.Inverse().MultiplyPoint(world);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
