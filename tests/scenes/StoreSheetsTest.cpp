// The local store's review sheet and the audio logo unit as the player meets
// them: drawn on the engine's screen, answered by a tap or by their own time.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/services/InAppReviewController.h"
#include "game/services/PlayOnLogoAd.h"
#include "platform/DeviceServices.h"
#include "platform/EngineQueuePump.h"
#include "platform/EngineStorePresenter.h"
#include "platform/LocalStoreServices.h"
#include "tests/scenes/SceneScreenshot.h"

namespace {

// Runs the local device services on a headless engine with a silent audio device and short delays.
// Members are destroyed in reverse order, so the engine goes before the services, and the queue
// both use goes last. The event system is a shared instance, which is why the constructor resets
// it.
struct Store {
    platform::MainThreadQueue queue;
    platform::ServiceSettings settings;
    std::unique_ptr<platform::LocalDeviceServices> local;
    engine::Harness h;
    engine::EventSystem& es = engine::EventSystem::current();
    engine::EventToken pump = 0;
    // Not owned: Audio::Init takes the device, and this pointer is only for rendering samples by
    // hand.
    engine::NullAudioDevice* audio = nullptr;

    Store() {
        settings.reachabilitySource = "online";
        // The first ad should be ready after roughly 0.1 + 0.2 seconds and then play for 1 second,
        // which fits the 2-second limits in the tests. The fill delay also leaves a visible gap
        // between one ad and the next.
        settings.audioAdInitDelaySeconds = 0.1;
        settings.audioAdFillDelaySeconds = 0.2;
        settings.audioAdSeconds = 1.0;
        auto device = std::make_unique<engine::NullAudioDevice>();
        audio = device.get();
        engine::Audio::Init(std::move(device));
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        pump = platform::PumpWithEngine(h.engine(), queue);
        local = std::make_unique<platform::LocalDeviceServices>(settings, "/nonexistent", true, queue);
        PlayOnLogoAd::ResetForTests();
        engine::Camera::main();
    }
    // The pump is unsubscribed while the engine and the queue still exist. The pause is global
    // audio state, so it is lifted here in case a test ended in the middle of an ad.
    ~Store() {
        h.engine().onFrameStart.Unsubscribe(pump);
        PlayOnLogoAd::ResetForTests();
        engine::Audio::SetPaused(false);
    }
    // The cast is unchecked and holds only as long as the local services use an
    // EngineStorePresenter.
    platform::EngineStorePresenter& Presenter() {
        return static_cast<platform::EngineStorePresenter&>(local->Presenter());
    }
    // Adds the component inside the factory handed to BuildObject, so the object is assembled as
    // part of the build. The engine keeps the object; the reference is valid only while it lives.
    template <class T>
    T& Make() {
        engine::GameObject& o = h.engine().BuildObject(
            []() -> engine::GameObject& {
                engine::GameObject& go = engine::GameObject::Create("StoreObject");
                go.AddComponent<T>();
                return go;
            },
            nullptr);
        return *o.GetComponent<T>();
    }
    // Aims at the transform's position, which must lie inside the target for the press to hit it.
    // Press and release each get a frame of their own.
    void Tap(engine::GameObject& target) {
        const engine::Vector2 at =
            engine::Camera::main().WorldToScreenPoint(target.transform().position()).xy();
        es.PointerDown(at);
        h.Step();
        es.PointerUp(at);
        h.Step();
    }
};

// Depth-first search that includes the root itself. With duplicate names the first in child order
// wins; null means no match.
engine::GameObject* Child(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = Child(child->gameObject(), name)) return found;
    return nullptr;
}

