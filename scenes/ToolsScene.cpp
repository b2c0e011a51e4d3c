// The level layout editor: a 10 x 10 grid of cells painted with six brushes (empty, block, four
// gem colours), two layer toggles, the level number, and Clear, Save and Play. Hidden buttons
// along the title strip and a code field make the debug unlock.
#include "scenes/ToolsScene.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/InputWidgets.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/model/GameConst.h"
#include "game/tools/DeveloperAccess.h"
#include "game/tools/ToolGame.h"
#include "game/tools/ToolPanels.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

// Distance between cell centres. The cell pictures are 6 units smaller, so 82 wide with a 6 unit
// gap, and ten cells span 880 on a board picture of 910, which leaves 15 at each edge.
constexpr float kCell = 88.f;
// Centre of the top row, not its upper edge. The last row lies nine cells lower, at 640 - 792 =
// -152, and the board picture is centred midway between the two, at 244.
constexpr float kGridTop = 640.f;
const Color kInk = Color::FromHex(0xf2f4ff);

// The picture of brush b: a block, or a gem block of colour b - 2; the empty brush has none.
std::string BrushSprite(int brush) {
    // The block is tested first, then everything from the first gem brush up. The gem index is not
    // range checked, so a brush must stay below kFirstGemBrush plus the number of gem colours.
    if (brush == tools::kBrushBlock) return "block_blue";
    if (brush >= tools::kFirstGemBrush)
        return "gem_block_" + SpriteFactory::GemColors()[static_cast<size_t>(brush - tools::kFirstGemBrush)];
    return "slot";
}

// The image is both the button's face and its tap area. An empty label makes no text at all, which
// lets the tabs and the developer buttons add their own in a smaller size.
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

// x and y are the centre of the whole row, but the Toggle sits on the small box, so that is the
// object the returned reference belongs to. In the row the box covers -145 to -85 and the label
// starts at -75, 10 units after it.
Toggle& MakeToggle(const std::string& name, Transform& parent, float x, float y, const std::string& label) {
    GameObject& row = MakeRect(name, parent, x, y, 300, 76);
    Image& box = MakeImage("Box", row.transform(), -115, 0, 60, 60, "rounded", Color::FromHex(0x3a4675));
    Image& check = MakeImage("Check", box.transform(), 0, 0, 38, 38, "rounded", Color::FromHex(0x4cc23a));
    Toggle& t = box.gameObject().AddComponent<Toggle>();
    // The check mark alone shows the state, so the box gets no press or hover effect.
    t.transition = Selectable::Transition::None;
    t.graphic = Ref<Graphic>(check);
    t.SetIsOnWithoutNotify(false);
    Text& text = MakeText("Label", row.transform(), 45, 0, 240, 70, label, 36, kInk);
    text.alignment = TextAnchor::MiddleLeft;
    return t;
}

// A toggle shown as a picture inside a box that lights up while on.
Toggle& MakeIconToggle(const std::string& name, Transform& parent, float x, float y,
                       const std::string& sprite) {
    Image& box = MakeImage(name, parent, x, y, 96, 80, "rounded", Color::FromHex(0x3a4675));
    // Same size as the box, so while on it covers the box completely. The icon is made after it,
    // to be drawn over the green and not under it.
    Image& on = MakeImage("On", box.transform(), 0, 0, 96, 80, "rounded", Color::FromHex(0x4cc23a));
    MakeImage("Icon", box.transform(), 0, 0, 60, 60, sprite).raycastTarget = false;
    Toggle& t = box.gameObject().AddComponent<Toggle>();
    t.transition = Selectable::Transition::None;
    t.graphic = Ref<Graphic>(on);
    t.SetIsOnWithoutNotify(false);
    return t;
}

