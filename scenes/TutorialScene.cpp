#include "scenes/TutorialScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/TranslateButton.h"
#include "game/foundation/TranslateSprite.h"
#include "game/foundation/model/GameConst.h"
#include "game/levels/LoadBoardByJson.h"
#include "game/modes/TutorialAction.h"
#include "game/modes/TutorialController.h"
#include "game/modes/TutorialUI.h"
#include "game/ui/PictureWords.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kInk = Color::FromHex(0x1B2440);
const Color kLight = Color::FromHex(0xF4F1E8);

Text& Words(Image& image, float size, Color color) {
    RectTransform* rect = image.gameObject().GetComponent<RectTransform>();
    const Vector2 box = rect ? rect->sizeDelta() : Vector2(100.f, 40.f);
    Text& words = MakeText("Words", image.transform(), 0, 4, box.x * 0.9f, box.y * 0.8f, "", size, color);
    words.fontStyle = FontFace::Bold;
    words.alignment = TextAnchor::MiddleCenter;
    words.raycastTarget = false;
    words.ShrinkToFit(size * 0.45f);
    words.gameObject().AddComponent<PictureWords>().txtWords = &words;
    return words;
}

Button& SkipButton(Transform& parent, float x, float y) {
    Image& image = MakeImage("SkipButton", parent, x, y, 200, 84, "button_gray");
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    TranslateButton& t = image.gameObject().AddComponent<TranslateButton>();
    t.imgSelect = &image;
    t.btn = &button;
    t._btnId = BtnId::B_Skip;
    PictureWords& words = *Words(image, 40, kLight).gameObject().GetComponent<PictureWords>();
    words.kind = PictureWords::Kind::Button;
    words.btnId = BtnId::B_Skip;
    return button;
}

Image& NoMoreMovePicture(Transform& parent) {
    Image& image = MakeImage("NoMoreMove", parent, 0, 0, 760, 170, "rounded");
    image.raycastTarget = false;
    TranslateSprite& t = image.gameObject().AddComponent<TranslateSprite>();
    t.imgSelect = &image;
    t._spriteId = SpriteId::S_NoMoreMove;
    PictureWords& words = *Words(image, 70, kInk).gameObject().GetComponent<PictureWords>();
    words.kind = PictureWords::Kind::Sprite;
    words.spriteId = SpriteId::S_NoMoreMove;
    return image;
}

}  // namespace

