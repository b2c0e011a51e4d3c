/*
 * Asks the player to buy or cancel through a bottom sheet over a dimmed backdrop. Present builds
 * the sheet and stores the callback; both buttons lead to Answer, which tears the sheet down and
 * passes the choice on. root_ tells whether a question is open, so a callback gets at most one
 * answer, and false can also mean that a newer question took its place.
 */
#include "platform/EnginePurchaseSheet.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace platform {
namespace {

constexpr int kSheetSortingOrder = 32001;  // above the game, its notices and the ad panel

engine::Text& Label(engine::GameObject& parent, const char* name, const std::string& text, float size,
                    engine::Vector2 position, engine::Vector2 box, engine::Color color) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent.transform());
    engine::RectOf(go)->SetSizeDelta(box);
    engine::RectOf(go)->SetAnchoredPosition(position);
    auto& label = go.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// Buttons are 420 wide and centred at x; the sheet uses -240 and 240, which leaves a gap of 60
// between them.
engine::Button& SheetButton(engine::GameObject& parent, const char* name, const std::string& text, float x,
                            engine::Color face) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent.transform());
    auto* rect = engine::RectOf(go);
    rect->SetAnchoredPosition({x, -170.f});
    rect->SetSizeDelta({420.f, 150.f});
    auto& image = go.AddComponent<engine::Image>();
    auto& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    // The button tints its face white as it wakes; the face takes its colour after that and keeps it.
    button.transition = engine::Selectable::Transition::None;
    image.color = face;
    Label(go, "Label", text, 60.f, {0.f, 0.f}, {420.f, 150.f}, engine::Color::white());
    return button;
}

}  // namespace

void EnginePurchaseSheet::Present(const StoreProduct& product, std::function<void(bool buy)> answer) {
    // A question still open is answered with false before its callback is replaced, so the earlier
    // caller is not left waiting.
    if (root_) Answer(false);
    answer_ = std::move(answer);

    engine::GameObject& root = engine::CreateUIObject("[LocalStoreSheet]");
    root.AddComponent<engine::Canvas>().sortingOrder = kSheetSortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    engine::DontDestroyOnLoad(root);

    engine::GameObject& backdrop = engine::CreateUIObject("Backdrop", &root.transform());
    engine::RectOf(backdrop)->StretchToParent();
    backdrop.AddComponent<engine::Image>().color = engine::Color(0.f, 0.f, 0.f, 0.6f);

    engine::GameObject& sheet = engine::CreateUIObject("Sheet", &backdrop.transform());
    auto* rect = engine::RectOf(sheet);
    // Anchors and pivot lie on the bottom edge, so the sheet spans the full width and rises 700
    // units from there.
    rect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rect->SetPivot({0.5f, 0.f});
    rect->SetSizeDelta({0.f, 700.f});
    sheet.AddComponent<engine::Image>().color = engine::Color(0.97f, 0.97f, 0.98f, 1.f);
    const engine::Color ink(0.12f, 0.12f, 0.16f, 1.f);
    Label(sheet, "Store", "Local store", 44.f, {0.f, 270.f}, {1000.f, 80.f},
          engine::Color(0.4f, 0.4f, 0.45f, 1.f));
    Label(sheet, "Product", product.title, 72.f, {0.f, 160.f}, {1000.f, 120.f}, ink);
    Label(sheet, "Price", product.priceText, 64.f, {0.f, 40.f}, {1000.f, 110.f}, ink);
    auto& cancel =
        SheetButton(sheet, "CancelButton", "Cancel", -240.f, engine::Color(0.55f, 0.55f, 0.6f, 1.f));
    auto& buy = SheetButton(sheet, "BuyButton", "Buy", 240.f, engine::Color(0.1f, 0.5f, 0.95f, 1.f));
    cancel.onClick.Subscribe([this] { Answer(false); });
    buy.onClick.Subscribe([this] { Answer(true); });
    root_ = root;
}

void EnginePurchaseSheet::Answer(bool buy) {
    // A further call, such as from a second tap, finds no sheet and does nothing.
    if (!root_) return;
    engine::Destroy(*root_);
    root_.Reset();
    // The callback is moved out and answer_ cleared before it runs, so it may call Present again
    // and the new question stays in place.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(buy);
}

}  // namespace platform
