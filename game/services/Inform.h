// The notices put over the whole screen before a full-screen ad, so the switch
// to the ad does not look like a crash and the player's last touch cannot land
// on the game; the ads controller's notice also carries the banner cover.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Kel::Ad::Utils {

// The opening and closing animation of a notice. It runs onCompleted when the
// opening or closing it was asked for has finished.
class NoticeAnimation {
public:
    virtual ~NoticeAnimation() = default;
    virtual const std::function<void()>& onCompleted() const = 0;
    virtual void SetOnCompleted(std::function<void()> callback) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;

protected:
    // Runs a copy, so the callback may replace or clear itself while it runs.
    static void RunCompleted(const std::function<void()>& callback) {
        if (auto copy = callback) copy();
    }
};

// The ads controller's notice, made from the template "InformCanvas".
class Inform : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gobjCover;
    engine::Ref<engine::GameObject> gobjBanner;
    NoticeAnimation* animation = nullptr;  // looked up on the first Open
    std::function<void()> pendingCallback;

    // Shows the cover and opens the animation; the callback runs once it has opened.
    void Open(std::function<void()> callback);
    // Closes the animation; when it has closed the cover is hidden, then the callback runs.
    void Close(std::function<void()> callback);
    void SetBannerCoverActive(bool active);
    // Sets the banner cover's height, keeping its width.
    void SetBannerHeight(float height);

private:
    NoticeAnimation* FindAnimation();
    engine::Ref<engine::Component> animationComponent_;
};

// Grows and shrinks a panel at a fixed speed in unscaled time, so it also
// moves while the game is paused.
class ScalableAnimation : public engine::Behaviour, public NoticeAnimation {
public:
    std::function<void()> completion;
    engine::Vector3 openScale{1.f, 1.f, 1.f};
    engine::Vector3 closeScale{0.f, 0.f, 0.f};
    engine::Ref<engine::Transform> tfmSelf;  // the panel; this object's transform when unset
    float speed = 1.f;
    engine::Vector3 target;
    bool animating = false;

    const std::function<void()>& onCompleted() const override { return onCompleted_; }
    void SetOnCompleted(std::function<void()> callback) override { onCompleted_ = std::move(callback); }
    void Open() override { Begin(openScale); }
    void Close() override { Begin(closeScale); }
    void Update() override;

private:
    void Begin(engine::Vector3 to);
    std::function<void()> onCompleted_;
};

// Shows an icon and a loading text for a moment.
class ShowAnimation : public engine::Behaviour, public NoticeAnimation {
public:
    engine::Ref<engine::GameObject> gobjIcon;
    engine::Ref<engine::GameObject> gobjLoadingTxt;
    static constexpr float kOpenSeconds = 1.f;

    const std::function<void()>& onCompleted() const override { return onCompleted_; }
    void SetOnCompleted(std::function<void()> callback) override { onCompleted_ = std::move(callback); }
    // Reports opened after one second of real time.
    void Open() override;
    // Hides the icon and text and reports closed at once.
    void Close() override;

private:
    engine::Routine ReportOpened();
    std::function<void()> onCompleted_;
};

}  // namespace Kel::Ad::Utils

// A stand-alone notice that scales a panel in, waits two seconds, shows the ad
// itself and scales the panel out when the ad is over. Its operations are for
// bindings in the scenes.
class MaxInformText : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> tfmMain;
    engine::Ref<engine::GameObject> gobjCover;
    float scaleTolerance = 0.01f;
    std::function<void()> pendingCallback;

    static constexpr float kOpenSpeed = 4.f;
    static constexpr float kCloseSpeed = 5.f;
    static constexpr float kWaitSeconds = 2.f;

    // The notice stays across scene loads, like the ads controller's own.
    void Awake() override;
    void Open();
    void OpenForInterstitialAd(std::function<void()> callback, const std::string& placement);
    void Close();

private:
    engine::Routine OpenThen(std::function<void()> showAd);
    engine::Routine CloseRoutine();
    engine::Routine ScaleTo(engine::Vector3 target, float speed);
    engine::Transform& Panel();
};
