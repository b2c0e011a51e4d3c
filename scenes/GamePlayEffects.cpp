/*
 * Builds the game screen's effect and booster widgets and hands pointers to them to the
 * controllers that drive them. BuildGamePlayEffects adds the experience bar, the boosters and the
 * flying layer in that order, so the layer ends up above the other two. Clicks go from the buttons
 * to RotateController and SpawnerController, while prices, stock and progress come back through
 * the fields filled in here. The controllers, the spawner's SpawnUI and the board's ClassicExp
 * must therefore exist before the call. BuildComboBanner stands apart and wires the banner to
 * EffectCombo.
 */
#include "scenes/GamePlayEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ShapePainter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/CharController.h"
#include "game/board/ClassicExp.h"
#include "game/board/EffectCombo.h"
#include "game/board/EffectStockUse.h"
#include "game/board/FakeObjectFly.h"
#include "game/board/RotateController.h"
#include "game/board/RotateSelf.h"
#include "game/board/RotateUI.h"
#include "game/board/SpawnUI.h"
#include "game/board/SpawnerController.h"
#include "game/board/model/BoardRules.h"
#include "game/foundation/model/GameState.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kGold = Color::FromHex(0xFFC83D);
const Color kText = Color::FromHex(0xF4F1E8);

// Stops an image from taking touches, so that decoration does not block the button or board under
// it. Returns the same image, which lets it wrap a MakeImage call.
Image& Passive(Image& image) {
    image.raycastTarget = false;
    return image;
}

// The row under the board: the rotate button, the experience bar, the shuffle button.
float BoosterRowY(const GamePlayEffectsParts& p) {
    // UI coordinates grow upwards, so this is 90 below the board's lower edge. The boosters and
    // the experience bar share it to stay in one line.
    return p.boardBottom - 90.f;
}

RectTransform* RectOfGo(GameObject& go) {
    return go.GetComponent<RectTransform>();
}

// The chest pictures: a wooden box with a gold band and lock, its lid shut or thrown open with
// light spilling out.
Bitmap ChestPicture(bool open) {
    // The coordinates below are written for a 128 pixel square with y growing downwards; changing
    // s alone would not scale the picture.
    const int s = 128;
    ShapePainter p(s, s);
    const ColorF wood = ColorF::Hex(0x9A5B2A), woodDark = ColorF::Hex(0x6E3B17), band = ColorF::Hex(0xFFC83D);
    if (open) {
        // The glow comes first so that the lid, the coins and the box are painted over it.
        p.Fill(ShapePainter::Circle(64, 52, 46),
               ShapePainter::RadialGradient(64, 52, 46, ColorF{1.f, 0.95f, 0.6f, 0.9f},
                                            ColorF{1.f, 0.9f, 0.4f, 0.f}));
        // The lid, tipped back.
        p.Fill(ShapePainter::RoundedRect(22, 14, 84, 26, 8), woodDark);
        p.Fill(ShapePainter::RoundedRect(22, 30, 84, 8, 3), band);
        // Coins in the box.
        for (int i = 0; i < 4; ++i) p.Fill(ShapePainter::Circle(40.f + 16.f * i, 62, 10), band);
    } else {
        p.Fill(ShapePainter::RoundedRect(18, 30, 92, 40, 14), woodDark);
        p.Fill(ShapePainter::RoundedRect(22, 34, 84, 34, 10), wood);
    }
    // The box front is common to both pictures and painted last. It hides the lower edge of the
    // shut lid, and of the coins, which reach from y = 52 to 72, it leaves only the part above the
    // band at 62.
    p.Fill(ShapePainter::RoundedRect(18, 64, 92, 50, 8), woodDark);
    p.Fill(ShapePainter::RoundedRect(22, 68, 84, 42, 6), wood);
    p.Fill(ShapePainter::RoundedRect(18, 62, 92, 9, 3), band);
    p.Fill(ShapePainter::RoundedRect(54, 58, 20, 24, 5), band);
    p.Fill(ShapePainter::Circle(64, 70, 4), woodDark);
    return p.ToImage();
}

