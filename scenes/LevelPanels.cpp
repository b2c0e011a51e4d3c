/*
 * Builds the level label and three goal displays under the canvas, and stores pointers to them in
 * the MissionController. The gem row, the collect-total badge and the score bar all start
 * inactive; only the label is visible after the build. MakeBadge serves both gem displays, while
 * TopAnchored places every top-level element from the PanelLayout chosen for phone or tablet.
 */
#include "scenes/LevelPanels.h"

#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/board/BlockMission.h"
#include "game/board/MissionController.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DataCondition.h"
#include "scenes/UIBuilder.h"

namespace scenes {
using namespace engine;

namespace {

// Positions from the top edge of the canvas. On phones the controller moves the gem panel and
// the label (the rows it uses sit above the board); tablets keep these.
struct PanelLayout {
    float labelY;
    float gemPanelY;  // bottom edge of the gem panels
    float scoreBarY;
};
constexpr PanelLayout kPhonePanels{-135.f, -300.f, -250.f};
constexpr PanelLayout kTabletPanels{-70.f, -230.f, -175.f};

constexpr float kBadge = 120.f;
const Color kLabel = Color::FromHex(0xF4F1E8);
const Color kGold = Color::FromHex(0xFFC83D);

// Pins the rect to the parent's top centre, so a negative y moves it down. It overwrites the
// position given at creation and must therefore run after it. The pivot decides which point lands
// on y: with pivot y 0, a panel 120 high at -300 spans -300 to -180.
RectTransform& TopAnchored(GameObject& go, float y, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform& rect = *RectOf(go);
    rect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition({0.f, y});
    return rect;
}

// Keeps decoration from catching pointer hits, and returns the same image so the call can wrap a
// MakeImage.
Image& Plain(Image& image) {
    image.raycastTarget = false;
    return image;
}

Text& Label(const std::string& name, Transform& parent, float x, float y, float w, float h,
            const std::string& s, float size, Color color) {
    Text& t = MakeText(name, parent, x, y, w, h, s, size, color);
    t.fontStyle = FontFace::Bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return t;
}

// A goal counter: one line that shrinks to its box as the number grows.
Text& Number(const std::string& name, Transform& parent, float x, float y, float w, float h, float size,
             Color color) {
    Text& t = Label(name, parent, x, y, w, h, "0", size, color);
    t.ShrinkToFit(size * 0.4f);
    return t;
}

// Makes one goal badge with its glow and check mark hidden. They are hidden in different ways: the
// glow's whole object is inactive, while only the Image component of the check is disabled, so
// showing each needs the matching call.
BlockMission& MakeBadge(const std::string& name, Transform& parent, float x, const std::string& gem) {
    GameObject& go = MakeRect(name, parent, x, kBadge * 0.5f, kBadge, kBadge);
    BlockMission& badge = go.AddComponent<BlockMission>();
    Image& glow =
        Plain(MakeImage("Effect", go.transform(), 0, 0, kBadge * 1.5f, kBadge * 1.5f, "glow", kGold));
    glow.gameObject().SetActive(false);
    badge.gobjEffect = &glow.gameObject();
    badge.imgAvt = &Plain(MakeImage("Gem", go.transform(), 0, 12, kBadge * 0.7f, kBadge * 0.7f, gem));
    badge.txtCount = &Number("Count", go.transform(), 0, -40, kBadge, 56, 40, kLabel);
    Image& done =
        Plain(MakeImage("Done", go.transform(), 34, 30, 48, 48, "icon_check", Color::FromHex(0x6BD66B)));
    done.SetEnabled(false);
    badge.imgComplete = &done;
    return badge;
}

}  // namespace

// Each call creates another object; nothing here looks for an existing one.
DataCondition& AddDataCondition() {
    return GameObject::Create("DataCondition").AddComponent<DataCondition>();
}

// The level number is read from GameState once, during the build, so currentLevel must be set
// before this runs.
void BuildMissionPanels(MissionController& missions, Transform& canvasRoot, bool phone) {
    const PanelLayout& L = phone ? kPhonePanels : kTabletPanels;

    Text& level = Label("LevelLabel", canvasRoot, 0, 0, 500, 70,
                        "Level " + std::to_string(GameState::currentLevel), 52, kLabel);
    TopAnchored(level.gameObject(), L.labelY);
    missions.rtfmLevel = RectOf(level);

    // Per-colour badges, one per gem colour in colour order; a level activates the ones it needs.
    GameObject& gems = MakeRect("MissionBlock", canvasRoot, 0, 0, 4 * kBadge + 120.f, kBadge);
    missions.rctfMissionBlock = &TopAnchored(gems, L.gemPanelY, {0.5f, 0.f});
    missions.gobjMissionBlock = &gems;
    // Emptied first so that a second build doesn't leave pointers to earlier badges ahead of the
    // new ones. In both lists the index is the gem colour.
    missions.lstSpriteBlock.clear();
    missions.lstBlockMission.clear();
    // The active badges line up side by side, centred.
    auto& row = gems.AddComponent<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    // Four badges and three gaps take 4 * 120 + 3 * 30 = 570, which fits the 600 wide panel.
    row.spacing = 30.f;
    for (int colour = 0; colour < 4; ++colour) {
        const std::string sprite = "gem_" + std::to_string(colour);
        BlockMission& badge = MakeBadge("Badge " + std::to_string(colour), gems.transform(), 0, sprite);
        badge.gameObject().SetActive(false);
        missions.lstSpriteBlock.push_back(sprite);
        missions.lstBlockMission.push_back(&badge);
    }
    // The panel and its badges are switched separately: a badge shows only when both are active.
    gems.SetActive(false);

    // The collect-total badge.
    GameObject& total = MakeRect("MissionCountBlock", canvasRoot, 0, 0, kBadge * 2.f, kBadge);
    missions.rctfMissionCountBlock = &TopAnchored(total, L.gemPanelY, {0.5f, 0.f});
    missions.gobjMissionCountBlock = &total;
    BlockMission& totalBadge = MakeBadge("BadgeTotal", total.transform(), 0, "gem_0");
    // No layout group places this badge, so it is anchored by hand to the panel's bottom centre.
    // Raised by 60, half its size, it fills the panel's height exactly.
    RectOf(totalBadge)->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    RectOf(totalBadge)->SetAnchoredPosition({0.f, kBadge * 0.5f});
    missions.blockTotal = &totalBadge;
    missions.TfmBlockTotal = &total.transform();
    total.SetActive(false);

    // The score bar: 450 wide, so its marker starts at the left end (-225).
    GameObject& score = MakeRect("MissionScore", canvasRoot, 0, 0, 720, 70);
    TopAnchored(score, L.scoreBarY);
    Image& barBg = Plain(MakeImage("Bar", score.transform(), 0, 0, 450, 36, "bar_bg"));
    barBg.type = Image::Type::Sliced;
    Image& fill = Plain(MakeImage("Fill", barBg.transform(), 0, 0, 450, 36, "bar_fill"));
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // An empty fill matches the marker's start at the left end; at 0.5 the fill would end at x =
    // 0.
    fill.fillAmount = 0.f;
    missions.imgFillScore = &fill;
    Image& handle = Plain(MakeImage("Handle", score.transform(), -225, 0, 44, 44, "circle", kGold));
    missions.tfmHandle = &handle.transform();
    // The number boxes are 120 wide around -300 and 300, so they reach the panel's edges at 360
    // and stop 15 short of the bar's ends.
    missions.txtScoreCur = &Number("Current", score.transform(), -300, 0, 120, 60, 40, kLabel);
    missions.txtScoreFinish = &Number("Target", score.transform(), 300, 0, 120, 60, 40, kGold);
    missions.gobjMissionScore = &score;
    score.SetActive(false);
}

}  // namespace scenes
