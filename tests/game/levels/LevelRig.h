// A board of real components for the level set-up: a headless engine, the data store, the level
// conditions and a 10 x 10 grid of slots made by the slot factory, wired by injection. No tray.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/core/Injection.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/LevelGoals.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/BoardLevelLoader.h"
#include "game/levels/DailyLevelState.h"
#include "game/levels/DataCondition.h"

namespace leveltest {

// Makes a child object with one image. `enabled` is the image's starting state; a slot's fill, for
// example, starts hidden because the slot is empty.
inline engine::Image& AddImage(const std::string& name, engine::Transform& parent, const std::string& sprite,
                               bool enabled) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    engine::Image& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetEnabled(enabled);
    return image;
}

// Builds a fresh slot at each call; the container uses it as the factory for Slot. Slot and SlotUI
// point at each other, so both links have to be set before the slot is used.
inline engine::GameObject& SlotTemplate(engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject("Slot", parent);
    Slot& slot = root.AddComponent<Slot>();
    SlotUI& ui = root.AddComponent<SlotUI>();
    engine::Transform& t = root.transform();
    ui.ImgFill = &AddImage("Fill", t, "block_0", false);
    ui.ImgGuardGem = &AddImage("Guard", t, "guard_2", false);
    ui.ImgHightlight = &AddImage("Tint", t, "rounded", true);
    ui.ImgHightlightClear = &AddImage("Clear", t, "glow", false);
    ui.slot = &slot;
    slot.slotUI = &ui;
    return root;
}

// What a test reads back from a slot, in the layout's own terms.
inline DataOnBoard CellOf(const Slot& s) {
    DataOnBoard c;
    c.isFill = s.IsFill();
    // Colour and layers are read only from a filled gem, so values left over in an empty slot or a
    // plain block cannot upset a comparison.
    c.gemType = s.IsFill() && s.IsGem() ? ToInt(s.GetGemType()) : kLayoutNoGem;
    c.gemGuard = s.IsFill() && s.IsGem() ? s.GemLayer() : 0;
    return c;
}

// A layout's cells as the board shows them: plain blocks lose any colour value, bare gems read 0.
inline std::vector<DataOnBoard> AsShown(std::vector<DataOnBoard> cells) {
    for (DataOnBoard& c : cells) {
        // Order matters little here but the result does: an empty cell with a stray colour, such
        // as {false, 2, 0}, becomes the default cell, which the next line then skips because it is
        // not filled.
        if (!c.isFill) c = DataOnBoard{};
        if (c.isFill && !IsLayoutGemColour(c.gemType)) c = DataOnBoard{true, kLayoutNoGem, 0};
    }
    return cells;
}

// Owns the engine and the container. The raw pointers refer to components living in that engine
// and end with it. Much of the game state is static, so building a second rig wipes what the first
// one set; use one at a time.
struct LevelRig {
    std::unique_ptr<engine::Harness> h;
    std::unique_ptr<engine::DiContainer> container;
    DBController* db = nullptr;
    BoardController* board = nullptr;
    DataCondition* conditions = nullptr;

