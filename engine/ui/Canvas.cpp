/*
 * Keeps a registry of existing canvases, picks and sorts those that draw on their own, and fits
 * root canvases to the screen. Fitting sizes the canvas in reference units, then scales it into
 * world units so that it exactly fills the camera's view.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
int g_nextIndex = 0;
}  // namespace

Canvas::Canvas() : creationIndex_(g_nextIndex++) { Registry().push_back(this); }

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (c->isRootCanvas() || c->overrideSorting) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // With equal sortingOrder the canvas created later draws on top.
        return a->creationIndex_ < b->creationIndex_;
    });
    return out;
}

void Canvas::OnEnable() {
    if (auto* rt = ComponentCast<RectTransform>(&transform())) rt->MarkChildrenLayoutDirty();
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    auto* rt = ComponentCast<RectTransform>(&transform());
    if (!rt) return;
    Vector2 ref{1080.f, 1920.f};
    if (auto* scaler = GetComponent<CanvasScaler>()) ref = scaler->referenceResolution;
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // With a 1080x1920 reference, a 1440x1920 screen gives min(1.33, 1) = 1 and a canvas 1440
    // units wide.
    scaleFactor_ = std::min(sw / ref.x, sh / ref.y);
    // A screen of zero size would otherwise divide by zero below.
    if (scaleFactor_ <= 0.f) scaleFactor_ = 1.f;
    Vector2 size{sw / scaleFactor_, sh / scaleFactor_};
    Camera& cam = Camera::main();
    float unitsPerPixel = 1.f / cam.PixelsPerUnit();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Each setter here runs only on a difference, so refitting to an unchanged screen leaves the
    // transform alone.
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    // Canvas units become pixels, then world units: at 192 pixels per unit and factor 1, one
    // canvas unit is 1/192 world unit.
    float s = unitsPerPixel * scaleFactor_;
    if (rt->localScale() != Vector3{s, s, 1.f}) rt->SetLocalScale({s, s, 1.f});
    Vector3 p{cam.position.x, cam.position.y, 0.f};
    if (rt->position() != p) rt->SetPosition(p);
}

}  // namespace engine