void BuildTutorialWidgets(Transform& root, const TutorialWidgetsLayout& L) {
    // This scene is the guided game, however it was opened; its ending clears the flag.
    GameConst::isTutorialGame = true;
    GameObject& controllerGo = GameObject::Create("TutorialController");
    TutorialController& controller = controllerGo.AddComponent<TutorialController>();

    // The guide text on a band over the top rows of the board (the prepared boards keep them free).
    Image& band = MakeImage("GuideBand", root, -110.f, L.boardTop - 75.f, L.width - 280.f, 130.f, "rounded",
                            Color(0.f, 0.f, 0.f, 0.45f));
    band.type = Image::Type::Sliced;
    band.raycastTarget = false;
    Text& guide = MakeText("Guide", band.transform(), 0, 0, L.width - 320.f, 116.f, "", 40, kLight);
    guide.fontStyle = FontFace::Bold;
    guide.alignment = TextAnchor::MiddleCenter;
    guide.raycastTarget = false;
    guide.wrap = true;
    guide.resizeTextForBestFit = true;
    guide.resizeTextMinSize = 22.f;

    Button& skip = SkipButton(root, L.width * 0.5f - 110.f, L.boardTop - 75.f);

    // The no-more-move notice: a dimmed screen and the words scaled in.
    Image& dim = MakeImage("NoMovePanel", root, 0, 0, 0, 0, "white", Color(0.f, 0.f, 0.f, 0.f));
    if (RectTransform* rect = dim.gameObject().GetComponent<RectTransform>()) rect->StretchToParent();
    dim.raycastTarget = true;  // no drag while it shows
    Image& notice = NoMoreMovePicture(dim.transform());
    notice.transform().SetLocalScale({0.f, 0.f, 1.f});
    dim.gameObject().SetActive(false);

    // The pointing hand: a finger whose tip rests on the point it shows, over a soft ring that
    // pulses when it taps. The whole hand fades through its group.
    GameObject& handGo = MakeRect("Hand", root, 0, 0, 10, 10);
    CanvasGroup& handGroup = handGo.AddComponent<CanvasGroup>();
    handGroup.alpha = 0.f;
    handGroup.interactable = false;
    handGroup.blocksRaycasts = false;
    Image& ring = MakeImage("Ring", handGo.transform(), 0, 0, 84, 84, "circle", Color(1.f, 1.f, 1.f, 0.45f));
    ring.raycastTarget = false;
    Image& core = MakeImage("Core", ring.transform(), 0, 0, 34, 34, "circle", Color::FromHex(0xFFC83D));
    core.raycastTarget = false;
    // The icon font's pointing hand (its fingertip is near the glyph's top, a little left of centre),
    // drawn in ink a few times around the light one so it reads on dark cells and on light ones.
    const char* kHandGlyph = "\xEF\x89\x9A";
    const float kHandSize = 150.f;
    const float handX = 22.f, handY = -80.f;
    const Vector2 inkOffsets[] = {{-4, 0}, {4, 0}, {0, -4}, {0, 4}, {5, -6}};
    for (const Vector2& o : inkOffsets) {
        Text& ink = MakeText("HandInk", ring.transform(), handX + o.x, handY + o.y, 170, 170, kHandGlyph,
                             kHandSize, kInk);
        ink.fontStyle = FontFace::Icon;
        ink.wrap = false;
        ink.raycastTarget = false;
    }
    Text& finger =
        MakeText("HandLight", ring.transform(), handX, handY, 170, 170, kHandGlyph, kHandSize, kLight);
    finger.fontStyle = FontFace::Icon;
    finger.wrap = false;
    finger.raycastTarget = false;
    handGo.SetActive(false);

    GameObject& uiGo = GameObject::Create("TutorialUI");
    TutorialUI& ui = uiGo.AddComponent<TutorialUI>();
    ui.tfmHand = &handGo.transform();
    ui.imgHand = &ring;
    ui.cgHand = &handGroup;
    ui.sprtHandOrigin = "circle";
    ui.tfmNoMovePanel = &dim.gameObject();
    ui.imgNoMovePanel = &dim;
    ui.imgNoMove = &notice;
    ui.txtGuide = &guide;
    controller.tutorialUI = &ui;

    GameObject& loaderGo = GameObject::Create("LoadBoardByJson");
    LoadBoardByJson& loader = loaderGo.AddComponent<LoadBoardByJson>();

    GameObject& actionGo = GameObject::Create("TutorialAction");
    TutorialAction& action = actionGo.AddComponent<TutorialAction>();
    action.loadBoard = &loader;
    action.tfmRotateBtn = root.Find("RotateButton");
    action.tfmReSpawnBtn = root.Find("ShuffleButton");

    Ref<TutorialAction> act(&action);
    auto step = [act](void (TutorialAction::*f)()) {
        return [act, f] {
            if (act) (act.Get()->*f)();
        };
    };
    controller.lstTutoEvent = {step(&TutorialAction::FirstAction), step(&TutorialAction::SecondAction),
                               step(&TutorialAction::ThirdAction), step(&TutorialAction::FourthAction),
                               step(&TutorialAction::FifthAction), step(&TutorialAction::SkipAction)};
    skip.onClick.Subscribe(step(&TutorialAction::SkipAction));

    // In the guided game the shuffle button leads on from the step where nothing fits, and only
    // there; the next step deals the new tray, so the lesson costs no coins and no stock.
    if (Transform* shuffleTfm = root.Find("ShuffleButton")) {
        if (Button* shuffle = shuffleTfm->GetComponent<Button>()) {
            shuffle->onClick.Clear();
            shuffle->onClick.Subscribe([act] {
                if (act && act->GuidedStep() == 3) act->DoNextAction();
            });
        }
    }
}

}  // namespace scenes
