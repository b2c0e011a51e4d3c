/*
 * Builds the notice's object tree in code and returns its root with the components already wired.
 * The cover and the bottom strip are siblings under the root, so hiding the cover leaves the strip
 * as it is. The icon and the label are children of the cover and show only while it is active. The
 * two components come last because they are handed objects made earlier.
 */
#include "game/services/InformCanvas.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/services/Inform.h"

namespace Kel::Ad::Utils {

engine::GameObject& InformCanvas(engine::Transform* parent) {
    engine::GameObject& root = engine::CreateUIObject("InformCanvas", parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 30000;  // above every screen and popup
    root.AddComponent<engine::CanvasScaler>();

    // The cover catches every touch while the ad is on its way.
    engine::GameObject& cover = engine::CreateUIObject("Cover", &root.transform());
    engine::RectOf(cover)->StretchToParent();
    auto& shade = cover.AddComponent<engine::Image>();
    shade.color = engine::Color(0.f, 0.f, 0.f, 0.75f);
    shade.raycastTarget = true;

    engine::GameObject& icon = engine::CreateUIObject("Icon", &cover.transform());
    engine::RectOf(icon)->SetSizeDelta({160.f, 160.f});
    engine::RectOf(icon)->SetAnchoredPosition({0.f, 80.f});
    icon.AddComponent<engine::Image>().color = engine::Color(1.f, 0.8f, 0.2f, 1.f);

    engine::GameObject& loading = engine::CreateUIObject("LoadingText", &cover.transform());
    engine::RectOf(loading)->SetSizeDelta({800.f, 100.f});
    engine::RectOf(loading)->SetAnchoredPosition({0.f, -80.f});
    auto& text = loading.AddComponent<engine::Text>();
    text.text = "Loading...";
    text.fontSize = 56.f;
    text.color = engine::Color::white();

    engine::GameObject& banner = engine::CreateUIObject("BannerCover", &root.transform());
    auto* bannerRect = engine::RectOf(banner);
    // Anchored to both bottom corners, the strip takes its width from the parent, so a size delta
    // of 0 across means full width. The bottom pivot makes its height grow upward from the edge.
    bannerRect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    bannerRect->SetPivot({0.5f, 0.f});
    bannerRect->SetAnchoredPosition({0.f, 0.f});
    bannerRect->SetSizeDelta({0.f, kBannerCoverHeight});
    auto& bannerImage = banner.AddComponent<engine::Image>();
    bannerImage.color = engine::Color(0.12f, 0.1f, 0.08f, 1.f);
    bannerImage.raycastTarget = false;

    // The icon and label are also switched off on their own, so activating the cover alone shows
    // just the shade.
    cover.SetActive(false);
    icon.SetActive(false);
    loading.SetActive(false);

    auto& inform = root.AddComponent<Inform>();
    inform.gobjCover = cover;
    inform.gobjBanner = banner;
    auto& animation = root.AddComponent<ShowAnimation>();
    animation.gobjIcon = icon;
    animation.gobjLoadingTxt = loading;
    return root;
}

}  // namespace Kel::Ad::Utils
