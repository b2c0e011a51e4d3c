#include "platform/EngineStorePresenter.h"

#include <array>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace platform {
namespace {

constexpr int kStoreSortingOrder = 32100;  // above the game, its notices and the ads

engine::GameObject& StoreCanvas(const char* name) {
    engine::GameObject& root = engine::CreateUIObject(name);
    root.AddComponent<engine::Canvas>().sortingOrder = kStoreSortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    engine::DontDestroyOnLoad(root);
    return root;
}

engine::GameObject& Box(engine::Transform& parent, const char* name, engine::Vector2 at, engine::Vector2 size,
                        engine::Color color, const char* sprite = nullptr) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    engine::RectOf(go)->SetSizeDelta(size);
    engine::RectOf(go)->SetAnchoredPosition(at);
    auto& image = go.AddComponent<engine::Image>();
    if (sprite) {
        image.SetSprite(sprite);
        if (std::string(sprite) == "rounded") image.type = engine::Image::Type::Sliced;
    }
    image.color = color;
    return go;
}

engine::Text& Label(engine::GameObject& parent, const std::string& text, float size, engine::Color color) {
    engine::GameObject& go = engine::CreateUIObject("Label", &parent.transform());
    engine::RectOf(go)->StretchToParent();
    auto& label = go.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// The logo's jingle: two quick rising chimes, made once for the output's rate.
engine::AudioClipPtr LogoJingle() {
    static engine::AudioClipPtr clip;
    static int rate = 0;
    const int outputRate = engine::Audio::Device().OutputRate();
    if (!clip || rate != outputRate) {
        std::array<engine::SynthNote, 2> notes{};
        notes[0].duration = 0.18f;
        notes[0].frequency = engine::NoteFrequency(7);  // E5
        notes[0].wave = engine::Wave::Triangle;
        notes[0].decay = 6.f;
        notes[1] = notes[0];
        notes[1].start = 0.16f;
        notes[1].duration = 0.4f;
        notes[1].frequency = engine::NoteFrequency(12);  // A5
        notes[1].overtone = 0.2f;
        clip = std::make_shared<engine::AudioClip>(
            engine::Synthesize("AudioLogoJingle", notes, outputRate, 0.5f));
        rate = outputRate;
    }
    return clip;
}

}  // namespace

void EngineStorePresenter::PresentReviewSheet(std::function<void(int)> onClosed) {
    if (sheet_) CloseReviewSheet(0);
    onClosed_ = std::move(onClosed);
    engine::GameObject& root = StoreCanvas("[LocalReview]");
    engine::GameObject& dim = Box(root.transform(), "Dim", {0, 0}, {0, 0}, engine::Color(0, 0, 0, 0.55f));
    engine::RectOf(dim)->StretchToParent();
    engine::GameObject& sheet = Box(dim.transform(), "Sheet", {0, -560}, {1000, 640},
                                    engine::Color(0.97f, 0.97f, 0.97f, 1.f), "rounded");
    const engine::Color ink(0.15f, 0.15f, 0.2f, 1.f);
    Label(Box(sheet.transform(), "Title", {0, 220}, {900, 100}, engine::Color(0, 0, 0, 0)),
          "Enjoying Tessera?", 64, ink);
    Label(Box(sheet.transform(), "Hint", {0, 130}, {900, 70}, engine::Color(0, 0, 0, 0)),
          "Tap a star to rate it on the store.", 40, ink);
    for (int star = 1; star <= 5; ++star) {
        engine::GameObject& go =
            Box(sheet.transform(), ("Star" + std::to_string(star)).c_str(),
                {static_cast<float>((star - 3) * 170), 0}, {150, 150}, engine::Color::white(), "star_empty");
        auto& button = go.AddComponent<engine::Button>();
        button.targetGraphic = go.GetComponent<engine::Image>();
        button.onClick.Subscribe([this, star] { CloseReviewSheet(star); });
    }
    engine::GameObject& later = Box(sheet.transform(), "NotNow", {0, -200}, {420, 120},
                                    engine::Color(0.85f, 0.87f, 0.9f, 1.f), "rounded");
    auto& button = later.AddComponent<engine::Button>();
    button.targetGraphic = later.GetComponent<engine::Image>();
    Label(later, "Not now", 52, ink);
    button.onClick.Subscribe([this] { CloseReviewSheet(0); });
    sheet_ = root;
}

void EngineStorePresenter::CloseReviewSheet(int stars) {
    if (!sheet_) return;
    engine::Destroy(*sheet_);
    sheet_.Reset();
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (closed) closed(stars);
}

void EngineStorePresenter::ShowLogo(float x, float y, float size) {
    HideLogo();
    engine::GameObject& root = StoreCanvas("[LocalAudioLogo]");
    engine::GameObject& logo = engine::CreateUIObject("Logo", &root.transform());
    auto* rect = engine::RectOf(logo);
    rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});  // positions come from the top-left corner
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition({x, -y});
    auto& disc = logo.AddComponent<engine::Image>();
    disc.SetSprite("circle");
    disc.color = engine::Color(0.55f, 0.25f, 0.85f, 1.f);
    Label(logo, "Ad", size * 0.36f, engine::Color::white()).fontStyle = engine::FontFace::Bold;
    logo_ = root;
    // The game's sound is paused while the ad plays; the ad's own sound is not.
    engine::VoiceParams params;
    params.ignorePause = true;
    params.priority = 0;
    logoVoice_ = engine::Audio::Play(LogoJingle(), params);
}

void EngineStorePresenter::HideLogo() {
    if (logoVoice_ != engine::kNoVoice) engine::Audio::Stop(logoVoice_);
    logoVoice_ = engine::kNoVoice;
    if (!logo_) return;
    engine::Destroy(*logo_);
    logo_.Reset();
}

}  // namespace platform