// Unlike a recipe, this paints at once, so each name is looked up first and a later scene build
// reuses the pictures.
void EnsureChestSprites() {
    SpriteAtlas& atlas = UISystem::Sprites();
    if (!atlas.Has("chest_closed")) atlas.Add("chest_closed", ChestPicture(false));
    if (!atlas.Has("chest_open")) atlas.Add("chest_open", ChestPicture(true));
}

// A chest's animator: opening pops it up and wobbles, closing settles it.
Animator& ChestAnimator(GameObject& chest) {
    Animator& anim = chest.AddComponent<Animator>();
    // The state callbacks run later than this function, so they hold a Ref and test it before
    // touching the chest.
    Ref<Transform> t(&chest.transform());
    anim.AddState("Closed", 0.2f, [t](Animator&) {
        if (t) Tween::Scale(t, 1.f, 0.2f);
    });
    anim.AddState("Open", 0.5f, [t](Animator&) {
        if (!t) return;
        // Starting from 0.7 makes the pop visible each time; the chest then stays at 1.15 until
        // Closed brings it back to 1. Only the scale is animated, not the picture.
        t->SetLocalScale({0.7f, 0.7f, 1.f});
        Tween::Scale(t, 1.15f, 0.45f).SetEase(Ease::OutBack);
    });
    anim.SetDefaultState("Closed");
    // Opening and closing listen to two separate flags. Clearing IsOpen does not shut a chest;
    // IsClose has to become true, so the code driving it must set the two in step.
    anim.AddTransition(Animator::Transition::OnBool("Closed", "Open", "IsOpen", true));
    anim.AddTransition(Animator::Transition::OnBool("Open", "Closed", "IsClose", true));
    return anim;
}

