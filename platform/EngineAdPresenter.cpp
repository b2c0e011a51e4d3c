/*
 * Draws local ads on canvases that are built when shown and destroyed when closed or hidden.
 * PresentFullscreen builds the one full-screen panel and keeps its callback, kind and start time;
 * CloseFullscreen, reached from the close button or by a direct call, judges the watch time and
 * reports it. Banner and medium rectangle have a slot each, which SetAdViewVisible fills or
 * empties independently of the panel.
 */
#include "platform/EngineAdPresenter.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace platform {
namespace {

constexpr int kAdSortingOrder = 32000;  // above the game and its notices

// The canvas is kept across scene loads, so it has to be destroyed explicitly.
engine::GameObject& AdCanvas(const std::string& name) {
    engine::GameObject& root = engine::CreateUIObject(name);
    root.AddComponent<engine::Canvas>().sortingOrder = kAdSortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    engine::DontDestroyOnLoad(root);
    return root;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                    engine::Vector2 position, engine::Vector2 box) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent.transform());
    engine::RectOf(go)->SetSizeDelta(box);
    engine::RectOf(go)->SetAnchoredPosition(position);
    auto& label = go.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = engine::Color::white();
    // Text takes no pointer hits, so a tap on the X reaches the button behind it.
    label.raycastTarget = false;
    return label;
}

}  // namespace

void EngineAdPresenter::PresentFullscreen(AdKind kind, const std::string& placement, double showSeconds,
                                          std::function<void(bool watchedToEnd)> onClosed) {
    // An ad still up is closed first, so its callback runs before onClosed_, kind_ and the times
    // are overwritten.
    if (fullscreen_) CloseFullscreen();
    kind_ = kind;
    onClosed_ = std::move(onClosed);
    // Unscaled time keeps counting while the game's time scale is zero.
    shownAt_ = engine::Time::unscaledTimeAsDouble();
    showSeconds_ = showSeconds;

    engine::GameObject& root = AdCanvas("[LocalAd]");
    engine::GameObject& panel = engine::CreateUIObject("Panel", &root.transform());
    engine::RectOf(panel)->StretchToParent();
    panel.AddComponent<engine::Image>().color = engine::Color(0.08f, 0.12f, 0.22f, 1.f);
    Label(panel, "Title", "Advertisement", 96.f, {0.f, 200.f}, {1000.f, 160.f});
    std::string detail = std::string("A local ") + AdKindName(kind) + " ad";
    if (!placement.empty()) detail += " (" + placement + ")";
    Label(panel, "Detail", detail, 48.f, {0.f, 40.f}, {1000.f, 100.f});
    if (kind == AdKind::Rewarded) {
        Label(panel, "Hint",
              "Watch for " + std::to_string(static_cast<int>(showSeconds)) + " s to get the reward", 44.f,
              {0.f, -80.f}, {1000.f, 100.f});
    }

    engine::GameObject& close = engine::CreateUIObject("CloseButton", &panel.transform());
    auto* rect = engine::RectOf(close);
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({1.f, 1.f});
    // Anchor and pivot are both the top right corner, so this insets the button 40 units from the
    // right and 80 from the top.
    rect->SetAnchoredPosition({-40.f, -80.f});
    rect->SetSizeDelta({140.f, 140.f});
    auto& face = close.AddComponent<engine::Image>();
    face.color = engine::Color(0.9f, 0.9f, 0.9f, 1.f);
    auto& button = close.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    Label(close, "X", "X", 72.f, {0.f, 0.f}, {140.f, 140.f}).color = engine::Color(0.1f, 0.1f, 0.1f, 1.f);
    button.onClick.Subscribe([this] { CloseFullscreen(); });
    fullscreen_ = root;
}

void EngineAdPresenter::CloseFullscreen() {
    if (!fullscreen_) return;
    engine::Destroy(*fullscreen_);
    fullscreen_.Reset();
    // Only a rewarded ad needs its time: with 5 seconds to run and shown at 10, a close at 14
    // gives false and at 15 true. The small margin absorbs rounding.
    const bool watched =
        kind_ != AdKind::Rewarded || engine::Time::unscaledTimeAsDouble() - shownAt_ + 1e-6 >= showSeconds_;
    // The panel reference and callback are cleared before the call, so the callback may present
    // the next ad without disturbing it.
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (closed) closed(watched);
}

engine::GameObject* EngineAdPresenter::AdView(AdKind kind) const {
    if (kind == AdKind::Banner) return banner_.Get();
    if (kind == AdKind::MRec) return mrec_.Get();
    return nullptr;
}

void EngineAdPresenter::SetAdViewVisible(AdKind kind, bool visible, AdRect rect) {
    engine::Ref<engine::GameObject>& slot = kind == AdKind::MRec ? mrec_ : banner_;
    if (!visible) {
        if (slot) engine::Destroy(*slot);
        slot.Reset();
        return;
    }
    // A view already up keeps its size; hide it first to apply another rectangle.
    if (slot) return;
    engine::GameObject& root = AdCanvas(kind == AdKind::MRec ? "[LocalMrec]" : "[LocalBanner]");
    engine::GameObject& strip = engine::CreateUIObject("Ad", &root.transform());
    auto* r = engine::RectOf(strip);
    if (kind == AdKind::MRec) {
        // Each side falls back on its own: 320 by 0 gives 320 by 750.
        r->SetSizeDelta({rect.width > 0 ? rect.width : 900.f, rect.height > 0 ? rect.height : 750.f});
    } else {
        // The anchors span the parent's width, so a width delta of zero means full width.
        r->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        r->SetPivot({0.5f, 0.f});
        r->SetSizeDelta({0.f, rect.height > 0 ? rect.height : 150.f});
    }
    strip.AddComponent<engine::Image>().color = engine::Color(0.95f, 0.95f, 0.85f, 1.f);
    Label(strip, "Text", kind == AdKind::MRec ? "Local ad" : "Local banner ad", 44.f, {0.f, 0.f},
          {900.f, 120.f})
        .color = engine::Color(0.2f, 0.2f, 0.2f, 1.f);
    slot = root;
}

}  // namespace platform
