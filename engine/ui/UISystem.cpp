#include "engine/ui/UISystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Renderer* g_renderer = nullptr;
Engine* g_installed = nullptr;
// Lives as long as the hooks of the engine we installed into: a new engine at
// the same address is told apart by this expiring.
std::weak_ptr<int> g_hookToken;

void LayoutTree(Transform& t) {
    auto* rt = dynamic_cast<RectTransform*>(&t);
    if (rt) {
        for (auto* group : t.GetComponents<LayoutGroup>())
            if (group->isActiveAndEnabled()) group->Arrange(*rt);
    }
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* crt = dynamic_cast<RectTransform*>(child)) crt->RefreshFromParent();
        LayoutTree(*child);
    }
}

struct WalkState {
    float alpha = 1.f;
    bool blocksRaycasts = true;
};

// Folds a canvas group into the state inherited from above.
void ApplyGroup(const CanvasGroup& group, WalkState& state) {
    state.alpha = group.ignoreParentGroups ? group.alpha : state.alpha * group.alpha;
    state.blocksRaycasts =
        group.ignoreParentGroups ? group.blocksRaycasts : state.blocksRaycasts && group.blocksRaycasts;
}

// The alpha a canvas drawn on its own (a nested one with its own sort order)
// takes from the canvas groups above it. Raycast blocking and masks stop at
// such a canvas: it is the root of its own raycasts and clipping, which is what
// lets a dropdown list or a popup layer escape a scroll view's mask.
WalkState InheritedState(const Canvas& canvas) {
    std::vector<const CanvasGroup*> groups;  // nearest first
    for (Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (auto* g = t->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            groups.push_back(g);
            if (g->ignoreParentGroups) break;
        }
    WalkState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state.alpha *= (*it)->alpha;
    return state;
}

// Visits the canvas subtree in drawing order. Nested canvases that sort on
// their own are skipped here (they are visited as canvases of their own).
// onGraphic gets each enabled graphic with the state above it and whether it
// shows (a mask may hide its own graphic, which still takes raycasts).
template <class OnGraphic, class OnMaskEnter, class OnMaskExit>
void Walk(Transform& t, WalkState state, bool isRoot, OnGraphic&& onGraphic, OnMaskEnter&& onMaskEnter,
          OnMaskExit&& onMaskExit) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (!isRoot) {
        if (auto* c = go.GetComponent<Canvas>(); c && c->overrideSorting && c->isActiveAndEnabled()) return;
    }
    if (auto* group = go.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
        ApplyGroup(*group, state);
    Mask* mask = go.GetComponent<Mask>();
    bool masking = mask && mask->isActiveAndEnabled() && dynamic_cast<RectTransform*>(&t);
    for (size_t i = 0; i < go.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(go.GetComponentAt(i));
        if (!g || !g->isActiveAndEnabled()) continue;
        onGraphic(*g, state, !(masking && !mask->showMaskGraphic));
    }
    if (masking) onMaskEnter(static_cast<RectTransform&>(t));
    for (Transform* child : t.children()) Walk(*child, state, false, onGraphic, onMaskEnter, onMaskExit);
    if (masking) onMaskExit();
}
}  // namespace

void UISystem::Install(Engine& engine) {
    if (g_installed == &engine && !g_hookToken.expired()) return;
    g_installed = &engine;
    auto token = std::make_shared<int>(0);
    g_hookToken = token;
    EventSystem::current().Reset();
    engine.onBeforeUpdate.Subscribe([token] {
        UpdateLayout();
        EventSystem::current().Process();
    });
    engine.onRender.Subscribe([token] {
        if (g_renderer) RenderFrame(*g_renderer);
    });
}

void UISystem::SetRenderer(Renderer* renderer) {
    g_renderer = renderer;
}
Renderer* UISystem::renderer() {
    return g_renderer;
}

SpriteAtlas& UISystem::Sprites() {
    static std::unique_ptr<SpriteAtlas> atlas;
    if (!atlas) atlas = std::make_unique<SpriteAtlas>(SpriteFactory::CreateAtlas());
    return *atlas;
}

void UISystem::UpdateLayout() {
    for (Canvas* c : Canvas::All()) {
        if (!c->IsAlive() || !c->gameObject().activeInHierarchy() || !c->isRootCanvas()) continue;
        c->FitToScreen();
        LayoutTree(c->transform());
    }
}

void UISystem::DrawCanvases(Renderer& renderer) {
    for (Canvas* canvas : Canvas::DrawOrder()) {
        Walk(
            canvas->transform(), InheritedState(*canvas), true,
            [&](Graphic& g, const WalkState& s, bool shown) {
                if (!shown) return;
                UIDrawContext ctx{renderer, s.alpha};
                g.Draw(ctx);
            },
            [&](RectTransform& rt) { renderer.PushClip(Graphic::Place(rt).rect); },
            [&] { renderer.PopClip(); });
    }
}

void UISystem::RenderFrame(Renderer& renderer) {
    UpdateLayout();
    Color bg = Camera::main().backgroundColor;
    renderer.BeginFrame({bg.r, bg.g, bg.b, 1.f});
    DrawCanvases(renderer);
    renderer.EndFrame();
}

std::vector<GameObject*> UISystem::RaycastTargets(Vector2 world) {
    std::vector<GameObject*> hits;
    for (Canvas* canvas : Canvas::DrawOrder()) {
        std::vector<RectTransform*> masks;
        Walk(
            canvas->transform(), WalkState{}, true,
            [&](Graphic& g, const WalkState& s, bool) {
                if (!g.raycastTarget || !s.blocksRaycasts) return;
                for (auto* m : masks)
                    if (!m->ContainsWorldPoint(world)) return;
                if (g.rectTransform().ContainsWorldPoint(world)) hits.push_back(&g.gameObject());
            },
            [&](RectTransform& rt) { masks.push_back(&rt); }, [&] { masks.pop_back(); });
    }
    return hits;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform& root) {
    if (auto* rt = dynamic_cast<RectTransform*>(&root)) rt->RefreshFromParent();
    LayoutTree(root);
}

}  // namespace engine
