// A board of real components without a scene: a headless engine, a 10 x 10 grid of slots made
// by the slot factory, the clear effects, and one tray piece view, all wired by injection.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/core/Injection.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Physics2D.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/ClearBlockEffect.h"
#include "game/board/DraggableComponent.h"
#include "game/board/EffectController.h"
#include "game/board/FakeObjectFly.h"
#include "game/board/IDataCondition.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

namespace boardtest {

// Builds a small board out of code instead of a scene, so tests can drive real components. The
// template functions return objects whose child images and component pointers are already linked.
// BoardRig binds the slot and effect templates to factories, injects the two controllers, has them
// fill their grids, and then instantiates the piece. GameConst, GameState and EventHub are shared
// beyond one rig, so the constructor clears them before any component exists. Tests then reach
// cells by row and column, and load shapes into the piece view.
inline engine::Image& AddImage(const std::string& name, engine::Transform& parent, const std::string& sprite,
                               bool enabled = true) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    engine::RectOf(go)->SetSizeDelta({96.f, 96.f});
    engine::Image& image = go.AddComponent<engine::Image>();
    image.raycastTarget = false;
    image.SetSprite(sprite);
    image.SetEnabled(enabled);
    return image;
}

// Slot and SlotUI point at each other, so both must sit on the same root for a copy to stay one
// unit. The pictures start hidden in three ways: a disabled Image, a zero alpha, or an inactive
// object.
inline engine::GameObject& SlotTemplate(engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject("Slot", parent);
    engine::RectOf(root)->SetSizeDelta({96.f, 96.f});
    Slot& slot = root.AddComponent<Slot>();
    SlotUI& ui = root.AddComponent<SlotUI>();
    root.AddComponent<engine::BoxCollider2D>();
    engine::Transform& t = root.transform();
    ui.ImgFill = &AddImage("Fill", t, "block_0", false);
    ui.imgFakeGem = &AddImage("FakeGem", t, "gem_0", false);
    ui.ImgGuardGem = &AddImage("Guard", t, "guard_2", false);
    engine::Image& tint = AddImage("Tint", t, "rounded");
    // The tint Image stays enabled and is hidden by its alpha alone, unlike the pictures around
    // it.
    tint.SetAlpha(0.f);
    ui.ImgHightlight = &tint;
    ui.ImgHightlightClear = &AddImage("Clear", t, "glow", false);
    ui.uiOutline = &AddImage("Outline", t, "glow", false);
    engine::Image& burst = AddImage("Burst", t, "glow");
    // The slot holds this burst as a GameObject, not as an Image, so it is the object that starts
    // inactive.
    burst.gameObject().SetActive(false);
    engine::GameObject& flyRoot = engine::CreateUIObject("Fly", &t);
    FakeObjectFly& fly = flyRoot.AddComponent<FakeObjectFly>();
    engine::Image& flying = AddImage("Flying", flyRoot.transform(), "gem_0");
    flying.gameObject().SetActive(false);
    fly.lstObject = {&flying};
    ui.slot = &slot;
    slot.slotUI = &ui;
    slot.fakeObj = &fly;
    slot.gobjEffectClearLayerGem = &burst.gameObject();
    return root;
}

// The gem picture hangs under its own Gem object and the flash is its sibling, so either half can
// be switched without touching the other.
inline engine::GameObject& ClearEffectTemplate(engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject("ClearEffect", parent);
    ClearBlockEffect& effect = root.AddComponent<ClearBlockEffect>();
    engine::Image& flash = AddImage("Flash", root.transform(), "glow");
    engine::GameObject& gem = engine::CreateUIObject("Gem", &root.transform());
    effect.gemImage = &AddImage("GemImage", gem.transform(), "gem_0");
    effect.blockEffect = &flash.gameObject();
    effect.gemEffect = &gem;
    return root;
}

