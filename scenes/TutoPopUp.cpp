/*
 * Builds the goal tutorial popup under a given canvas and connects it to its controller. The
 * widgets are made first, from the back to the front: a touch blocker, then the panel with its
 * texts, the clip, the cover over it and the buttons. After that the texts, page buttons and
 * moving panel go to the ModeTutoUI, while the clip player, cover and close button go to the
 * controller. The buttons call only the controller, which holds the UI component. The blocker, the
 * panel and both page buttons start inactive, so nothing shows after the build.
 */
#include "scenes/TutoPopUp.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UITween.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/ModeTutoUI.h"
#include "game/ui/TutoClips.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

const Color kInk = Color::FromHex(0x5a3a1e);
const Color kLight = Color::FromHex(0xF4F1E8);

// Sizes and places in the popup canvas's 1080 x 1920 reference units.
constexpr Vector2 kPanel{940.f, 1380.f};
// Shared by the clip and its cover, which must match or the clip would show at the edges. The
// frame is 24 larger, a 12 unit border all round.
constexpr Vector2 kClip{780.f, 640.f};
constexpr float kClipY = 110.f;
constexpr Vector2 kButton{150.f, 130.f};

Button& IconButton(const std::string& name, Transform& parent, float x, float y, Vector2 size,
                   const char* sprite, const char* icon) {
    Image& image = MakeImage(name, parent, x, y, size.x, size.y, sprite);
    image.type = Image::Type::Sliced;
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The icon takes 60 percent of the shorter side: 78 units on a 150 x 130 button, 66 on the 110
    // square one.
    const float side = std::min(size.x, size.y) * 0.6f;
    Image& glyph = MakeImage("Icon", image.transform(), 0, 6, side, side, icon, kLight);
    glyph.raycastTarget = false;
    return button;
}

// The cover over the clip: "open" fades it away, "close" brings it back; each state's length is
// the time the controller waits for it.
Animator& BuildCover(Transform& parent) {
    Image& cover = MakeImage("Cover", parent, 0, kClipY, kClip.x, kClip.y, "panel_dark");
    cover.type = Image::Type::Sliced;
    cover.raycastTarget = false;
    Animator& animator = cover.gameObject().AddComponent<Animator>();
    const float seconds = ModeTutoController::kCoverSeconds;
    Ref<Image> coverRef(&cover);
    auto fadeTo = [coverRef, seconds](float alpha) {
        if (coverRef) {
            // Stops a fade still running on the cover; otherwise an open soon followed by a close
            // would leave two tweens pulling the alpha in opposite directions.
            Tween::KillTarget(coverRef);
            UITween::Fade(*coverRef, alpha, seconds).SetEase(Ease::Linear);
        }
    };
    animator.AddState("close", seconds, [fadeTo](Animator&) { fadeTo(1.f); });
    animator.AddState("open", seconds, [fadeTo](Animator&) { fadeTo(0.f); });
    animator.AddTransition(Animator::Transition::OnTrigger("", "open", "open"));
    animator.AddTransition(Animator::Transition::OnTrigger("", "close", "close"));
    // Starts closed, so the clip is hidden until the open trigger.
    animator.SetDefaultState("close");
    return animator;
}

}  // namespace

void BuildTutoPopUp(ModeTutoController& controller, Transform& canvasRoot) {
    GameObject& root = CreateUIObject("PopUpTutoMode", &canvasRoot);
    RectOf(root)->StretchToParent();
    ModeTutoUI& ui = root.AddComponent<ModeTutoUI>();

    // Takes every touch while the popup is open.
    Image& black = MakeImage("BlackPanel", root.transform(), 0, 0, 0, 0, "", Color(0.f, 0.f, 0.f, 0.f));
    RectOf(black)->StretchToParent();
    // Invisible even when active, since its alpha is 0. It comes before the panel so that the
    // panel's buttons lie above it.
    black.gameObject().SetActive(false);

    // Waits at the hidden height, where the slide in begins.
    Image& panel = MakeImage("Panel", root.transform(), 0, ModeTutoUI::kHiddenY, kPanel.x, kPanel.y, "panel");
    panel.type = Image::Type::Sliced;
    Transform& t = panel.transform();

    Text& title = MakeText("ModeName", t, 0, 580, 700, 110, "", 64, kInk);
    title.fontStyle = FontFace::Bold;
    title.raycastTarget = false;
    title.ShrinkToFit(28.f);
    Text& counter = MakeText("TutoMode", t, 0, 480, 400, 70, "", 44, kInk);
    counter.raycastTarget = false;
    counter.ShrinkToFit(24.f);

    Image& frame = MakeImage("ClipFrame", t, 0, kClipY, kClip.x + 24, kClip.y + 24, "panel_white");
    frame.type = Image::Type::Sliced;
    frame.raycastTarget = false;
    GameObject& clipGo = MakeRect("Clip", t, 0, kClipY, kClip.x, kClip.y);
    VideoPlayer& player = clipGo.AddComponent<VideoPlayer>();
    player.isLooping = true;
    // Built after the clip so that it lies on top of it.
    Animator& cover = BuildCover(t);

    Text& guide = MakeText("Guide", t, 0, -385, 800, 250, "", 46, kInk);
    guide.raycastTarget = false;
    guide.wrap = true;
    // Long guides wrap and then shrink from 46 down to 22 at the least to fit the 800 x 250 box.
    guide.resizeTextForBestFit = true;
    guide.resizeTextMinSize = 22.f;

    Button& back = IconButton("Back", t, -320, -590, kButton, "button_blue", "icon_back");
    Button& next = IconButton("Next", t, 320, -590, kButton, "button_green", "icon_play");
    Button& close = IconButton("Close", t, 400, 620, {110, 110}, "button_red", "icon_close");
    back.gameObject().SetActive(false);
    next.gameObject().SetActive(false);
    panel.gameObject().SetActive(false);

    ui.gobjBack = &back.gameObject();
    ui.gobjNext = &next.gameObject();
    ui.txtTutoMode = &counter;
    ui.txtModeName = &title;
    ui.txtGuide = &guide;
    ui.btnNext = &next;
    ui.btnBack = &back;
    ui.imgBlackPanel = &black;
    // The panel's transform, not the root's: the slide must leave the full screen blocker in
    // place.
    ui.tfmPopupUp = &t;

    controller.modeTutoUi = &ui;
    controller.gobjCloseBtn = &close.gameObject();
    controller.vidPlayer = &player;
    controller.animatorCover = &cover;
    controller.lstTutoVid = tutoclips::MakeTutoClips();

    // The handlers outlive this call, so they hold a Ref and test it before each use.
    Ref<ModeTutoController> ref(&controller);
    next.onClick.Subscribe([ref] {
        if (ref) ref->OnNextBtnClick();
    });
    back.onClick.Subscribe([ref] {
        if (ref) ref->OnBackBtnClick();
    });
    close.onClick.Subscribe([ref] {
        if (ref) ref->CloseTutoMode();
    });
}

}  // namespace scenes
