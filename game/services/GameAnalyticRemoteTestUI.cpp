/*
 * Builds the remote values view entirely in code and fills it with rows. GARemoteUnitTest creates
 * the canvas, dark panel, content column and close button, then wires them to a
 * GameAnalyticRemoteTestUI on the root. Spawn then makes one row per entry from the item template,
 * and the content's layout group stacks them. Exit destroys the root, which takes the whole view
 * with it.
 */
#include "game/services/GameAnalyticRemoteTestUI.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace Kel::Analytic {
namespace {

constexpr float kRowHeight = 26.f;  // 68 rows fit a 1920-unit-high screen

engine::Text& AddText(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax, engine::TextAnchor alignment) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent.transform());
    // With a zero size delta the text fills exactly the span between its anchors, so it follows
    // the row's width.
    engine::RectOf(go)->SetAnchors(anchorMin, anchorMax);
    engine::RectOf(go)->SetSizeDelta({0.f, 0.f});
    auto& text = go.AddComponent<engine::Text>();
    text.fontSize = 22.f;
    text.alignment = alignment;
    text.color = engine::Color::white();
    // The text is for display only and must not take touches.
    text.raycastTarget = false;
    return text;
}

}  // namespace

void GameAnalyticRemoteTestItem::Init(const std::string& name, const std::string& value) {
    if (nameTxt) nameTxt->SetText(name);
    if (valueTxt) valueTxt->SetText(value);
}

// Rows are added to those already there, so a second call lists its entries below the first.
// Without a template or a content transform nothing is created.
void GameAnalyticRemoteTestUI::Spawn(const std::vector<RemoteConfig::PropertyEntry>& entries) {
    if (!itemPrefab || !content) return;
    for (const auto& entry : entries) {
        engine::GameObject& row = engine::Instantiate(itemPrefab, content.Get());
        if (auto* item = row.GetComponent<GameAnalyticRemoteTestItem>()) item->Init(entry.name, entry.value);
    }
}

void GameAnalyticRemoteTestUI::Exit() {
    engine::Destroy(gameObject());
}

engine::GameObject& GARemoteUnitTestItem(engine::Transform* parent) {
    engine::GameObject& row = engine::CreateUIObject("Item", parent);
    engine::RectOf(row)->SetSizeDelta({1000.f, kRowHeight});
    auto& item = row.AddComponent<GameAnalyticRemoteTestItem>();
    // Name and value share the row at 0.6 of its width: in a row 1000 units wide, 600 go to the
    // name and 400 to the value.
    item.nameTxt = AddText(row, "Name", {0.f, 0.f}, {0.6f, 1.f}, engine::TextAnchor::MiddleLeft);
    item.valueTxt = AddText(row, "Value", {0.6f, 0.f}, {1.f, 1.f}, engine::TextAnchor::MiddleRight);
    return row;
}

engine::GameObject& GARemoteUnitTest(engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject("GARemoteUnitTest", parent);
    // The high sorting order draws the view over canvases with a lower one.
    root.AddComponent<engine::Canvas>().sortingOrder = 31000;
    root.AddComponent<engine::CanvasScaler>();
    engine::GameObject& panel = engine::CreateUIObject("Panel", &root.transform());
    engine::RectOf(panel)->StretchToParent();
    panel.AddComponent<engine::Image>().color = engine::Color(0.f, 0.f, 0.f, 0.9f);

    engine::GameObject& content = engine::CreateUIObject("Content", &panel.transform());
    engine::RectOf(content)->StretchToParent(40.f, 40.f, 40.f, 140.f);
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.childControlWidth = true;
    // Height is left to the rows, which keep the kRowHeight set in GARemoteUnitTestItem; only
    // their width follows the column.
    layout.childControlHeight = false;
    layout.childForceExpandWidth = true;

    engine::GameObject& close = engine::CreateUIObject("Close", &panel.transform());
    auto* rect = engine::RectOf(close);
    // Anchors and pivot all sit in the top right corner, so the position is an inset from it: the
    // 100-unit button covers the span from 30 to 130 units from the right and top edges.
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({1.f, 1.f});
    rect->SetAnchoredPosition({-30.f, -30.f});
    rect->SetSizeDelta({100.f, 100.f});
    auto& face = close.AddComponent<engine::Image>();
    face.color = engine::Color(0.8f, 0.2f, 0.2f, 1.f);
    auto& button = close.AddComponent<engine::Button>();
    button.targetGraphic = &face;

    auto& ui = root.AddComponent<GameAnalyticRemoteTestUI>();
    ui.itemPrefab = GARemoteUnitTestItem;
    ui.content = content.transform();
    // The handler holds a checked reference, so a click that arrives after the view is destroyed
    // does nothing.
    engine::Ref<GameAnalyticRemoteTestUI> view(ui);
    button.onClick.Subscribe([view] {
        if (view) view->Exit();
    });
    return root;
}

}  // namespace Kel::Analytic
