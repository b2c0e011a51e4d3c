/*
 * Runs two kinds of full-screen notice. Inform hands the movement to a NoticeAnimation on its own
 * object and continues when that reports completion; ScalableAnimation reports from Update, while
 * ShowAnimation uses a timed routine to open and closes at once. MaxInformText does everything in
 * its own routines: scale in, wait, show the ad, then scale out once the ad calls back. Both keep
 * the caller's callback in a single pendingCallback slot, so a later request that stores one
 * replaces it.
 */
#include "game/services/Inform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ApplovinMaxController.h"

namespace Kel::Ad::Utils {
namespace {

// A straight-line step towards the target in which no component moves by more
// than maxDelta, so a uniform scale from 0 to 1 at speed 1 takes one second.
engine::Vector3 StepTowards(engine::Vector3 current, engine::Vector3 target, float maxDelta) {
    const engine::Vector3 delta = target - current;
    const float largest = std::max({std::abs(delta.x), std::abs(delta.y), std::abs(delta.z)});
    // Returning here when the target is already reached also keeps the division below away from
    // zero. Otherwise all components shrink by the same factor: from (0, 0, 0) to (1, 0.5, 0) with
    // maxDelta 0.1 the step is (0.1, 0.05, 0).
    if (largest <= maxDelta || largest == 0.f) return target;
    return current + delta * (maxDelta / largest);
}

}  // namespace

NoticeAnimation* Inform::FindAnimation() {
    // The animation is a plain pointer and cannot tell whether its object still lives; the
    // component reference beside it can. If either is unset, the search starts again.
    if (animation && animationComponent_) return animation;
    animation = nullptr;
    for (engine::Component* component : gameObject().GetComponents<engine::Component>()) {
        // NoticeAnimation is not a component type, so each component is cast to it. The first
        // match wins.
        if (auto* found = dynamic_cast<NoticeAnimation*>(component)) {
            animation = found;
            animationComponent_ = engine::Ref<engine::Component>(component);
            break;
        }
    }
    return animation;
}

void Inform::Open(std::function<void()> callback) {
    if (gobjCover) gobjCover->SetActive(true);
    pendingCallback = std::move(callback);
    NoticeAnimation* anim = FindAnimation();
    engine::Ref<Inform> self(*this);
    auto opened = [self] {
        if (!self) return;
        // The callback is moved out and the slot cleared before it runs, so it can call Open or
        // Close and store a new one without losing it.
        auto kept = std::move(self->pendingCallback);
        self->pendingCallback = nullptr;
        if (kept) kept();
    };
    if (anim == nullptr) {
        // Without an animation the notice is open at once; nobody may wait for it forever.
        engine::Log::Warning("Inform has no notice animation");
        opened();
        return;
    }
    // The completion must be set before the animation starts, because an animation may finish
    // inside the call, as ShowAnimation does in Close.
    anim->SetOnCompleted(opened);
    anim->Open();
}

void Inform::Close(std::function<void()> callback) {
    pendingCallback = std::move(callback);
    NoticeAnimation* anim = FindAnimation();
    engine::Ref<Inform> self(*this);
    auto closed = [self] {
        if (!self) return;
        if (self->gobjCover) self->gobjCover->SetActive(false);
        // Cleared before the caller's callback runs; clearing it afterwards would wipe the
        // completion of a notice that the callback has just reopened.
        if (self->animation && self->animationComponent_) self->animation->SetOnCompleted(nullptr);
        auto kept = std::move(self->pendingCallback);
        self->pendingCallback = nullptr;
        if (kept) kept();
    };
    if (anim == nullptr) {
        closed();
        return;
    }
    anim->SetOnCompleted(closed);
    anim->Close();
}

void Inform::SetBannerCoverActive(bool active) {
    if (gobjBanner) gobjBanner->SetActive(active);
}

void Inform::SetBannerHeight(float height) {
    if (!gobjBanner) return;
    // Only a UI transform has a size to set; with any other kind the call changes nothing.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&gobjBanner->transform())) {
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
}

// Scaling starts from the panel's current scale, so a Close halfway through an Open shrinks from
// there, and the interrupted opening reports nothing. onCompleted_ is read when the scaling ends,
// so a callback set meanwhile is the one that runs.
void ScalableAnimation::Begin(engine::Vector3 to) {
    target = to;
    completion = [this] { RunCompleted(onCompleted_); };
    animating = true;
}

void ScalableAnimation::Update() {
    if (!animating) return;
    engine::Transform& panel = tfmSelf ? *tfmSelf : transform();
    const engine::Vector3 next =
        StepTowards(panel.localScale(), target, speed * engine::Time::unscaledDeltaTime());
    panel.SetLocalScale(next);
    // StepTowards returns the exact target on its last step, so this small tolerance is enough. A
    // panel already at its target still reports from the next Update, not from within Open or
    // Close.
    if ((next - target).sqrMagnitude() < 1e-10f) {
        // Cleared before the completion runs, so a completion that starts the
        // next scaling is not stopped by it.
        animating = false;
        // Runs a copy, because the callback may start another scaling, and Begin then overwrites
        // completion.
        if (auto done = completion) done();
    }
}

void ShowAnimation::Open() {
    if (gobjIcon) gobjIcon->SetActive(true);
    if (gobjLoadingTxt) gobjLoadingTxt->SetActive(true);
    StartRoutine(ReportOpened(), "ShowAnimation.Open");
}

engine::Routine ShowAnimation::ReportOpened() {
    co_await engine::WaitForSecondsRealtime(kOpenSeconds);
    RunCompleted(onCompleted_);
}

void ShowAnimation::Close() {
    // Stops an opening still being timed. With Open at 0 s, Close at 0.4 s and Open again at 0.5
    // s, the first wait would otherwise report the second opening at 1 s instead of 1.5 s.
    StopAllRoutines();
    if (gobjIcon) gobjIcon->SetActive(false);
    if (gobjLoadingTxt) gobjLoadingTxt->SetActive(false);
    RunCompleted(onCompleted_);
}

}  // namespace Kel::Ad::Utils

