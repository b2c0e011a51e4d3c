/*
 * Runs two routines side by side from the start: one animates the label, the other leads to the
 * home scene. The second first awaits the store check, then waits until the screen has been
 * visible long enough, and only then changes scene. A failed or declined check simply returns and
 * lets the start-up go on, whereas a started update never returns to it. Both controllers are
 * optional injections.
 */
#include "game/services/OpenAds.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/core/Time.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/TranslateController.h"
#include "platform/AppQuit.h"
#include "platform/DeviceServices.h"

void OpenAds::Inject(engine::DiContainer& container) {
    sceneController_ = engine::Ref<SceneController>(container.TryResolve<SceneController>());
    translateController_ = engine::Ref<TranslateController>(container.TryResolve<TranslateController>());
}

void OpenAds::Start() {
    // Taken before the routines start, because the minimum show time is measured from it.
    shownAt_ = engine::Time::realtimeSinceStartup();
    if (animateLabel && txtLoading) StartRoutine(LoadingText(), "LoadingText");
    StartRoutine(StartUp(), "StartUp");
}

// Both conditions must hold: a full second since the start, and the fade image inactive. Without a
// scene controller or a fade image, the time alone decides.
bool OpenAds::ShownLongEnough() const {
    if (engine::Time::realtimeSinceStartup() - shownAt_ < kMinShowSeconds) return false;
    // The screen has opened out of the first black fade.
    return !sceneController_ || !sceneController_->imgFadeUI ||
           !sceneController_->imgFadeUI->gameObject().activeSelf();
}

engine::Routine OpenAds::StartUp() {
    co_await CheckForUpdate();
    // Leaving at once would turn the screen black again before anything of it was seen.
    engine::Ref<OpenAds> self(this);
    auto shown = engine::WaitUntil([self] { return !self || self->ShownLongEnough(); });
    co_await shown;
    LoadScene();
}

void OpenAds::LoadScene() {
    if (!sceneController_) {
        engine::Log::Error("OpenAds: no scene controller; the home scene can not open");
        return;
    }
    sceneController_->ChangeScene(SceneName::Main);
}

engine::Routine OpenAds::CheckForUpdate() {
    if (!isAndroid) co_return;
    platform::AppUpdateService* store =
        updateService ? updateService : platform::DeviceServices::Current().appUpdate;
    if (store == nullptr) co_return;

    struct Check {
        bool answered = false;
        bool flowEnded = false;
        platform::AppUpdateInfo info;
        std::string error;
    };
    // The store's callbacks hold this record too, so it outlives whichever side finishes first.
    auto check = std::make_shared<Check>();
    store->RequestUpdateInfo([check](const platform::AppUpdateInfo& info, const std::string& error) {
        check->answered = true;
        check->info = info;
        check->error = error;
    });
    auto answered = engine::WaitUntil([check] { return check->answered; });
    co_await answered;
    // A failed check is only logged, so a player without a working store connection still reaches
    // the home scene.
    if (!check->error.empty()) {
        engine::Log::Info("App update check failed: " + check->error);
        co_return;
    }
    using platform::UpdateAvailability;
    const bool offered = check->info.availability == UpdateAvailability::Available ||
                         check->info.availability == UpdateAvailability::DeveloperTriggeredInProgress;
    // An update that is offered but may not run as an immediate one is passed over, and the game
    // starts as usual.
    if (!offered || !check->info.immediateAllowed) co_return;

    store->StartImmediateUpdate(check->info, [check](bool) { check->flowEnded = true; });
    auto ended = engine::WaitUntil([check] { return check->flowEnded; });
    co_await ended;
    // Finished or cancelled, the old version does not go on: the store restarts the game.
    platform::RequestAppQuit();
    // The home scene never opens on this path; park here until the run ends.
    auto never = engine::WaitUntil([] { return false; });
    co_await never;
}

// Strips dots and ellipsis characters in any mix before adding its own, so a translation that
// already ends in them does not get extra ones. "Loading..." with 2 gives "Loading..", and a count
// of 7 is clamped to 3.
std::string OpenAds::LabelText(const std::string& loading, int dots) {
    std::string base = loading;
    for (;;) {
        if (!base.empty() && base.back() == '.') {
            base.pop_back();
        } else if (base.size() >= 3 && base.compare(base.size() - 3, 3, "\xE2\x80\xA6") == 0) {
            base.resize(base.size() - 3);  // an ellipsis character
        } else {
            break;
        }
    }
    return base + std::string(static_cast<size_t>(std::clamp(dots, 0, 3)), '.');
}

engine::Routine OpenAds::LoadingText() {
    for (;;) {
        const std::string loading =
            translateController_ ? translateController_->StrText(TextId::T_Loading) : std::string("Loading");
        // Starting from 0, the label shows 0, 1, 2, 3 dots and then repeats 1, 2, 3: the reset to
        // 0 is followed by the increment below, so the bare word appears only once.
        if (dotCount >= 3) {
            if (txtLoading) txtLoading->SetText(LabelText(loading, 3));
            dotCount = 0;
        } else {
            if (txtLoading) txtLoading->SetText(LabelText(loading, dotCount));
        }
        ++dotCount;
        engine::WaitForSecondsRealtime wait(kDotSeconds);
        co_await wait;
    }
}