inline engine::GameObject& PieceTemplate(engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject("Piece", parent);
    engine::RectOf(root)->SetSizeDelta({500.f, 500.f});
    // An alpha of zero keeps this Image unseen. It does not go through AddImage, so its
    // raycastTarget is not switched off the way it is for the block pictures.
    root.AddComponent<engine::Image>().color = engine::Color(0.f, 0.f, 0.f, 0.f);
    ShapeSpawnByData& view = root.AddComponent<ShapeSpawnByData>();
    ShapeUI& ui = root.AddComponent<ShapeUI>();
    DraggableComponent& drag = root.AddComponent<DraggableComponent>();
    ui.lstSprShape = {"block_4"};
    ui.lstSprDiamond = {"gem_0", "gem_1", "gem_2", "gem_3"};
    ui.lstSpr2Layer = {"guard_2"};
    ui.lstSpr3Layer = {"guard_3"};
    // Each pass adds one entry to each per-block list, so index i means the same block in all of
    // them. Adding to one list without the others would shift that match.
    for (int i = 0; i < 9; ++i) {
        engine::GameObject& b = engine::CreateUIObject("Block " + std::to_string(i), &root.transform());
        engine::RectOf(b)->SetSizeDelta({100.f, 100.f});
        ui.lstImgShadow.push_back(&AddImage("Shadow", b.transform(), "rounded"));
        ui.lstImgShape.push_back(&AddImage("Img", b.transform(), "block_4"));
        ui.lstImgHighlight.push_back(&AddImage("Highlight", b.transform(), "glow", false));
        ui.lstGemLayer.push_back(&AddImage("Layer", b.transform(), "guard_2", false));
        ui.lstSprHasShadow.push_back("block_4");
        ui.lstLayer.push_back(0);
        view.lstBabyShape.push_back(engine::RectOf(b));
        // Blocks start inactive, so a piece shows nothing until a shape is set.
        b.SetActive(false);
    }
    view.currentShape = engine::RectOf(root);
    view.shapeUI = &ui;
    view.draggableComponent = &drag;
    drag.shapeSpawnByData = &view;
    drag.rectTransform = engine::RectOf(root);
    return root;
}

// Level conditions a test scripts: how many gems a piece gets, their colour and layer switches.
class FakeConditions : public IDataCondition {
public:
    // Constructing the fake makes it the current condition source, so a test must create it before
    // the code that reads conditions runs, and keep it alive meanwhile.
    FakeConditions() { IDataCondition::SetCurrent(this); }
    ~FakeConditions() override { IDataCondition::ClearCurrent(this); }

    int gemsPerPiece = 0;
    GemCondition goal{1, 10, false};
    bool is2Layer = false;
    bool is3Layer = false;
    int blackShapeChecks = 0;
    // One (count, gemType) pair per UseGem call, in call order.
    std::vector<std::pair<int, int>> usedGems;

    bool Is2Layer() const override { return is2Layer; }
    bool Is3Layer() const override { return is3Layer; }
    // Gives the same number on each call; nothing here counts it down, so a test changes
    // gemsPerPiece itself.
    int GemOnFieldSpawn() override { return gemsPerPiece; }
    // Always holds a value, and UseGem leaves it as it is, so a test sees the same goal however
    // many gems were used.
    std::optional<GemCondition> CurrentUseGem() const override { return goal; }
    void UseGem(int count, int gemType) override { usedGems.emplace_back(count, gemType); }
    void CheckBlackShape() override { ++blackShapeChecks; }
    void ResetBlackShapeCount() override {}
    bool OutOfGem() const override { return false; }
    bool IsAutoSpawnField() const override { return false; }
    int WillSpawnGem() const override { return 0; }
    void SetWillSpawnGem(int) override {}
    // Writes the same two flags a test sets directly, so whichever comes last wins.
    void SetLayerSwitches(bool a, bool b) override {
        is2Layer = a;
        is3Layer = b;
    }
    bool IsLoadFromClient() const override { return false; }
    void ResetNoLoadFromClient() override {}
    void ResetWillSpawn() override {}
    void RandomMaxGemWillSpawn() override {}
    void GetGemTypeSpawn() override {}
    void SaveDataToPref() override {}
    void ResetSaveBoard() override {}
};

struct BoardRig {
    // Declared first, so it is destroyed last: the container goes while the engine is still alive.
    // The raw pointers below refer to objects created within this engine and are not deleted by
    // the rig.
    engine::Harness h{1080, 1920};
    std::unique_ptr<engine::DiContainer> container;
    BoardController* board = nullptr;
    EffectController* effects = nullptr;
    ShapeSpawnByData* piece = nullptr;
    engine::GameObject* gemTarget = nullptr;
    engine::GameObject* coinTarget = nullptr;