void MaxInformText::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

engine::Transform& MaxInformText::Panel() {
    return tfmMain ? *tfmMain : transform();
}

// Ends once every axis is within scaleTolerance, without waiting a frame if that is already so. At
// kOpenSpeed 4, growing from 0 to 1 takes about a quarter of a second; at kCloseSpeed 5, shrinking
// takes about a fifth.
engine::Routine MaxInformText::ScaleTo(engine::Vector3 target, float speed) {
    while (true) {
        const engine::Vector3 s = Panel().localScale();
        if (std::abs(s.x - target.x) <= scaleTolerance && std::abs(s.y - target.y) <= scaleTolerance &&
            std::abs(s.z - target.z) <= scaleTolerance) {
            co_return;
        }
        Panel().SetLocalScale(
            Kel::Ad::Utils::StepTowards(s, target, speed * engine::Time::unscaledDeltaTime()));
        co_await engine::NextFrame();
    }
}

// The wait uses real time, so a paused game does not hold it up. showAd is called unchecked and
// must not be empty.
engine::Routine MaxInformText::OpenThen(std::function<void()> showAd) {
    co_await ScaleTo({1.f, 1.f, 1.f}, kOpenSpeed);
    co_await engine::WaitForSecondsRealtime(kWaitSeconds);
    showAd();
}

engine::Routine MaxInformText::CloseRoutine() {
    co_await ScaleTo({0.f, 0.f, 0.f}, kCloseSpeed);
    // Emptying the slot first means a second Close finds no callback to run again. Unlike in
    // Inform, the callback runs while the cover is still up.
    auto kept = std::move(pendingCallback);
    pendingCallback = nullptr;
    if (kept) kept();
    if (gobjCover) gobjCover->SetActive(false);
}

void MaxInformText::Open() {
    if (gobjCover) gobjCover->SetActive(true);
    engine::Ref<MaxInformText> self(*this);
    StartRoutine(OpenThen([self] {
                     auto ads = Kel::Ad::ApplovinMaxController::Instance();
                     if (!ads) {
                         // With no ads controller there will be no ad callback, so the notice
                         // closes itself here instead of leaving the cover on the screen.
                         if (self) self->Close();
                         return;
                     }
                     ads->ShowOpenAdIfAvailable(
                         [self](Kel::Ad::AdResult) {
                             // The result is ignored: shown or not, the notice closes. The
                             // reference is checked because the notice may be gone by then.
                             if (self) self->Close();
                         },
                         "");
                 }),
                 "MaxInformText.Open");
}

void MaxInformText::OpenForInterstitialAd(std::function<void()> callback, const std::string& placement) {
    pendingCallback = std::move(callback);
    if (gobjCover) gobjCover->SetActive(true);
    engine::Ref<MaxInformText> self(*this);
    // The placement is copied, since the ad is requested only after the scaling and the two-second
    // wait, when the caller's string may no longer exist. The caller's callback waits for
    // CloseRoutine, so it also runs when there is no ads controller.
    StartRoutine(OpenThen([self, placement] {
                     auto ads = Kel::Ad::ApplovinMaxController::Instance();
                     if (!ads) {
                         if (self) self->Close();
                         return;
                     }
                     ads->ShowInterstitial(
                         [self](Kel::Ad::AdResult) {
                             if (self) self->Close();
                         },
                         placement);
                 }),
                 "MaxInformText.OpenForInterstitialAd");
}

void MaxInformText::Close() {
    StartRoutine(CloseRoutine(), "MaxInformText.Close");
}