// The experience bar, in the row under the board between the two booster buttons: three
// segments side by side with a chest on the end of each, its mark under it, the marker on the
// bar and the level badge on its left.
GameObject& BuildExpBar(const GamePlayEffectsParts& p, ClassicExp& exp) {
    // Must come before the chests below ask for "chest_closed".
    EnsureChestSprites();
    const float barW = p.phone ? 520.f : 640.f;
    // The row is shifted 40 to the right to make room for the badge. On the phone the badge starts
    // at 40 - 318 - 45 = -323 and the bar ends at 40 + 260 = 300, both clear of the boosters.
    GameObject& root = MakeRect("ExpBar", p.canvas, 40.f, BoosterRowY(p), barW + 140.f, 150.f);
    Transform& rt = root.transform();
    const bool classic = IsClassicMode(GameState::playMode) && !GameConst::isTutorialGame;
    // Outside the classic mode, and in the tutorial, the bar is hidden but still built, so the
    // fields of exp are filled either way.
    root.SetActive(classic);

    Image& badge = Passive(MakeImage("LevelBadge", rt, -barW * 0.5f - 58.f, 0.f, 90, 90, "star_gold"));
    Text& level = MakeText("Level", badge.transform(), 0, -4, 80, 56, "1", 36, Color::FromHex(0x5a3a1e));
    level.fontStyle = FontFace::Bold;
    level.raycastTarget = false;
    level.ShrinkToFit(18.f);

    GameObject& bar = MakeRect("Bar", rt, 0, 0.f, barW, 30.f);
    Passive(MakeImage("BarBG", bar.transform(), 0, 0, barW, 30.f, "bar_bg")).type = Image::Type::Sliced;
    // Shares of the bar's width, which must add up to 1. Their running sums, 0.3, 0.7 and 1, are
    // the places of the chests and match the 30, 70 and 100 in the field names below.
    const float fractions[3] = {0.3f, 0.4f, 0.3f};
    Image* segments[3] = {};
    Image* chests[3] = {};
    Text* thresholds[3] = {};
    Animator* animators[3] = {};
    float x = -barW * 0.5f;
    for (int i = 0; i < 3; ++i) {
        const float w = barW * fractions[i];
        // x is the segment's left edge while MakeImage wants the centre. On the phone the first
        // segment is 156 wide from -260, so its centre is -182; 4 units come off the width as a
        // gap.
        Image& seg = Passive(MakeImage("Segment" + std::to_string(i + 1), bar.transform(), x + w * 0.5f, 0,
                                       w - 4.f, 22.f, "bar_fill"));
        seg.type = Image::Type::Filled;
        seg.fillMethod = Image::FillMethod::Horizontal;
        seg.SetFillAmount(0.f);
        segments[i] = &seg;
        // Moves x to the segment's right end before the chest is placed there: -104, 104 and 260
        // on the phone.
        x += w;
        // The last chest is pulled in by 30, to 230 on the phone, so it does not stick out past
        // the bar's end.
        GameObject& chest =
            MakeRect("Chest" + std::to_string(i + 1), rt, x - (i == 2 ? 30.f : 0.f), 30.f, 72, 72);
        Image& picture = chest.AddComponent<Image>();
        picture.SetSprite("chest_closed");
        picture.raycastTarget = false;
        chests[i] = &picture;
        animators[i] = &ChestAnimator(chest);
        // A child of the chest, so it scales with the pop. With the chest at 30, the offset of -76
        // puts it at -46, below the bar.
        Text& mark = MakeText("Mark", chest.transform(), 0, -76.f, 110, 36, "", 26, kText);
        mark.fontStyle = FontFace::Bold;
        mark.raycastTarget = false;
        mark.ShrinkToFit(14.f);
        thresholds[i] = &mark;
    }
    Image& dot = Passive(MakeImage("Marker", segments[0]->transform(), 0, 0, 40, 40, "circle", kGold));
    RectTransform* dotRect = RectOfGo(dot.gameObject());
    // Anchored to the middle of the first segment's left edge, so that x = 0 is the start of the
    // bar. The position is set afterwards because it is measured from the anchors.
    dotRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    dotRect->SetAnchoredPosition({0.f, 0.f});

    // Index 0 belongs to 30, 1 to 70 and 2 to 100 in each group; mixing them up would make a
    // threshold move the wrong chest.
    exp._imgLineExp1 = segments[0];
    exp._imgLineExp2 = segments[1];
    exp._imgLineExp3 = segments[2];
    exp._txtLevel = &level;
    exp._rctBar = RectOfGo(bar);
    exp._rctDot = dotRect;
    exp._animator30 = animators[0];
    exp._animator70 = animators[1];
    exp._animator100 = animators[2];
    exp._imgTreasure30 = chests[0];
    exp._imgTreasure70 = chests[1];
    exp._imgTreasure100 = chests[2];
    exp._txt30Threshold = thresholds[0];
    exp._txt70Threshold = thresholds[1];
    exp._txt100Threshold = thresholds[2];
    return root;
}

// One booster button: its icon, a stock badge ("x2") and a price tag (coin and price, or the
// watch-ad icon).
struct BoosterWidgets {
    // Plain pointers to widgets that belong to the scene's objects; the struct only carries them
    // from MakeBooster to BuildBoosters.
    Button* button;
    Image* priceIcon;
    Text* price;
    Text* stock;
    // The whole tag, so that the coin and the amount can be shown or hidden together; stockField
    // does the same for the badge.
    GameObject* priceField;
    GameObject* stockField;
};

BoosterWidgets MakeBooster(const std::string& name, Transform& parent, float x, float y,
                           const std::string& icon) {
    Image& face = MakeImage(name, parent, x, y, 136, 136, "button_blue");
    face.type = Image::Type::Sliced;
    Button& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    // The icon and both tags let touches through, so the face alone is the button's target.
    Passive(MakeImage("Icon", face.transform(), 0, 8, 92, 92, icon, kText));

    Image& stockBadge = Passive(MakeImage("Stock", face.transform(), 56, 56, 64, 50, "button_green"));
    stockBadge.type = Image::Type::Sliced;
    Text& stock = MakeText("Count", stockBadge.transform(), 0, 2, 60, 44, "x0", 30, kText);
    stock.fontStyle = FontFace::Bold;
    stock.raycastTarget = false;
    stock.ShrinkToFit(16.f);

    Image& tag = Passive(MakeImage("Price", face.transform(), 0, -66, 124, 44, "panel_dark"));
    tag.type = Image::Type::Sliced;
    Image& coin = Passive(MakeImage("Coin", tag.transform(), -38, 0, 36, 36, "coin"));
    Text& price = MakeText("Amount", tag.transform(), 16, 0, 80, 44, "100", 30, kGold);
    price.fontStyle = FontFace::Bold;
    price.raycastTarget = false;
    price.ShrinkToFit(16.f);
    // The order must follow the struct's fields. price and stock have the same type, as do the two
    // field objects, so a swap would compile and show the numbers in the wrong place.
    return {&button, &coin, &price, &stock, &tag.gameObject(), &stockBadge.gameObject()};
}