    // size: the board's edge (GameConst::boardSize) for this rig.
    explicit BoardRig(int size = 10) {
        GameConst::Reset();
        GameState::Reset();
        // Set after the reset, so the reset cannot overwrite the requested size.
        GameConst::boardSize = size;
        // Must come before any component is created. Clearing later would also drop listeners that
        // this rig's own components had added.
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        container = std::make_unique<engine::DiContainer>(&h.engine().projectContext(), "board rig");

        engine::GameObject& canvas = engine::CreateUIObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& grid = GridRect("Grid", canvas.transform(), size);
        // Same rectangle and cell layout as the slot grid, so the effect at a given index lies
        // over the slot with that index.
        engine::GameObject& fx = GridRect("Effects", canvas.transform(), size);
        gemTarget = &engine::CreateUIObject("GemTarget", &canvas.transform());
        engine::RectOf(*gemTarget)->SetAnchoredPosition({-300.f, 800.f});
        coinTarget = &engine::CreateUIObject("CoinTarget", &canvas.transform());
        engine::RectOf(*coinTarget)->SetAnchoredPosition({300.f, 800.f});

        board = &engine::GameObject::Create("Board").AddComponent<BoardController>();
        effects = &engine::GameObject::Create("EffectController").AddComponent<EffectController>();
        // Both controllers and both factories are bound before the first injection, so whatever
        // one controller asks for among them can be resolved.
        container->BindInstance(board);
        container->BindInstance(effects);
        container->BindFactory<Slot>(SlotTemplate);
        container->BindFactory<ClearBlockEffect>(ClearEffectTemplate);
        container->InjectGameObject(board->gameObject());
        container->InjectGameObject(effects->gameObject());

        // The parents and sprite lists are filled in before CreateGrid and CreateEffects, which
        // build under them.
        board->gridParent = &grid.transform();
        board->lstSprtDiamond = {"gem_0", "gem_1", "gem_2", "gem_3"};
        board->lstSprHasShadow = {"block_0", "block_1"};
        // Four entries to match the four diamond sprites, all aimed at one target, so the gem type
        // does not change the destination.
        board->lstTfmBoardMs = {&gemTarget->transform(), &gemTarget->transform(), &gemTarget->transform(),
                                &gemTarget->transform()};
        board->tfmBoardCoin = &coinTarget->transform();
        effects->effectParent = &fx.transform();
        board->CreateGrid(size, size);
        effects->CreateEffects();

        engine::GameObject& pieceGo = container->Instantiate(PieceTemplate, &canvas.transform());
        engine::RectOf(pieceGo)->SetAnchoredPosition({0.f, -700.f});
        piece = pieceGo.GetComponent<ShapeSpawnByData>();
        // Runs the layout at once, so positions can be read without stepping the engine first.
        engine::UISystem::UpdateLayout();
    }
    // Restores the shared board size and play state, so a rig of another size leaves nothing
    // behind for the next test.
    ~BoardRig() {
        // The listeners go with the slots when the engine shuts down, after this body.
        GameConst::Reset();
        GameState::Reset();
    }

    // The edge fits ten cells exactly: 10 x 96 + 9 x 4 = 996. A smaller board keeps this rectangle
    // and fills less of it, for example 8 x 96 + 7 x 4 = 796 for size 8.
    static engine::GameObject& GridRect(const std::string& name, engine::Transform& parent, int size) {
        engine::GameObject& g = engine::CreateUIObject(name, &parent);
        engine::RectOf(g)->SetSizeDelta({996.f, 996.f});
        engine::RectOf(g)->SetAnchoredPosition({0.f, 140.f});
        auto& layout = g.AddComponent<engine::GridLayoutGroup>();
        layout.cellSize = {96.f, 96.f};
        layout.spacing = {4.f, 4.f};
        layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout.constraintCount = size;
        return g;
    }

    // The result of SlotAt is dereferenced unchecked, so row and col must name a slot of this
    // rig's board.
    Slot& At(int row, int col) const { return *board->SlotAt(row, col); }
    SlotUI& UI(int row, int col) const { return *At(row, col).GetSlotUI(); }
    void Fill(int row, int col) const { At(row, col).SetIsFill(true); }
    // Sets the gem's type and layer before marking the cell filled, so the cell is never filled
    // with half its gem data. The guard picture is set by a separate call on the view.
    void FillGem(int row, int col, GemType type, int layer) const {
        Slot& s = At(row, col);
        s.SetIsGem(true);
        s.SetGemType(type);
        s.SetGemLayer(layer);
        s.SetIsFill(true);
        UI(row, col).SetGuardGemImage(layer);
    }
    // The name must be one the shipped library holds, as the lookup result is dereferenced
    // directly.
    static const ScriptableShapeData& Shape(const std::string& name) {
        return *ShapeLibrary::Shipped().FindByName(name);
    }
    // Shows rotation `rotation` of a shipped shape in the rig's piece view.
    void ShowPiece(const std::string& name, int rotation = 0) const {
        // Taken by reference because the view receives addresses inside the asset; a local copy
        // would be gone when this call returns. The rotation is not range-checked, so it must be a
        // valid index into lstShapeData.
        const ScriptableShapeData& asset = Shape(name);
        piece->SetDataShape(&asset.lstShapeData[static_cast<size_t>(rotation)], &asset);
    }
};

}  // namespace boardtest