    // `store`, when given, replaces the harness's own store (a game resumed over the same save);
    // `makeBoard` makes the board component (a test's subclass) in place of a plain one.
    explicit LevelRig(engine::KeyValueStore* store = nullptr,
                      std::function<BoardController*()> makeBoard = {}) {
        // Clears the static state before any component exists. Tests must therefore set modes,
        // levels and flags after the rig is built.
        GameConst::Reset();
        GameState::Reset();
        LevelGoals::Reset();
        EventHub::Clear();
        DailyLevelState::levelId = -1;
        h = std::make_unique<engine::Harness>(1080, 1920);
        // Must follow the harness, which brings its own store, and precede the DBController and
        // the other components, so that they start on the given one. The caller keeps ownership.
        if (store) engine::PlayerPrefs::SetStore(store);
        engine::UISystem::Install(h->engine());
        engine::TweenManager::Instance().AttachToEngine();
        container = std::make_unique<engine::DiContainer>(&h->engine().projectContext(), "level rig");

        db = &engine::GameObject::Create("DBController").AddComponent<DBController>();
        engine::GameObject& canvas = engine::CreateUIObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& grid = engine::CreateUIObject("Grid", &canvas.transform());

        // An empty function tests false, which selects the plain board.
        board =
            makeBoard ? makeBoard() : &engine::GameObject::Create("Board").AddComponent<BoardController>();
        // The board and the slot factory are bound before anything is injected, because the board
        // needs the factory for its grid.
        container->BindInstance(board);
        container->BindFactory<Slot>(SlotTemplate);
        container->InjectGameObject(board->gameObject());
        board->gridParent = &grid.transform();
        board->lstSprtDiamond = {"gem_0", "gem_1", "gem_2", "gem_3"};
        board->lstSprHasShadow = {"block_0", "block_1", "block_2", "block_3", "block_4",
                                  "block_5", "block_6", "block_7", "block_8", "wood"};
        // Comes after the parent, the sprites and the injection, since creating the slots draws on
        // them. The size gives the 100 cells that a layout describes.
        board->CreateGrid(10, 10);

        engine::GameObject& dcGo = engine::GameObject::Create("DataCondition");
        conditions = &dcGo.AddComponent<DataCondition>();
        container->InjectGameObject(dcGo);
    }
    // The engine goes first, so that anything its components still write to static state while
    // being destroyed is cleared afterwards.
    ~LevelRig() {
        h.reset();
        EventHub::Clear();
        LevelGoals::Reset();
        GameConst::Reset();
        GameState::Reset();
        DailyLevelState::levelId = -1;
    }

    // The level steps of a game's start: path, layout, conditions, board; true once all ran.
    bool StartGame() {
        // Shared rather than a plain local: if the wait below times out, the routine may still
        // hold the flag after this method has returned.
        auto done = std::make_shared<bool>(false);
        engine::Ref<DataCondition> dc(conditions);
        engine::Ref<BoardController> b(board);
        // The lambda is passed uncalled. A coroutine lambda keeps its captures in the closure, not
        // in the coroutine, so the closure has to live as long as the routine does.
        conditions->StartRoutine(
            [dc, b, done]() -> engine::Routine {
                // The order is fixed: the path decides which file is loaded, the final conditions
                // are worked out from that layout, and the board is filled last.
                dc->CheckBoardDataJson();
                co_await dc->LoadAssetData();
                co_await dc->SetFinalCondition();
                co_await BoardLevelLoader::LoadBoardData(b);
                *done = true;
            },
            "test start");
        // Gives up after 2 seconds and returns false, so callers assert on the result.
        return h->RunUntil([done] { return *done; }, 2.f);
    }

    // The same steps with `layout` in place of a file.
    bool StartGameWith(const BoardDataModel& layout) {
        auto done = std::make_shared<bool>(false);
        engine::Ref<DataCondition> dc(conditions);
        engine::Ref<BoardController> b(board);
        // The layout is captured by copy, since the caller's may be a temporary.
        conditions->StartRoutine(
            [dc, b, done, layout]() -> engine::Routine {
                dc->CheckBoardDataJson();
                // Takes the place of the file load, so LoadStatus says nothing about this layout.
                dc->Model().SetBoardData(layout);
                co_await dc->SetFinalCondition();
                co_await BoardLevelLoader::LoadBoardData(b);
                *done = true;
            },
            "test start with layout");
        return h->RunUntil([done] { return *done; }, 2.f);
    }

    // Goes row by row, so the index is row * 10 + col, the order of boardData: row 0, column 5 is
    // cell 5.
    std::vector<DataOnBoard> Cells() const {
        std::vector<DataOnBoard> out;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) out.push_back(CellOf(*board->SlotAt(row, col)));
        return out;
    }
    // Row and column must lie in 0..9, as the slot is dereferenced unchecked.
    Slot& At(int row, int col) const { return *board->SlotAt(row, col); }
    // The gem data goes in before the fill, so the slot is already a complete gem when it becomes
    // filled. A layer of 0 is a bare gem.
    void FillGem(int row, int col, GemType type, int layer) const {
        Slot& s = At(row, col);
        s.SetIsGem(true);
        s.SetGemType(type);
        s.SetGemLayer(layer);
        s.SetIsFill(true);
    }
};

}  // namespace leveltest
