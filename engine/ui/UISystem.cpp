#include "engine/ui/UISystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScreenDirty.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFactory.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Renderer* g_renderer = nullptr;
Engine* g_installed = nullptr;
// Lives as long as the hooks of the engine we installed into: a new engine at
// the same address is told apart by this expiring.
std::weak_ptr<int> g_hookToken;
long long g_layoutPasses = 0;
bool g_drawOnlyWhenChanged = false;
bool g_lastFrameDrew = false;
bool g_signatureKnown = false;
std::uint64_t g_lastSignature = 0;

// Whether this frame must be drawn; with the policy off, always.
bool FrameNeedsDrawing() {
    if (!g_drawOnlyWhenChanged) return true;
    if (ScreenDirty::IsMarked() || TweenManager::Instance().ActiveCount() > 0) {
        g_signatureKnown = false;  // worked out again on the next quiet frame
        return true;
    }
    std::uint64_t signature = UISystem::ScreenSignature();
    if (g_signatureKnown && signature == g_lastSignature) return false;
    g_lastSignature = signature;
    g_signatureKnown = true;
    return true;
}

void LayoutTreeNow(Transform& t) {
    auto* rt = ComponentCast<RectTransform>(&t);
    if (rt) {
        for (auto* group : t.GetComponents<LayoutGroup>())
            if (group->isActiveAndEnabled()) group->Arrange(*rt);
    }
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* crt = ComponentCast<RectTransform>(child)) crt->RefreshFromParent();
        LayoutTreeNow(*child);
    }
}

// Whether a root canvas holds the rect (only canvases are laid out).
bool UnderRootCanvas(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->IsAlive()) return true;
    return false;
}

// One pass over a tree; the changes the pass makes itself mark nothing.
void LayoutTree(Transform& t) {
    RectTransform::SetLayoutPassRunning(true);
    try {
        LayoutTreeNow(t);
    } catch (...) {
        RectTransform::SetLayoutPassRunning(false);
        throw;
    }
    RectTransform::SetLayoutPassRunning(false);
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
    bool masking = mask && mask->isActiveAndEnabled() && ComponentCast<RectTransform>(&t);
    for (size_t i = 0; i < go.componentCount(); ++i) {
        auto* g = ComponentCast<Graphic>(go.GetComponentAt(i));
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
        if (!g_renderer) return;
        g_lastFrameDrew = FrameNeedsDrawing();
        if (!g_lastFrameDrew) return;
        RenderFrame(*g_renderer);
        ScreenDirty::Clear();  // what the layout moved while drawing is drawn too
    });
}

void UISystem::SetRenderer(Renderer* renderer) {
    g_renderer = renderer;
}
Renderer* UISystem::renderer() {
    return g_renderer;
}

void UISystem::SetDrawOnlyWhenChanged(bool on) {
    g_drawOnlyWhenChanged = on;
    g_signatureKnown = false;
}

bool UISystem::LastFrameDrew() {
    return g_lastFrameDrew;
}

std::uint64_t UISystem::ScreenSignature() {
    std::uint64_t key = Graphic::MixKey(0, static_cast<std::uint64_t>(Screen::width()) << 32 |
                                               static_cast<std::uint32_t>(Screen::height()));
    Color bg = Camera::main().backgroundColor;
    for (float f : {bg.r, bg.g, bg.b}) key = Graphic::MixKey(key, Graphic::FloatBits(f));
    for (Canvas* canvas : Canvas::DrawOrder()) {
        key = Graphic::MixKey(key, reinterpret_cast<std::uintptr_t>(canvas));
        Walk(
            canvas->transform(), InheritedState(*canvas), true,
            [&](Graphic& g, const WalkState& s, bool shown) {
                key = Graphic::MixKey(key, reinterpret_cast<std::uintptr_t>(&g) | (shown ? 1u : 0u));
                if (!shown) return;
                ScreenPlacement place = Graphic::Place(g.rectTransform());
                for (float f : {s.alpha, g.color.r, g.color.g, g.color.b, g.color.a, place.rect.x, place.rect.y,
                                place.rect.w, place.rect.h, place.rotation})
                    key = Graphic::MixKey(key, Graphic::FloatBits(f));
                if (auto* outline = g.GetComponent<Outline>(); outline && outline->isActiveAndEnabled())
                    for (float f : {outline->effectColor.r, outline->effectColor.g, outline->effectColor.b,
                                    outline->effectColor.a, outline->effectDistance.x, outline->effectDistance.y})
                        key = Graphic::MixKey(key, Graphic::FloatBits(f));
                key = Graphic::MixKey(key, g.ContentKey());
            },
            [&](RectTransform& rt) {
                ScreenPlacement clip = Graphic::Place(rt);
                for (float f : {clip.rect.x, clip.rect.y, clip.rect.w, clip.rect.h})
                    key = Graphic::MixKey(key, Graphic::FloatBits(f));
            },
            [&] { key = Graphic::MixKey(key, 0x5eed); });
    }
    return key;
}

SpriteAtlas& UISystem::Sprites() {
    static std::unique_ptr<SpriteAtlas> atlas;
    if (!atlas) atlas = std::make_unique<SpriteAtlas>(SpriteFactory::CreateAtlas());
    return *atlas;
}

void UISystem::UpdateLayout() {
    // Layout groups whose plain-field settings were changed since they last arranged.
    for (LayoutGroup* group : LayoutGroup::All()) {
        if (!group->IsAlive() || !group->isActiveAndEnabled() || !group->SettingsChangedSinceArranged())
            continue;
        if (auto* rt = ComponentCast<RectTransform>(&group->transform())) rt->MarkChildrenLayoutDirty();
    }
    for (Canvas* c : Canvas::All()) {
        if (!c->IsAlive() || !c->gameObject().activeInHierarchy() || !c->isRootCanvas()) continue;
        // A root canvas without a RectTransform is not marked by anything: it is laid out every time.
        if (!ComponentCast<RectTransform>(&c->transform())) {
            c->FitToScreen();
            LayoutTree(c->transform());
            continue;
        }
        c->FitToScreen();
    }
    // Which marked subtrees to lay out: those under an active root canvas, and not inside another
    // marked subtree (that one's pass covers them). The marks are read before they are cleared.
    std::vector<RectTransform*> marked;
    for (RectTransform* rt : RectTransform::LayoutDirty()) {
        if (!rt->IsAlive() || !rt->gameObject().activeInHierarchy()) continue;
        auto* parent = ComponentCast<RectTransform>(rt->parent());
        if (parent && parent->IsLayoutDirty()) continue;
        if (!UnderRootCanvas(*rt)) continue;
        marked.push_back(rt);
    }
    RectTransform::TakeLayoutDirty();
    for (RectTransform* rt : marked) {
        if (ComponentCast<RectTransform>(rt->parent())) rt->RefreshFromParent();
        LayoutTree(*rt);
        ++g_layoutPasses;
    }
}

long long UISystem::LayoutPassCount() {
    return g_layoutPasses;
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
    if (auto* rt = ComponentCast<RectTransform>(&root)) rt->RefreshFromParent();
    LayoutTree(root);
}

}  // namespace engine
