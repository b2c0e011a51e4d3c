/*
 * Keeps the object tree and turns local position, rotation and scale into world values. Setters
 * write the local fields, call MarkDirty and then the OnTransformChanged hook; the matrix is
 * rebuilt later, when localToWorldMatrix is next asked for. World x and y come from that matrix,
 * while z, angle and scale are worked out by walking up the parents. SetParent keeps parent_ and
 * the parents' children_ lists in step and runs the components' hierarchy callbacks last.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenDirty.h"

namespace engine {

// Only enabled components (OnEnable has run) hear about hierarchy changes.
void Transform::NotifyParentChanged(GameObject& go) {
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (c->IsAlive() && c->enabledCalled_) c->OnTransformParentChanged();
    }
}

// SetParent passes both the old and the new parent here; either is null when the object was or
// becomes a root.
void Transform::NotifyChildrenChanged(Transform* t) {
    if (!t) return;
    GameObject& go = t->gameObject();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (c->IsAlive() && c->enabledCalled_) c->OnTransformChildrenChanged();
    }
}

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf starts at newParent itself, so newParent == this is refused too. A loop in the
    // parents would keep root(), rotation() and the other upward walks from ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot make " + newParent->name() + " the parent of " + name() +
                   ": it is that object or one of its descendants");
        return;
    }
    Vector3 worldPos;
    float worldRot = 0.f;
    Vector3 worldScale;
    // Read while the old parent is still linked, because these values are worked out through
    // parent_.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    GameObject& go = gameObject();
    Scene* scene = go.scene();
    Transform* oldParent = parent_;
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->OnChildrenChanged();
    } else {
        // A detached object stays in the scene it was in.
        go.scene_ = scene;
    }
    MarkDirty();
    ScreenDirty::Mark();
    OnParentChanged();
    if (worldPositionStays) {
        SetRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // Undoes what lossyScale multiplies in: a world scale of 6 under a parent of scale 2 gives
        // a local 3. A parent scale of 0 cannot be divided out, so the world value is stored as it
        // is.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)});
        SetPosition(worldPos);
    }
    go.RefreshActive();
    NotifyParentChanged(go);
    NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(parent_);
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    OnChildrenChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child index " + std::to_string(index) + " out of bounds on " + name() + " (" +
                   std::to_string(childCount()) + " children)");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = GetSiblingIndex();
    // The index is the place after the move. In A B C D, moving B to 3 first erases it (A C D),
    // then inserts at 3, giving A C D B. An index of -1 becomes 0 and 9 becomes 3.
    int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, this);
    hasChanged = true;
    ScreenDirty::Mark();
    parent_->OnChildrenChanged();
    NotifyChildrenChanged(parent_);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Takes the first child that matches each segment and does not try a namesake if the rest of the
// path fails below it. Empty segments are skipped, so "Panel//Title" and "Panel/" work; an empty
// path never leaves this transform and gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (auto* child : node->children_) {
            if (child->name() == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::DetachChildren() {
    // SetParent erases from children_ through RemoveChild, so the loop needs a copy.
    auto copy = children_;
    for (auto* child : copy) child->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(const Vector3& p) {
    // Setting an equal value leaves the screen unmarked but still invalidates the matrix and runs
    // the hook; the scale and rotation setters do the same.
    if (p != localPosition_) ScreenDirty::Mark();
    localPosition_ = p;
    MarkDirty();
    OnTransformChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (s != localScale_) ScreenDirty::Mark();
    localScale_ = s;
    MarkDirty();
    OnTransformChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees != localRotation_) ScreenDirty::Mark();
    localRotation_ = degrees;
    MarkDirty();
    OnTransformChanged();
}

Matrix2D Transform::ComputeLocalMatrix() const {
    return Matrix2D::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
}

void Transform::MarkDirty() {
    hasChanged = true;
    // A dirty transform's descendants are already dirty: a child's matrix is
    // only ever computed through its parent's, which clears the parent first.
    if (dirty_) return;
    dirty_ = true;
    for (auto* child : children_) child->MarkDirty();
}

// Asking the parent first leaves the ancestors clean whenever this one is, which the early return
// in MarkDirty relies on.
const Matrix2D& Transform::localToWorldMatrix() const {
    if (dirty_) {
        world_ = parent_ ? parent_->localToWorldMatrix() * ComputeLocalMatrix() : ComputeLocalMatrix();
        dirty_ = false;
    }
    return world_;
}

// A plain sum up the parents, untouched by rotation or scale: 2 on the parent and 3 here make 5.
// SetPosition subtracts the parent's share again.
float Transform::worldZ() const {
    return parent_ ? parent_->worldZ() + localPosition_.z : localPosition_.z;
}

Vector3 Transform::position() const {
    const Matrix2D& m = localToWorldMatrix();
    return {m.tx, m.ty, worldZ()};
}

void Transform::SetPosition(const Vector3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vector2 local = parent_->localToWorldMatrix().Inverse().MultiplyPoint(p.xy());
    SetLocalPosition({local.x, local.y, p.z - parent_->worldZ()});
}

// The sum is not wrapped: a local 270 under a parent at 180 gives 450, and SetRotation(450) stores
// 270 again.
float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector2 p = localToWorldMatrix().MultiplyPoint(local.xy());
    return {p.x, p.y, worldZ() + local.z};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector2 p = localToWorldMatrix().Inverse().MultiplyPoint(world.xy());
    return {p.x, p.y, world.z - worldZ()};
}

}  // namespace engine