// Both rounds use the same controller and service, so the second request also proves that the
// sheet can open again after an answer.
TEST(StoreSheets, TheReviewSheetRecordsTheStarsTappedOrNotNow) {
    Store s;
    InAppReviewController& review = s.Make<InAppReviewController>();
    auto& service = static_cast<platform::LocalReviewService&>(*s.local->View().review);
    for (const char* button : {"Star4", "NotNow"}) {
        SCOPED_TRACE(button);
        review.ReviewRequest();
        ASSERT_TRUE(s.h.RunUntil([&] { return s.Presenter().ReviewSheet() != nullptr; }, 1.f));
        s.h.RunFor(0.2f);
        // Only the first round compares the picture, since the sheet is the same in both.
        if (std::string(button) == "Star4") {
            EXPECT_EQ(testutil::CompareWithReference("review_sheet", 1080, 1920), "");
        }
        engine::GameObject* target = Child(*s.Presenter().ReviewSheet(), button);
        ASSERT_NE(target, nullptr);
        s.Tap(*target);
        s.h.RunFor(0.1f);
        EXPECT_EQ(s.Presenter().ReviewSheet(), nullptr);
    }
    EXPECT_EQ(service.Requests(), 2);
    // Answers are kept in the order given: 4 for the fourth star, 0 for declining.
    EXPECT_EQ(service.Answers(), (std::vector<int>{4, 0}));
}

TEST(StoreSheets, TheLogoShowsWhileTheAdPlaysWithTheGamesSoundPaused) {
    Store s;
    PlayOnLogoAd& logo = s.Make<PlayOnLogoAd>();
    ASSERT_TRUE(s.h.RunUntil([&] { return logo.isAvailable; }, 2.f));
    logo.SetTurnOnAd(true);
    logo.ShowLogoAd();
    s.h.Step();
    ASSERT_NE(s.Presenter().Logo(), nullptr);
    EXPECT_TRUE(engine::Audio::IsPaused());
    EXPECT_EQ(testutil::CompareWithReference("audio_logo_ad", 1080, 1920), "");
    // Nothing is tapped here; the logo has to leave by itself when its 1 second is over.
    ASSERT_TRUE(s.h.RunUntil([&] { return s.Presenter().Logo() == nullptr; }, 2.f));
    EXPECT_FALSE(engine::Audio::IsPaused());
    EXPECT_FALSE(logo.isAvailable) << "the next ad fills a while later";
    ASSERT_TRUE(s.h.RunUntil([&] { return logo.isAvailable; }, 2.f));
}

// Pulls the next block from the device and looks for a sample that is not exactly zero. Each call
// advances the playback, so a sound that does not loop can run out between calls.
bool Audible(engine::NullAudioDevice& device, size_t frames = 2048) {
    std::vector<float> out(frames);
    device.Render(out);
    for (float v : out)
        if (v != 0.f) return true;
    return false;
}

TEST(StoreSheets, TheLogosJinglePlaysThroughTheGamesSoundPause) {
    Store s;
    auto hum = std::make_shared<engine::AudioClip>();
    // A constant level has no zero samples that could pass for silence. The clip is short against
    // blocks of 2048, so it is looped to last through the whole test.
    hum->samples.assign(4410, 0.3f);
    engine::VoiceParams loop;
    loop.loop = true;
    const engine::VoiceHandle game = engine::Audio::Play(hum, loop);
    // Without this baseline, the silence expected later could simply mean the hum never played.
    ASSERT_TRUE(Audible(*s.audio));

    PlayOnLogoAd& logo = s.Make<PlayOnLogoAd>();
    ASSERT_TRUE(s.h.RunUntil([&] { return logo.isAvailable; }, 2.f));
    logo.SetTurnOnAd(true);
    logo.ShowLogoAd();
    s.h.Step();
    ASSERT_TRUE(engine::Audio::IsPaused());
    const engine::VoiceHandle jingle = s.Presenter().LogoVoice();
    ASSERT_NE(jingle, engine::kNoVoice);
    EXPECT_TRUE(Audible(*s.audio)) << "the ad's own sound is heard while the game's waits";
    // With the jingle stopped, only the game's hum could still be heard, so silence now shows that
    // the pause holds it back. The handle still counts as playing: the voice is suspended, not
    // ended.
    engine::Audio::Stop(jingle);
    EXPECT_FALSE(Audible(*s.audio)) << "the game's sound stays paused";
    EXPECT_TRUE(engine::Audio::IsPlaying(game));

    ASSERT_TRUE(s.h.RunUntil([&] { return s.Presenter().Logo() == nullptr; }, 2.f));
    EXPECT_EQ(s.Presenter().LogoVoice(), engine::kNoVoice);
    EXPECT_TRUE(Audible(*s.audio)) << "the game's sound comes back after the ad";
}

}  // namespace
