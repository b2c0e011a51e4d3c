// Layout groups place their active children: in a row, in a column or in a
// grid of equal cells, with padding, spacing and an alignment of the block of
// children inside the rect. They run in the layout pass, before the children
// are laid out themselves.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
public:
    LayoutGroup();
    ~LayoutGroup() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    virtual void Arrange(RectTransform& self) = 0;

    // The settings are plain fields: the layout pass compares them with the ones the group was
    // last arranged with, and marks the group's tree for layout when one changed.
    using Settings = std::array<float, 16>;
    bool SettingsChangedSinceArranged() const { return CurrentSettings() != arrangedWith_; }
    // Every live layout group, in creation order.
    static const std::vector<LayoutGroup*>& All();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Fractions (0, 0.5, 1) of the free space before the block, per axis (y from the top).
    static Vector2 AlignmentFraction(TextAnchor a);
    // Every setting that shapes the arrangement, as numbers.
    virtual Settings CurrentSettings() const;
    // Arrange calls it with the settings it arranged with.
    void RememberSettings() { arrangedWith_ = CurrentSettings(); }
    void MarkSelfDirty();

private:
    Settings arrangedWith_{};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

protected:
    void ArrangeAlong(RectTransform& self, bool horizontal);
    Settings CurrentSettings() const override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Arrange(RectTransform& self) override { ArrangeAlong(self, true); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void Arrange(RectTransform& self) override { ArrangeAlong(self, false); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void Arrange(RectTransform& self) override;

protected:
    Settings CurrentSettings() const override;
};

}  // namespace engine
