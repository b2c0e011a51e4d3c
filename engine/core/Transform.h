// Transform: position, rotation (z angle, degrees) and scale of a GameObject,
// and the object hierarchy (parent, ordered children). World values are
// derived from a cached local-to-world matrix. RectTransform derives from it:
// ComputeLocalMatrix() and OnTransformChanged() are its hooks.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the root of the object's scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    // Parenting under itself or a descendant is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr (logged) for an index out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name or path ("Panel/Title"), among children only; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();
    void DetachChildren();

    // Local values (relative to the parent).
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // z angle in degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localEulerAngles() const { return {0.f, 0.f, localRotation_}; }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(e.z); }

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 eulerAngles() const { return {0.f, 0.f, rotation()}; }
    void SetEulerAngles(const Vector3& e) { SetRotation(e.z); }
    // Product of the scales up the hierarchy (ignores the skew of rotated non-uniform scales).
    Vector3 lossyScale() const;

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector2 TransformVector(Vector2 local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector2 InverseTransformVector(Vector2 world) const {
        return localToWorldMatrix().Inverse().MultiplyVector(world);
    }

    const Matrix2D& localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Matrix2D localMatrix() const { return ComputeLocalMatrix(); }

    // Set whenever the transform or an ancestor changes; renderers clear it.
    bool hasChanged = true;

protected:
    // The transform from this object's space to its parent's (x, y only).
    virtual Matrix2D ComputeLocalMatrix() const;
    // Invalidates the cached world matrix of this transform and its descendants.
    void MarkDirty();
    // Called after this transform's parent changed (before the world values are restored).
    virtual void OnParentChanged() {}
    // Called after a local value changed.
    virtual void OnTransformChanged() {}
    // Called after a child was added, removed or moved to another place among the children.
    virtual void OnChildrenChanged() {}
    // Called after the object's own active flag changed.
    virtual void OnActiveSelfChanged() {}

    Vector3 localPosition_;
    Vector3 localScale_{1.f, 1.f, 1.f};
    float localRotation_ = 0.f;

private:
    friend class GameObject;
    friend class Engine;
    void RemoveChild(Transform* child);
    static void NotifyParentChanged(GameObject& go);
    static void NotifyChildrenChanged(Transform* t);
    float worldZ() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix2D world_;
    mutable bool dirty_ = true;
};

}  // namespace engine
