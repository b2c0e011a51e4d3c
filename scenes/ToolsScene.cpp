// The level layout editor: a 10 x 10 grid of cells painted with six brushes (empty, block, four
// gem colours), two layer toggles, the level number, and Clear, Save and Play. Hidden buttons
// along the title strip and a code field make the debug unlock.
#include "scenes/ToolsScene.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/model/GameConst.h"
#include "game/tools/DeveloperAccess.h"
#include "game/tools/ToolGame.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

constexpr float kCell = 88.f;
constexpr float kGridTop = 640.f;
const Color kInk = Color::FromHex(0xf2f4ff);

// The picture of brush b: a block, or a gem block of colour b - 2; the empty brush has none.
std::string BrushSprite(int brush) {
    if (brush == tools::kBrushBlock) return "block_blue";
    if (brush >= tools::kFirstGemBrush)
        return "gem_block_" + SpriteFactory::GemColors()[static_cast<size_t>(brush - tools::kFirstGemBrush)];
    return "slot";
}

Button& MakeButton(const std::string& name, Transform& parent, float x, float y, float w, float h,
                   const std::string& sprite, const std::string& label) {
    Image& img = MakeImage(name, parent, x, y, w, h, sprite);
    img.type = Image::Type::Sliced;
    Button& b = img.gameObject().AddComponent<Button>();
    b.targetGraphic = Ref<Graphic>(img);
    if (!label.empty())
        MakeText("Label", img.transform(), 0, 4, w - 20, h - 16, label, 44).fontStyle = FontFace::Bold;
    return b;
}

Toggle& MakeToggle(const std::string& name, Transform& parent, float x, float y, const std::string& label) {
    GameObject& row = MakeRect(name, parent, x, y, 320, 90);
    Image& box = MakeImage("Box", row.transform(), -120, 0, 70, 70, "rounded", Color::FromHex(0x3a4675));
    Image& check = MakeImage("Check", box.transform(), 0, 0, 44, 44, "rounded", Color::FromHex(0x4cc23a));
    Toggle& t = box.gameObject().AddComponent<Toggle>();
    t.targetGraphic = Ref<Graphic>(box);
    t.graphic = Ref<Graphic>(check);
    t.SetIsOnWithoutNotify(false);
    Text& text = MakeText("Label", row.transform(), 50, 0, 240, 80, label, 42, kInk);
    text.alignment = TextAnchor::MiddleLeft;
    return t;
}

InputField& MakeInput(const std::string& name, Transform& parent, float x, float y, float w,
                      const std::string& hint) {
    Image& bg = MakeImage(name, parent, x, y, w, 96, "panel_white");
    bg.type = Image::Type::Sliced;
    InputField& field = bg.gameObject().AddComponent<InputField>();
    field.targetGraphic = Ref<Graphic>(bg);
    Text& text = MakeText("Text", bg.transform(), 0, 0, w - 30, 80, "", 44, Color::FromHex(0x23284a));
    field.textComponent = Ref<Text>(text);
    Text& placeholder =
        MakeText("Hint", bg.transform(), 0, 0, w - 30, 80, hint, 36, Color::FromHex(0x8d93a8));
    (void)placeholder;
    field.onValueChanged.Subscribe([ph = Ref<Text>(placeholder)](const std::string& t) {
        if (ph) ph->gameObject().SetActive(t.empty());
    });
    return field;
}

}  // namespace

