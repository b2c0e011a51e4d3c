/*
 * Connects the side panels' inputs and toggles to the one layout editor reached through toolGame.
 * A typed number passes through BindNumberInput into an editor setter, and the field then shows
 * whatever the panel's callback returns, so a limited value is corrected on screen. Start
 * subscribes the listeners, and Refresh, where a panel has one, redraws from the editor after it
 * changed elsewhere. The shape tool works differently: it walks the shape library itself and hands
 * the chosen piece to ToolGame.
 */
#include "game/tools/ToolPanels.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/tools/ToolGame.h"

namespace {

// A typed whole number; nullopt for an empty or unreadable text (the input is then ignored).
std::optional<int> Typed(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a" stops at the "a" and is refused, and so is a number
    // too large for an int. "-5" is accepted, so limits are left to the setters.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void BindNumberInput(engine::InputField& field, std::function<int(int)> apply) {
    const engine::Ref<engine::InputField> self(field);
    field.onEndEdit.Subscribe([self, apply = std::move(apply)](const std::string& text) {
        const std::optional<int> value = Typed(text);
        if (!value) return;
        // The field is rewritten with the answer of `apply`, not with the typed number.
        ShowNumber(self, apply(*value));
    });
}

void ShowNumber(const engine::Ref<engine::InputField>& field, int value) {
    if (!field) return;
    const std::string text = std::to_string(value);
    // Compared as text, so a typed "007" is still rewritten as "7", while an unchanged field is
    // left alone.
    if (field->text() != text) field->SetText(text);
}

// The listeners hold a plain `this` and use toolGame unchecked, so the panel must outlive its
// inputs' events and toolGame must be set before an edit ends.
void GemWinCondition::Start() {
    for (size_t k = 0; k < lstIpf.size(); ++k)
        if (lstIpf[k])
            BindNumberInput(*lstIpf[k], [this, k](int v) {
                return toolGame->Editor().SetGemGoal(static_cast<int>(k), v);
            });
    if (ipfScore)
        BindNumberInput(*ipfScore, [this](int v) {
            toolGame->Editor().SetScore(v);
            return v;
        });
    Refresh();
}

void GemWinCondition::Refresh() {
    if (!toolGame) return;
    const tools::LayoutEditor& e = toolGame->Editor();
    for (size_t k = 0; k < lstIpf.size(); ++k) {
        if (!lstIpf[k]) continue;
        // Input k belongs to colour k; an input with no matching goal shows 0.
        ShowNumber(lstIpf[k], k < e.GemGoals().size() ? e.GemGoals()[k].value : 0);
        lstIpf[k]->SetInteractable(e.GemGoalsEditable());
    }
    if (ipfScore) {
        ShowNumber(ipfScore, e.ScoreSetup());
        ipfScore->SetInteractable(e.isScore);
    }
}

void BaseRandomGroup::OnEnable() {
    // Shown again: the random fill starts over on a clear board.
    if (toggle) _useFeature = toggle->isOn();
    // The first showing only sets the flag, so a board that is already painted survives it.
    if (shownBefore_ && toolGame) toolGame->ClearAllBoard();
    shownBefore_ = true;
    // The editor has a single flag for the panels, so the one enabled last decides it. While it is
    // false, SetRandomCount refuses changes.
    if (toolGame) toolGame->Editor().randomInUse = _useFeature;
}

void BaseRandomGroup::OnDisable() {
    // Stores the opposite of the switch and does not tell the editor. With the switch on,
    // _useFeature becomes false, and a SetCompanion call made then turns companionToggle on.
    if (toggle) _useFeature = !toggle->isOn();
}

void BaseRandomGroup::SetCompanion() {
    if (companionToggle) companionToggle->SetIsOnWithoutNotify(!_useFeature);
}

void GemRandom::Start() {
    for (size_t i = 0; i < lstIpf.size(); ++i)
        if (lstIpf[i])
            BindNumberInput(*lstIpf[i], [this, i](int v) {
                // Changing one count also changes the shared remainder, so the whole panel is
                // redrawn before the kept value is returned.
                const int kept = toolGame->Editor().SetRandomCount(static_cast<int>(i) + 1, v);
                Refresh();
                return kept;
            });
    Refresh();
}

void GemRandom::ResetAllValue() {
    toolGame->Editor().ResetRandomCounts();
    Refresh();
}

void GemRandom::Refresh() {
    if (!toolGame) return;
    const tools::LayoutEditor& e = toolGame->Editor();
    for (size_t i = 0; i < lstIpf.size() && i < e.RandomCounts().size(); ++i)
        ShowNumber(lstIpf[i], e.RandomCounts()[i].value);
    if (txtRemain) txtRemain->SetText("Left: " + std::to_string(e.RemainBudget()));
}

void ToggleRandom::Start() {
    for (size_t i = 0; i < lstToggle.size(); ++i)
        if (lstToggle[i])
            lstToggle[i]->onValueChanged.Subscribe([this, i](bool on) {
                // The same flags choose the colours that SplitExtraGems shares its total among,
                // not just those of the random fill.
                auto& gems = toolGame->Editor().toggleGems;
                if (i < gems.size()) gems[i].IsUse = on;
            });
    if (ipfBlock) BindNumberInput(*ipfBlock, [this](int v) { return toolGame->Editor().SetToggleBlocks(v); });
    if (ipfNumGem) BindNumberInput(*ipfNumGem, [this](int v) { return toolGame->Editor().SetToggleGems(v); });
}

void MaxNumGemCondition::Start() {
    if (ipfNumOfGem)
        BindNumberInput(*ipfNumOfGem, [this](int v) {
            toolGame->Editor().SplitExtraGems(v);
            Refresh();
            return v;
        });
    Refresh();
}

void MaxNumGemCondition::Refresh() {
    if (!toolGame || !txtSplit) return;
    const auto& extra = toolGame->Editor().ExtraGems();
    std::string text = "Extra:";
    // Entry 0 stands for blocks and is not a gem colour, so the list starts at 1.
    for (size_t i = 1; i < extra.size(); ++i) text += " " + std::to_string(extra[i].value);
    txtSplit->SetText(text);
}

void ExceedGemChoose::Start() {
    for (size_t i = 0; i < lstToggle.size(); ++i)
        if (lstToggle[i])
            lstToggle[i]->onValueChanged.Subscribe([this, i](bool on) {
                // Only the flag is stored; the goals are not touched here.
                auto& gems = toolGame->Editor().exceedGems;
                if (i < gems.size()) gems[i].IsUse = on;
            });
}

void HardSpawnItem::Show(const HardSpawnShape& shape) {
    if (txtShapeType) txtShapeType->SetText("Type: " + std::to_string(shape.shapeType));
    if (txtShapeGroupId) txtShapeGroupId->SetText("Group Id: " + std::to_string(shape.shapeGroupId));
    if (txtShapeId) txtShapeId->SetText("Shape Id: " + std::to_string(shape.shapeId));
}

void ShapeSpawnTool::Start() {
    groups_.clear();
    // Groups without shapes are dropped, which lets ShowShape read shape 0 unchecked. groups_
    // holds plain pointers, so the library's shape data must outlive this panel.
    for (const ShapeProb& p : ShapeLibrary::Shipped().TrayProbability().lstShapeProb)
        if (p.shapeData && !p.shapeData->lstShapeData.empty()) groups_.push_back(p.shapeData);
    if (drdShapeType) {
        drdShapeType->options.clear();
        // Options follow the order of groups_, so the dropdown's value is directly an index into
        // it.
        for (const ScriptableShapeData* g : groups_) drdShapeType->options.push_back(g->name);
        drdShapeType->SetValueWithoutNotify(0);
        drdShapeType->RefreshShownValue();
        drdShapeType->onValueChanged.Subscribe([this](int g) { SelectGroup(g); });
    }
    // Needed because the dropdown was set to 0 without notifying, so no listener has shown the
    // first group.
    SelectGroup(0);
}

void ShapeSpawnTool::SelectGroup(int group) {
    if (groups_.empty()) {
        engine::Log::Warning("ShapeSpawnTool: no shape groups to pick from");
        return;
    }
    group_ = std::clamp(group, 0, static_cast<int>(groups_.size()) - 1);
    // The new group may hold fewer shapes than the old one, so the old shape index cannot be kept.
    shape_ = 0;
    ShowShape();
}

void ShapeSpawnTool::ShowNextIdOfShapeData() {
    if (groups_.empty()) return;
    const int count = static_cast<int>(groups_[static_cast<size_t>(group_)]->lstShapeData.size());
    // Wraps around: with 3 shapes the index runs 0, 1, 2, 0.
    shape_ = count > 0 ? (shape_ + 1) % count : 0;
    ShowShape();
}

void ShapeSpawnTool::AddToHardSpawnList() {
    if (toolGame && !groups_.empty()) toolGame->AddToHardSpawn(shown_);
}

// Callers must make sure that groups_ is not empty and that group_ and shape_ are in range.
void ShapeSpawnTool::ShowShape() {
    const ScriptableShapeData& g = *groups_[static_cast<size_t>(group_)];
    shown_ = {static_cast<int>(g.shapeType), g.shapeGroupId, shape_};
    if (txtShape) txtShape->SetText(g.name + "  #" + std::to_string(shape_));
    // shown_ is already set by now, so the piece can be added even without a view.
    if (!spawnShape) return;
    // The piece view: one small block per cell, centred in the view.
    for (engine::Transform* child : spawnShape->children()) engine::Destroy(child->gameObject());
    const ShapeData& d = g.lstShapeData[static_cast<size_t>(shape_)];
    constexpr float kBlock = 34.f;
    // A cell's x is its row and y its column.
    const float midRow = static_cast<float>(d.MaxX()) * 0.5f, midCol = static_cast<float>(d.MaxY()) * 0.5f;
    // With MaxX 1 and MaxY 2, the cell at x 0, y 0 lands at (-34, 17) and the one at x 1, y 2 at
    // (34, -17).
    for (const BlockCell& c : d.cells) {
        engine::GameObject& block = engine::CreateUIObject("Block", spawnShape.Get());
        engine::RectOf(block)->SetSizeDelta({kBlock - 2, kBlock - 2});
        // Cells count rows down the board; UI y points up.
        engine::RectOf(block)->SetAnchoredPosition(
            {(static_cast<float>(c.y) - midCol) * kBlock, (midRow - static_cast<float>(c.x)) * kBlock});
        block.AddComponent<engine::Image>().SetSprite("block_blue");
    }
}