// Builds the background, the typed text and a grey hint in the same place. The hint is not handed
// to the field as a part of it; the subscription below is what hides it.
InputField& MakeInput(const std::string& name, Transform& parent, float x, float y, float w,
                      const std::string& hint) {
    Image& bg = MakeImage(name, parent, x, y, w, 96, "panel_white");
    bg.type = Image::Type::Sliced;
    InputField& field = bg.gameObject().AddComponent<InputField>();
    field.targetGraphic = Ref<Graphic>(bg);
    Text& text = MakeText("Text", bg.transform(), 0, 0, w - 20, 66, "", 38, Color::FromHex(0x23284a));
    field.textComponent = Ref<Text>(text);
    Text& placeholder =
        MakeText("Hint", bg.transform(), 0, 0, w - 30, 80, hint, 36, Color::FromHex(0x8d93a8));
    (void)placeholder;
    // Runs on each change: the first character hides the hint, and deleting the last one brings it
    // back. The handler keeps a Ref and tests it, since the local reference is gone once this
    // function returns.
    field.onValueChanged.Subscribe([ph = Ref<Text>(placeholder)](const std::string& t) {
        if (ph) ph->gameObject().SetActive(t.empty());
    });
    return field;
}

}  // namespace

// Builds the screen from top to bottom. The ToolGame comes first because each panel stores a Ref
// back to it, while the tool gets a Ref to each panel in return; a new panel needs both links. The
// buttons only forward to these components, so no editing logic lives here.
void BuildToolsScene(Scene&) {
    GameObject& canvas = MakeCanvas("ToolsCanvas");
    Transform& root = canvas.transform();
    Image& bg = MakeImage("Background", root, 0, 0, 0, 0, "");
    // The image is made with zero size, so without this stretch the background would cover
    // nothing.
    RectOf(bg)->StretchToParent();
    bg.color = Color::FromHex(0x1b2440);

    GameObject& editorObject = MakeRect("ToolGame", root, 0, 0, 1080, 1920);
    ToolGame& tool = editorObject.AddComponent<ToolGame>();
    // Copied into the panels and the button handlers. Each handler tests it before the call, so a
    // tap does nothing once the tool is gone.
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
    // The centres run from -480 for id 1 to 480 for id 9 in steps of 120, the width of one button,
    // so the nine cover all 1080 units with no gap between them.
    for (int id = 1; id <= 9; ++id) {
        // Fully transparent, yet still an image, because the button needs something that can be
        // hit.
        Image& hit = MakeImage("Hidden " + std::to_string(id), hidden.transform(),
                               -480.f + 120.f * float(id - 1), 0, 120, 120, "white", Color(1, 1, 1, 0));
        Button& tap = hit.gameObject().AddComponent<Button>();
        tap.transition = Selectable::Transition::None;  // nothing shows where they are
        tap.onClick.Subscribe([id] {
            if (auto tool = Kel::UnitTest::ReleaseCheatTool::Instance()) tool->OnEnabledCheatClick(id);
        });
    }
    InputField& code = MakeInput("CodeField", root, 0, 760, 700, "Code");
    // Stays hidden until the unlock asks for it.
    code.gameObject().SetActive(false);
    // On a second visit this finds the tool kept from the first one. The new field must go to that
    // tool, as it is the one the handlers reach through Instance(); the component made above gets
    // the field only when there is none.
    auto earlier = Kel::UnitTest::ReleaseCheatTool::Instance();
    (earlier ? *earlier : cheat).ipfCode = Ref<InputField>(code);
    // The field was just hidden, so a kept tool has to restore it from its own unlock state;
    // otherwise returning to the editor would hide a field that was already earned.
    if (earlier) code.gameObject().SetActive(earlier->Unlock().CodeFieldShown());
    code.onValueChanged.Subscribe([](const std::string& t) {
        if (auto tool = Kel::UnitTest::ReleaseCheatTool::Instance()) tool->OnInputCodeChangedValue(t);
    });

    // The developer canvas: remote values and the ad debugger, shown only while the debug log is on.
    GameObject& devObject = MakeRect("GlobalCanvas", root, 0, 760, 1080, 80);
    // Shares its height on the screen with the code field. That field covers -350 to 350 and the
    // two buttons start 375 units out on either side, so all three can show together.
    auto& dev = devObject.AddComponent<Kel::UnitTest::GlobalCanvas>();
    const Ref<Kel::UnitTest::GlobalCanvas> devRef(dev);
    Button& remoteBtn =
        MakeButton("RemoteValues", devObject.transform(), -450, 0, 150, 72, "button_blue", "");
    MakeText("Label", remoteBtn.transform(), 0, 2, 140, 60, "Remote", 30).fontStyle = FontFace::Bold;
    remoteBtn.onClick.Subscribe([devRef] {
        if (devRef) devRef->OpenRemoteValue();
    });
    Button& testBtn = MakeButton("AdDebugger", devObject.transform(), 450, 0, 150, 72, "button_blue", "");
    MakeText("Label", testBtn.transform(), 0, 2, 140, 60, "Ads", 30).fontStyle = FontFace::Bold;
    testBtn.onClick.Subscribe([devRef] {
        if (devRef) devRef->OpenTestSuit();
    });
    dev.remoteValueBtn = Ref<GameObject>(remoteBtn.gameObject());
    dev.testBtn = Ref<GameObject>(testBtn.gameObject());

    // The grid, row by row from the top.
    Image& board =
        MakeImage("Board", root, 0, kGridTop - 4.5f * kCell, 10 * kCell + 30, 10 * kCell + 30, "board");
    board.type = Image::Type::Sliced;
    // The 4.5 in the positions is half of 10 - 1, and the board picture is sized for ten cells, so
    // both must change along with boardSize.
    const int n = GameConst::boardSize;
    // Cells are numbered along the rows. For i = 23 the column is 3 and the row 2, which gives x =
    // (3 - 4.5) * 88 = -132 and y = 640 - 176 = 464.
    for (int i = 0; i < n * n; ++i) {
        const float x = (float(i % n) - 4.5f) * kCell;
        const float y = kGridTop - float(i / n) * kCell;
        Image& cellBg = MakeImage("Cell " + std::to_string(i), root, x, y, kCell - 6, kCell - 6, "slot");
        BlockOnBoard& cell = cellBg.gameObject().AddComponent<BlockOnBoard>();
        cell.index = i;
        cell.toolGame = toolRef;
        cell.imgBg = Ref<Image>(cellBg);
        // This placeholder keeps the list index equal to the brush number. Without it each fill
        // would answer to the brush before it.
        cell.lstBlockFill.emplace_back();  // the empty brush shows the background only
        // One picture for each painted brush, all stacked in the same spot and all active at this
        // point; choosing which one shows is left to the cell.
        for (int b = 1; b < tools::kBrushCount; ++b) {
            Image& fill = MakeImage("Fill " + std::to_string(b), cellBg.transform(), 0, 0, kCell - 6,
                                    kCell - 6, BrushSprite(b));
            // Lets the tap through to the cell's own button, which sits on the background.
            fill.raycastTarget = false;
            cell.lstBlockFill.emplace_back(fill);
        }
        // Placed in the lower right of the cell, and made after the fills so that they do not
        // cover the number.
        Text& layers =
            MakeText("Layers", cellBg.transform(), 24, -24, 40, 40, "0", 30, Color::FromHex(0x23284a));
        layers.fontStyle = FontFace::Bold;
        layers.raycastTarget = false;
        cell.txtGemGuard = Ref<Text>(layers);
        const Ref<BlockOnBoard> cellRef(cell);
        cellBg.gameObject().AddComponent<Button>().onClick.Subscribe([cellRef] {
            if (cellRef) cellRef->OnBlockBoardClick();
        });
        // Appended in the order of the loop, so a cell's place in the tool's list equals its
        // index.
        tool.lstBlockOnBoard.emplace_back(cell);
    }

    // Below the grid: one page of controls at a time, chosen by the tabs.
    const char* tabNames[] = {"Brush", "Goals", "Random", "Toggles", "Pieces"};
    // Filled in the order of tabNames. The page references further down use fixed positions, 0 for
    // Brush to 4 for Pieces, so moving a name means moving its reference too.
    std::vector<Ref<GameObject>> pages;
    for (int t = 0; t < 5; ++t) {
        GameObject& page = MakeRect(std::string(tabNames[t]) + "Page", root, 0, -430, 1080, 260);
        pages.emplace_back(page);
    }
    // A second loop, because each handler copies the page list and the copy must already hold all
    // five pages. Made inside the first loop, the first tab would know only its own page.
    for (int t = 0; t < 5; ++t) {
        Button& tab = MakeButton(std::string(tabNames[t]) + "Tab", root, -420.f + 210.f * float(t), -262, 200,
                                 64, "button_gray", "");
        MakeText("Label", tab.transform(), 0, 2, 190, 56, tabNames[t], 34).fontStyle = FontFace::Bold;
        // Goes through all the pages, so the tapped one is turned on and the other four off,
        // whichever was open. The list is captured by value because the local one ends with this
        // function.
        tab.onClick.Subscribe([pages, t] {
            for (size_t p = 0; p < pages.size(); ++p)
                if (pages[p]) pages[p]->SetActive(static_cast<int>(p) == t);
        });
    }
    Transform& brushPage = pages[0]->transform();
    Transform& goalsPage = pages[1]->transform();
    Transform& randomPage = pages[2]->transform();
    Transform& togglesPage = pages[3]->transform();
    Transform& piecesPage = pages[4]->transform();
    // Page rows, from the page's centre.
    constexpr float kRow1 = 85.f, kRow2 = -5.f, kRow3 = -92.f;

    // Brushes and layers.
    GameObject& brushes = MakeRect("BlockFillTool", brushPage, 0, 60, 1000, 140);
    // Sits inside the brush page, so it becomes inactive with that page when another tab is
    // chosen. The tool and the cells reach it through the Ref stored below.
    BlockFillTool& fillTool = brushes.AddComponent<BlockFillTool>();
    fillTool.toolGame = toolRef;
    tool.blockFillTool = Ref<BlockFillTool>(fillTool);
    const Ref<BlockFillTool> fillRef(fillTool);
    for (int b = 0; b < tools::kBrushCount; ++b) {
        const float x = -400.f + 160.f * float(b);
        // Made before the icon and 24 units larger, so behind it only a 12 unit rim is seen, which
        // marks the selected brush.
        Image& hand =
            MakeImage("Hand", brushes.transform(), x, 0, 124, 124, "rounded", Color::FromHex(0xffc83d));
        Image& icon =
            MakeImage("Brush " + std::to_string(b), brushes.transform(), x, 0, 100, 100, BrushSprite(b));
        SelectBlockItem& item = icon.gameObject().AddComponent<SelectBlockItem>();
        // Equals the brush number, the item's place in lstSelectItem and the value its button
        // sends, so the three must stay in step.
        item.id = b;
        item.hand = Ref<Image>(hand);
        icon.gameObject().AddComponent<Button>().onClick.Subscribe([fillRef, b] {
            if (fillRef) fillRef->OnSelectBrush(b);
        });
        fillTool.lstSelectItem.emplace_back(item);
    }
    fillTool.tog2Layer = Ref<Toggle>(MakeToggle("Toggle2Layer", brushPage, -200, kRow3, "2 layers"));
    fillTool.tog3Layer = Ref<Toggle>(MakeToggle("Toggle3Layer", brushPage, 200, kRow3, "3 layers"));

    // Goals: one per colour, the score, and the layout's switches.
    GameObject& goalsObject = MakeRect("GemWinCondition", goalsPage, 0, 0, 1080, 260);
    GemWinCondition& goals = goalsObject.AddComponent<GemWinCondition>();
    goals.toolGame = toolRef;
    tool.gemWinCondition = Ref<GemWinCondition>(goals);
    // Field k belongs to gem colour k, and the picture beside it is brush k + kFirstGemBrush. With
    // four colours the last pair is centred at 375 and its field ends at 485, inside the page.
    for (int k = 0; k < kLayoutGemColours; ++k) {
        const float x = -390.f + 255.f * float(k);
        MakeImage("Gem", goalsPage, x - 70, kRow1, 64, 64, BrushSprite(k + tools::kFirstGemBrush));
        goals.lstIpf.emplace_back(MakeInput("Goal " + std::to_string(k), goalsPage, x + 40, kRow1, 140, "0"));
    }
    Text& scoreLabel = MakeText("ScoreLabel", goalsPage, -420, kRow2, 160, 70, "Score", 40, kInk);
    scoreLabel.alignment = TextAnchor::MiddleRight;
    goals.ipfScore = Ref<InputField>(MakeInput("ScoreGoal", goalsPage, -210, kRow2, 220, "0"));
    // These five switches share the page with the goal fields but are stored on the ToolGame
    // itself, not on the goals component.
    tool.togAutoBoard = Ref<Toggle>(MakeToggle("AutoBoard", goalsPage, 90, kRow2, "Auto board"));
    tool.togSpawnField = Ref<Toggle>(MakeToggle("SpawnField", goalsPage, 370, kRow2, "Spawn field"));
    tool.togGem = Ref<Toggle>(MakeToggle("GemMode", goalsPage, -330, kRow3, "Gems"));
    tool.togScore = Ref<Toggle>(MakeToggle("ScoreMode", goalsPage, 0, kRow3, "Score"));
    tool.togCollectGem = Ref<Toggle>(MakeToggle("CollectGem", goalsPage, 330, kRow3, "Collect"));

    // The random fill: cells per kind under the budget, extra gems, colours that may exceed.
    GameObject& randomObject = MakeRect("GemRandom", root, 0, 0, 10, 10);
    // Lives on a small object of its own under the root, unlike its fields, so it stays active
    // while the Random page is hidden. The same holds for the three other random fill components
    // below.
    GemRandom& gemRand = randomObject.AddComponent<GemRandom>();
    gemRand.toolGame = toolRef;
    tool.gemRand = Ref<GemRandom>(gemRand);
    // The empty brush has no field, so field i stands for brush i + 1: field 0 is the block and
    // the gem colours follow from field 1.
    for (int i = 0; i < tools::kBrushCount - 1; ++i) {
        const float x = -420.f + 210.f * float(i);
        MakeImage("Kind", randomPage, x - 55, kRow1, 60, 60, BrushSprite(i + 1));
        gemRand.lstIpf.emplace_back(
            MakeInput("Random " + std::to_string(i), randomPage, x + 35, kRow1, 110, "0"));
    }
    gemRand.txtRemain = Ref<Text>(MakeText("Remain", randomPage, -390, kRow2, 260, 70, "", 38, kInk));
    GameObject& maxObject = MakeRect("MaxNumGemCondition", root, 0, 0, 10, 10);
    MaxNumGemCondition& maxNum = maxObject.AddComponent<MaxNumGemCondition>();
    maxNum.toolGame = toolRef;
    tool.maxNum = Ref<MaxNumGemCondition>(maxNum);
    MakeText("ExtraLabel", randomPage, -150, kRow2, 140, 70, "Extra", 38, kInk).alignment =
        TextAnchor::MiddleRight;
    maxNum.ipfNumOfGem = Ref<InputField>(MakeInput("ExtraTotal", randomPage, 0, kRow2, 130, "0"));
    maxNum.txtSplit = Ref<Text>(MakeText("ExtraSplit", randomPage, 300, kRow2, 400, 70, "", 36, kInk));
    GameObject& exceedObject = MakeRect("ExceedGemChoose", root, 0, 0, 10, 10);
    ExceedGemChoose& exceed = exceedObject.AddComponent<ExceedGemChoose>();
    exceed.toolGame = toolRef;
    tool.exceedChoose = Ref<ExceedGemChoose>(exceed);
    MakeText("ExceedLabel", randomPage, -400, kRow3, 220, 70, "Exceed", 38, kInk);
    // Toggle k stands for gem colour k. Four of them end at x = 238, just before the Fill button,
    // which starts at 270; a fifth would run into it.
    for (int k = 0; k < kLayoutGemColours; ++k)
        exceed.lstToggle.emplace_back(MakeIconToggle("Exceed " + std::to_string(k), randomPage,
                                                     -200.f + 130.f * float(k), kRow3,
                                                     BrushSprite(k + tools::kFirstGemBrush)));
    MakeButton("RandomFill", randomPage, 390, kRow3, 240, 84, "button_orange", "Fill")
        .onClick.Subscribe([toolRef] {
            if (toolRef) toolRef->RandomToBoard();
        });

    // The random fill by toggles: colours used, block and gem counts.
    GameObject& toggleObject = MakeRect("ToggleRandom", root, 0, 0, 10, 10);
    ToggleRandom& toggleRand = toggleObject.AddComponent<ToggleRandom>();
    toggleRand.toolGame = toolRef;
    tool.toggleRand = Ref<ToggleRandom>(toggleRand);
    MakeText("ColoursLabel", togglesPage, -400, kRow1, 220, 70, "Colours", 38, kInk);
    // Again in colour order, in a list separate from the Exceed toggles, so the two choices do not
    // affect each other.
    for (int k = 0; k < kLayoutGemColours; ++k)
        toggleRand.lstToggle.emplace_back(MakeIconToggle("Use " + std::to_string(k), togglesPage,
                                                         -200.f + 130.f * float(k), kRow1,
                                                         BrushSprite(k + tools::kFirstGemBrush)));
    MakeText("BlocksLabel", togglesPage, -380, kRow2, 180, 70, "Blocks", 38, kInk).alignment =
        TextAnchor::MiddleRight;
    toggleRand.ipfBlock = Ref<InputField>(MakeInput("ToggleBlocks", togglesPage, -200, kRow2, 150, "0"));
    MakeText("GemsLabel", togglesPage, 40, kRow2, 180, 70, "Gems", 38, kInk).alignment =
        TextAnchor::MiddleRight;
    toggleRand.ipfNumGem = Ref<InputField>(MakeInput("ToggleGems", togglesPage, 220, kRow2, 150, "0"));
    // Looks like the Fill button of the Random page and takes the same place, but runs the other
    // fill, which works from this page's toggles and two counts.
    MakeButton("ToggleFill", togglesPage, 390, kRow3, 240, 84, "button_orange", "Fill")
        .onClick.Subscribe([toolRef] {
            if (toolRef) toolRef->RandomToBoardByToggle();
        });

    // Fixed tray pieces: a shape group, its rotation, and the list.
    GameObject& shapeObject = MakeRect("ShapeSpawnTool", piecesPage, 0, 0, 1080, 260);
    ShapeSpawnTool& shapes = shapeObject.AddComponent<ShapeSpawnTool>();
    shapes.toolGame = toolRef;
    Image& dropBg = MakeImage("ShapeGroups", piecesPage, -230, kRow1, 520, 80, "panel_white");
    dropBg.type = Image::Type::Sliced;
    // Only the caption is built here; no choices are added in this function.
    Dropdown& drop = dropBg.gameObject().AddComponent<Dropdown>();
    drop.captionText =
        Ref<Text>(MakeText("Caption", dropBg.transform(), 0, 0, 490, 70, "", 36, Color::FromHex(0x23284a)));
    shapes.drdShapeType = Ref<Dropdown>(drop);
    shapes.txtShape = Ref<Text>(MakeText("ShapeName", piecesPage, -230, kRow2, 520, 60, "", 32, kInk));
    shapes.spawnShape = Ref<Transform>(MakeRect("Piece", piecesPage, 330, 40, 170, 170).transform());
    const Ref<ShapeSpawnTool> shapesRef(shapes);
    MakeButton("NextShape", piecesPage, 120, kRow1, 150, 80, "button_blue", "Next")
        .onClick.Subscribe([shapesRef] {
            if (shapesRef) shapesRef->ShowNextIdOfShapeData();
        });
    MakeButton("AddShape", piecesPage, 120, kRow2 - 10, 150, 80, "button_green", "Add")
        .onClick.Subscribe([shapesRef] {
            if (shapesRef) shapesRef->AddToHardSpawnList();
        });
    // Next and Add go to the shape tool, but Del goes to the ToolGame, which holds the list's
    // parent and the item maker.
    MakeButton("DeleteShape", piecesPage, 450, kRow3, 150, 80, "button_red", "Del")
        .onClick.Subscribe([toolRef] {
            if (toolRef) toolRef->DeleteHardSpawn();
        });
    GameObject& list = MakeRect("HardSpawnList", piecesPage, -90, kRow3, 880, 84);
    // Places the items from the left, so they are made at 0, 0. Four of them take 4 * 200 + 3 * 8
    // = 824 of the 880 units.
    HorizontalLayoutGroup& row = list.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childAlignment = TextAnchor::MiddleLeft;
    tool.tfmHardSpawnParent = Ref<Transform>(list.transform());
    // Makes one list item under the given parent and returns its object. It captures nothing, so
    // it can still be called long after this function has ended.
    tool.gobjHardSpawn = [](Transform* parent) -> GameObject& {
        Image& bg = MakeImage("HardSpawnItem", *parent, 0, 0, 200, 84, "panel_dark");
        bg.type = Image::Type::Sliced;
        HardSpawnItem& item = bg.gameObject().AddComponent<HardSpawnItem>();
        item.txtShapeType = Ref<Text>(MakeText("Type", bg.transform(), 0, 26, 190, 28, "", 22, kInk));
        item.txtShapeGroupId = Ref<Text>(MakeText("Group", bg.transform(), 0, 0, 190, 28, "", 22, kInk));
        item.txtShapeId = Ref<Text>(MakeText("Shape", bg.transform(), 0, -26, 190, 28, "", 22, kInk));
        return bg.gameObject();
    };
    // Page 0 is left on as the one the editor opens with. Hiding comes after all the pages are
    // filled.
    for (size_t p = 1; p < pages.size(); ++p) pages[p]->SetActive(false);

    // Level number and the commands.
    Text& levelLabel = MakeText("LevelLabel", root, -300, -607, 300, 76, "Level", 44, kInk);
    levelLabel.alignment = TextAnchor::MiddleRight;
    tool.ipfNumLevel = Ref<InputField>(MakeInput("LevelNumber", root, 60, -607, 360, "1"));
    // The four commands are 240 wide and 264 apart, which leaves 24 between neighbours.
    MakeButton("Clear", root, -396, -703, 240, 96, "button_gray", "Clear").onClick.Subscribe([toolRef] {
        if (toolRef) toolRef->ClearAllBoard();
    });
    MakeButton("Load", root, -132, -703, 240, 96, "button_orange", "Load").onClick.Subscribe([toolRef] {
        if (toolRef) toolRef->LoadLevelFile();
    });
    MakeButton("Save", root, 132, -703, 240, 96, "button_blue", "Save").onClick.Subscribe([toolRef] {
        if (toolRef) toolRef->SaveBoard();
    });
    MakeButton("Play", root, 396, -703, 240, 96, "button_green", "Play").onClick.Subscribe([toolRef] {
        if (toolRef) toolRef->PlayLevel();
    });
    Text& status =
        MakeText("Status", root, 0, -784, 1000, 46, "Paint the cells, then save or play", 34, kInk);
    // The opening hint stays until the tool writes a message of its own here.
    tool.txtStatus = Ref<Text>(status);
}

}  // namespace scenes
