// The no-internet panel (a dim layer and a card with its close button) above
// every game canvas but the scene fade, the connectivity watch that opens it,
// and the other store and network objects that live for the whole run.
#include "scenes/NetworkPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/services/InAppReviewController.h"
#include "game/services/NTPTime.h"
#include "game/services/NetworkChecker.h"
#include "game/services/PlayOnLogoAd.h"
#include "game/services/WorldAPITime.h"
#include "game/ui/NetworkCheckerHub.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

constexpr int kPanelSortingOrder = 90;  // above the popups (20), under the scene fade (100)
constexpr float kRecheckSeconds = 1.f;
const Color kInk = Color::FromHex(0x5a3a1e);

}  // namespace

void BuildNetworkPanel() {
    GameObject& canvasGo = MakeCanvas("NetworkCanvas", kPanelSortingOrder);
    GameObject& panel = CreateUIObject("NetworkCheckerHub", &canvasGo.transform());
    RectOf(panel)->StretchToParent();
    Image& dim = panel.AddComponent<Image>();
    dim.color = Color(0.f, 0.f, 0.f, 0.7f);  // takes every touch while the panel is up

    GameObject& body = MakeRect("Main", panel.transform(), 0, 40, 900, 760);
    Image& card = MakeImage("Card", body.transform(), 0, 0, 900, 760, "panel");
    card.type = Image::Type::Sliced;
    Text& title = MakeText("Title", body.transform(), 0, 250, 820, 120, "No internet", 80, kInk);
    title.fontStyle = FontFace::Bold;
    title.raycastTarget = false;
    title.ShrinkToFit(48);  // one line in every language
    Text& hint =
        MakeText("Hint", body.transform(), 0, 90, 800, 180,
                 "Check your connection, then tap Close to go on playing.", 44, Color::FromHex(0x7a5a3e));
    hint.raycastTarget = false;
    hint.resizeTextForBestFit = true;  // the longer languages shrink a little rather than spill
    hint.resizeTextMinSize = 32;
    Image& closeFace = MakeImage("Close", body.transform(), 0, -200, 520, 150, "button_green");
    closeFace.type = Image::Type::Sliced;
    Button& close = closeFace.gameObject().AddComponent<Button>();
    close.targetGraphic = &closeFace;
    Text& label = MakeText("Label", closeFace.transform(), 0, 6, 480, 120, "Close", 64);
    label.fontStyle = FontFace::Bold;
    label.raycastTarget = false;
    label.ShrinkToFit(40);

    NetworkCheckerHub& hub = panel.AddComponent<NetworkCheckerHub>();
    hub.main = &body.transform();
    hub.txtTitle = &title;
    hub.txtHint = &hint;
    hub.txtClose = &label;
    close.onClick.Subscribe([hubRef = Ref<NetworkCheckerHub>(&hub)] {
        if (hubRef) hubRef->Close();
    });
    panel.SetActive(false);

    GameObject& checkerGo = GameObject::Create("NetworkChecker");
    NetworkChecker& checker = checkerGo.AddComponent<NetworkChecker>();
    checker.recheckTime = kRecheckSeconds;
    checker._networkCheckerHub = Ref<INetworkErrorPanel>::FromControl(&hub, hub.Control());

    GameObject& timeGo = GameObject::Create("NetworkTime");
    timeGo.AddComponent<NTPTime>();
    timeGo.AddComponent<WorldAPITime>();
    DontDestroyOnLoad(timeGo);

    GameObject& reviewGo = GameObject::Create("InAppReviewController");
    reviewGo.AddComponent<InAppReviewController>().dontDestroyOverload = true;

    GameObject& logoGo = GameObject::Create("PlayOnLogoAd");
    PlayOnLogoAd& logo = logoGo.AddComponent<PlayOnLogoAd>();
    logo.adLocation = platform::AudioAdLocation::TopLeft;
    logo.location[0] = 40;
    logo.location[1] = 260;  // under the game screen's top bar
    logo.logoAdSize = 150;
}

}  // namespace scenes