void BuildBoosters(const GamePlayEffectsParts& p) {
    const float y = BoosterRowY(p);
    // Keeps the buttons 100 inside the canvas edge but no further than 480 from the centre: a
    // width of 1080 gives 440, while 1536 would give 668 and is held at 480.
    const float x = std::min(p.width * 0.5f - 100.f, 480.f);
    BoosterWidgets rotate = MakeBooster("RotateButton", p.canvas, -x, y, "icon_rotate");
    BoosterWidgets shuffle = MakeBooster("ShuffleButton", p.canvas, x, y, "icon_shuffle");
    // The click handlers outlive this function, so they keep a Ref to the controller and do
    // nothing once it is gone.
    Ref<RotateController> rotateRef(&p.rotate);
    rotate.button->onClick.Subscribe([rotateRef] {
        if (rotateRef) rotateRef->OnRotateBtnClick();
    });
    Ref<SpawnerController> spawnerRef(&p.spawner);
    shuffle.button->onClick.Subscribe([spawnerRef] {
        if (spawnerRef) spawnerRef->ReSpawnByGem();
    });
    // Without a SpawnUI the buttons still work, but their price and stock texts are not connected
    // to it.
    if (SpawnUI* ui = p.spawner.GetSpawnUI()) {
        ui->imgGemRot = rotate.priceIcon;
        ui->txtGemRot = rotate.price;
        ui->txtStockRotate = rotate.stock;
        ui->gobjGemRotateField = rotate.priceField;
        ui->gobjStockRotateField = rotate.stockField;
        ui->imgGemReSpawn = shuffle.priceIcon;
        ui->txtGemReSpawn = shuffle.price;
        ui->txtStockReSpawn = shuffle.stock;
        ui->gobjGemSuffleField = shuffle.priceField;
        ui->gobjStockSuffleField = shuffle.stockField;
    }
    p.stockUse._tfmRotate = &rotate.button->transform();
    p.stockUse._tfmShuffle = &shuffle.button->transform();

    // The rotate icons, one over each tray piece, spinning slowly; shown while the mode is armed.
    GameObject& iconsGo = GameObject::Create("RotateUI");
    RotateUI& rotateUI = iconsGo.AddComponent<RotateUI>();
    for (int i = 0; i < 3; ++i) {
        // Each icon stands 120 right of its piece's centre and 80 above it. With trayDx = 350 the
        // three are at -230, 120 and 470.
        Image& icon = Passive(MakeImage("RotateIcon " + std::to_string(i), p.canvas,
                                        (static_cast<float>(i) - 1.f) * p.trayDx + 120.f, p.trayY + 80.f, 72,
                                        72, "icon_rotate", kGold));
        // Hidden by transparency, so the object stays active while unseen.
        icon.SetAlpha(0.f);
        icon.gameObject().AddComponent<Project::Game::RotateSelf>().speed = 90.f;
        // Added in tray order, so an icon's place in the list is the index of its piece.
        rotateUI.lstRotateIcon.push_back(&icon);
    }
    p.rotate.rotateUI = &rotateUI;
}

