// RectTransform: a Transform laid out as a rectangle inside its parent's
// rectangle: anchors (fractions of the parent rect), a pivot (fraction of the
// own rect), the anchored position of the pivot relative to the anchors'
// reference point, and the size delta (own size minus the anchor box size).
// localPosition stays in step with anchoredPosition, so tweens and game code
// may move either. Re-parenting without keeping the world position keeps the
// anchored position, so an element lands where its anchors say in the new parent.
#pragma once
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Offsets of the rect's corners from the anchor box corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretch to fill the parent, inset by the given margins.
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Size along one axis with the anchors kept (0 = horizontal, 1 = vertical).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in local space (the pivot at the origin). Cached: any change of
    // a rect's shape anywhere invalidates every cache, so a layout pass with
    // nothing changing computes each rect once instead of once per descendant.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // True when the world point lies inside the rect.
    bool ContainsWorldPoint(Vector2 world) const;

    // Recomputes the local position from the anchors and the parent's rect;
    // the layout pass calls it top-down on a tree that was marked for layout.
    void RefreshFromParent();
    // The parent's rect, or an empty rect when the parent is no RectTransform.
    Rect parentRect() const;

    // Layout marking. A change that can move or resize other rects marks the subtree that must
    // be laid out again, and the layout pass lays out marked subtrees only:
    // - this rect changed (its shape, its parent, its active flag, or a move that a layout group
    //   above it overrides): its own subtree, or its parent's when a layout group there places it;
    void MarkLayoutDirty();
    // - what places this rect's children changed (its layout group's settings, a child added,
    //   removed or reordered under a layout group, a canvas shown): its own subtree.
    void MarkChildrenLayoutDirty();
    // The marked rects, oldest mark first.
    static const std::vector<RectTransform*>& LayoutDirty();
    // Takes the marked rects and clears their marks.
    static std::vector<RectTransform*> TakeLayoutDirty();
    // Whether this rect or a rect above it is marked.
    bool IsLayoutDirty() const;
    // While a layout pass runs, the changes it makes itself mark nothing.
    static void SetLayoutPassRunning(bool running);

    ~RectTransform() override;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnActiveSelfChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    Vector2 AnchorBoxSize(const Rect& parent) const;
    void ApplyPosition();
    // Called whenever something that shapes a rect changes (anchors, pivot, size, parent).
    void ShapeChanged();
    // Called when the anchored position changed: a layout group above puts it back.
    void PositionChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.f, 100.f};
    bool applying_ = false;
    bool layoutDirty_ = false;  // in the list of marked rects
    mutable Rect cachedRect_{};
    mutable unsigned long long cachedGeneration_ = 0;
};

}  // namespace engine