void BuildToolsScene(Scene&) {
    GameObject& canvas = MakeCanvas("ToolsCanvas");
    Transform& root = canvas.transform();
    Image& bg = MakeImage("Background", root, 0, 0, 0, 0, "");
    RectOf(bg)->StretchToParent();
    bg.color = Color::FromHex(0x1b2440);

    GameObject& editorObject = MakeRect("ToolGame", root, 0, 0, 1080, 1920);
    ToolGame& tool = editorObject.AddComponent<ToolGame>();
    const Ref<ToolGame> toolRef(tool);

    // Title strip; its nine hidden buttons are the unlock taps (ids 1 to 9, left to right).
    Text& title = MakeText("Title", root, 0, 860, 1000, 110, "Layout editor", 72, kInk);
    title.fontStyle = FontFace::Bold;
    // The unlock lives on a root of its own that survives scene changes; the buttons reach it
    // when tapped, so a reloaded editor talks to the one made first.
    GameObject& cheatObject = GameObject::Create("ReleaseCheatTool");
    auto& cheat = cheatObject.AddComponent<Kel::UnitTest::ReleaseCheatTool>();
    cheat.dontDestroyOnLoad = true;
    GameObject& hidden = MakeRect("HiddenButtons", root, 0, 860, 1080, 120);
    for (int id = 1; id <= 9; ++id) {
        Image& hit = MakeImage("Hidden " + std::to_string(id), hidden.transform(),
                               -480.f + 120.f * float(id - 1), 0, 120, 120, "white", Color(1, 1, 1, 0));
        hit.gameObject().AddComponent<Button>().onClick.Subscribe([id] {
            if (auto tool = Kel::UnitTest::ReleaseCheatTool::Instance()) tool->OnEnabledCheatClick(id);
        });
    }
    InputField& code = MakeInput("CodeField", root, 0, 760, 700, "Code");
    code.gameObject().SetActive(false);
    auto earlier = Kel::UnitTest::ReleaseCheatTool::Instance();
    (earlier ? *earlier : cheat).ipfCode = Ref<InputField>(code);
    if (earlier) code.gameObject().SetActive(earlier->Unlock().CodeFieldShown());
    code.onValueChanged.Subscribe([](const std::string& t) {
        if (auto tool = Kel::UnitTest::ReleaseCheatTool::Instance()) tool->OnInputCodeChangedValue(t);
    });

    // The grid, row by row from the top.
    Image& board =
        MakeImage("Board", root, 0, kGridTop - 4.5f * kCell, 10 * kCell + 30, 10 * kCell + 30, "board");
    board.type = Image::Type::Sliced;
    const int n = GameConst::boardSize;
    for (int i = 0; i < n * n; ++i) {
        const float x = (float(i % n) - 4.5f) * kCell;
        const float y = kGridTop - float(i / n) * kCell;
        Image& cellBg = MakeImage("Cell " + std::to_string(i), root, x, y, kCell - 6, kCell - 6, "slot");
        BlockOnBoard& cell = cellBg.gameObject().AddComponent<BlockOnBoard>();
        cell.index = i;
        cell.toolGame = toolRef;
        cell.imgBg = Ref<Image>(cellBg);
        cell.lstBlockFill.emplace_back();  // the empty brush shows the background only
        for (int b = 1; b < tools::kBrushCount; ++b) {
            Image& fill = MakeImage("Fill " + std::to_string(b), cellBg.transform(), 0, 0, kCell - 6,
                                    kCell - 6, BrushSprite(b));
            fill.raycastTarget = false;
            cell.lstBlockFill.emplace_back(fill);
        }
        Text& layers =
            MakeText("Layers", cellBg.transform(), 24, -24, 40, 40, "0", 30, Color::FromHex(0x23284a));
        layers.fontStyle = FontFace::Bold;
        layers.raycastTarget = false;
        cell.txtGemGuard = Ref<Text>(layers);
        const Ref<BlockOnBoard> cellRef(cell);
        cellBg.gameObject().AddComponent<Button>().onClick.Subscribe([cellRef] {
            if (cellRef) cellRef->OnBlockBoardClick();
        });
        tool.lstBlockOnBoard.emplace_back(cell);
    }

    // Brushes.
    GameObject& brushes = MakeRect("BlockFillTool", root, 0, -300, 1000, 200);
    BlockFillTool& fillTool = brushes.AddComponent<BlockFillTool>();
    fillTool.toolGame = toolRef;
    tool.blockFillTool = Ref<BlockFillTool>(fillTool);
    const Ref<BlockFillTool> fillRef(fillTool);
    for (int b = 0; b < tools::kBrushCount; ++b) {
        const float x = -400.f + 160.f * float(b);
        Image& hand =
            MakeImage("Hand", brushes.transform(), x, 0, 140, 140, "rounded", Color::FromHex(0xffc83d));
        Image& icon =
            MakeImage("Brush " + std::to_string(b), brushes.transform(), x, 0, 112, 112, BrushSprite(b));
        SelectBlockItem& item = icon.gameObject().AddComponent<SelectBlockItem>();
        item.id = b;
        item.hand = Ref<Image>(hand);
        icon.gameObject().AddComponent<Button>().onClick.Subscribe([fillRef, b] {
            if (fillRef) fillRef->OnSelectBrush(b);
        });
        fillTool.lstSelectItem.emplace_back(item);
    }
    fillTool.tog2Layer = Ref<Toggle>(MakeToggle("Toggle2Layer", root, -200, -440, "2 layers"));
    fillTool.tog3Layer = Ref<Toggle>(MakeToggle("Toggle3Layer", root, 200, -440, "3 layers"));

    // Level number and the commands.
    Text& levelLabel = MakeText("LevelLabel", root, -300, -570, 300, 90, "Level", 48, kInk);
    levelLabel.alignment = TextAnchor::MiddleRight;
    tool.ipfNumLevel = Ref<InputField>(MakeInput("LevelNumber", root, 60, -570, 360, "1"));
    MakeButton("Clear", root, -330, -720, 300, 130, "button_gray", "Clear").onClick.Subscribe([toolRef] {
        if (toolRef) toolRef->ClearAllBoard();
    });
    MakeButton("Save", root, 0, -720, 300, 130, "button_blue", "Save").onClick.Subscribe([toolRef] {
        if (toolRef) toolRef->SaveBoard();
    });
    MakeButton("Play", root, 330, -720, 300, 130, "button_green", "Play").onClick.Subscribe([toolRef] {
        if (toolRef) toolRef->PlayLevel();
    });
    Text& status = MakeText("Status", root, 0, -850, 1000, 80, "Paint the cells, then save", 40, kInk);
    tool.txtStatus = Ref<Text>(status);
}

}  // namespace scenes