// The layer above everything in the game screen where coins and gems fly, and the fairy.
void BuildFlyLayerAndFairy(const GamePlayEffectsParts& p) {
    GameObject& layer = MakeRect("FlyLayer", p.canvas, 0, 0, p.width, 1920.f);
    // The stretch makes the layer follow the canvas, so the 1920 height given above does not limit
    // it.
    RectOfGo(layer)->StretchToParent();
    GameObject& anchor = MakeRect("FlyAnchor", layer.transform(), 0, p.boardY, 10, 10);
    FakeObjectFly& fly = layer.AddComponent<FakeObjectFly>();
    fly.tfmParentDia = &anchor.transform();
    // A factory that makes one coin under the parent it is given. The coins take no touches, so a
    // flight over the board does not block play.
    fly.SetupPrefab([](Transform* parent) -> GameObject& {
        GameObject& coin = MakeRect("FlyingCoin", parent, 0, 0, 80, 80);
        Image& image = coin.AddComponent<Image>();
        image.SetSprite("coin");
        image.raycastTarget = false;
        return coin;
    });

    // Starts at the controller's hidden position, so the fairy is out of view until the controller
    // moves her.
    GameObject& fairyGo = MakeRect("Fairy", layer.transform(), CharController::kHiddenX, 0, 260, 260);
    SkeletonGraphic& skeleton = fairyGo.AddComponent<SkeletonGraphic>();
    skeleton.SetAnimation(0, "idle", true);
    // The controller has its own object, apart from the fairy's, so switching the fairy off does
    // not switch it off too.
    GameObject& controllerGo = GameObject::Create("CharController");
    CharController& fairy = controllerGo.AddComponent<CharController>();
    fairy.skeGrapFairy = &skeleton;
    fairy.gobjFairy = &fairyGo;
    fairy.tfmFairy = &fairyGo.transform();
}

}  // namespace

GameObject* BuildGamePlayEffects(const GamePlayEffectsParts& p) {
    GameObject* bar = nullptr;
    // The returned bar can be inactive, as it is outside the classic mode; null means only that
    // the board has no ClassicExp.
    if (ClassicExp* exp = p.board.GetClassicExp().Get()) bar = &BuildExpBar(p, *exp);
    BuildBoosters(p);
    BuildFlyLayerAndFairy(p);
    return bar;
}

void BuildComboBanner(Transform& canvas, EffectCombo& combo) {
    GameObject& banner = MakeRect("ComboBanner", canvas, 0, 420, 640, 200);
    // Created before the picture so that it lies behind it, 8 to the right and 10 down.
    Image& shadow = Passive(
        MakeImage("Shadow", banner.transform(), 8, -10, 600, 170, "rounded", Color(0.f, 0.f, 0.f, 0.4f)));
    Image& picture =
        Passive(MakeImage("Combo", banner.transform(), 0, 0, 600, 170, "rounded", Color::FromHex(0x7B3FD0)));
    Text& words = MakeText("Words", picture.transform(), 0, 4, 560, 150, "", 96, kGold);
    words.fontStyle = FontFace::Bold;
    words.raycastTarget = false;
    words.ShrinkToFit(40.f);
    Animator& anim = banner.AddComponent<Animator>();
    Ref<Transform> t(&banner.transform());
    anim.AddState("Idle", 0.f);
    anim.AddState("Show", 0.6f, [t](Animator&) {
        if (!t) return;
        // Resets the scale on each showing, so a repeated combo grows from small again. Growth
        // takes 0.45 of the state's 0.6 seconds, which leaves 0.15 at full size.
        t->SetLocalScale({0.3f, 0.3f, 1.f});
        Tween::Scale(t, 1.f, 0.45f).SetEase(Ease::OutBack).SetRealtime();
    });
    anim.SetDefaultState("Idle");
    anim.AddTransition(Animator::Transition::OnTrigger("", "Show", "isCombo"));
    anim.AddTransition(Animator::Transition::OnExitTime("Show", "Idle"));
    // The banner starts inactive, and no state here switches it on or off. Idle has no action, so
    // after Show it keeps its full scale; EffectCombo gets the object below to control whether it
    // is seen.
    banner.SetActive(false);
    combo.gobjCombo = &banner;
    combo.imgCombo = &picture;
    combo.imgShadowCombo = &shadow;
    combo.anim = &anim;
    combo.txtComboWords = &words;
}

}  // namespace scenes
