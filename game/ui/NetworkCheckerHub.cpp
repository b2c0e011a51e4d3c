#include "game/ui/NetworkCheckerHub.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/foundation/EventHub.h"
#include "platform/DeviceServices.h"

void NetworkCheckerHub::RegisterEvent() {
    if (registered_) return;
    registered_ = true;
    token_ = EventHub::AddListener(EventId::ShowNetworkError, [this](const std::any&) { ShowPanel(); });
}

void NetworkCheckerHub::ShowPanel() {
    if (isShowing) return;
    savedTimeScale = engine::Time::timeScale();
    isShowing = true;
    closing_ = false;
    gameObject().SetActive(true);
    engine::Time::SetTimeScale(0.f);
    if (!main) return;
    engine::Tween::KillTarget(main.Get());
    main->SetLocalScale(engine::Vector3(0.f, 0.f, 0.f));
    engine::Tween::Scale(main, engine::Vector3(1.f, 1.f, 1.f), kScaleSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetRealtime();
}

void NetworkCheckerHub::Close() {
    if (!isShowing || closing_) return;
    const bool online =
        reachability ? reachability->IsInternetReachable() : platform::DeviceServices::IsInternetReachable();
    if (!online) return;
    closing_ = true;
    auto finish = [this] {
        closing_ = false;
        // The panel set the scale to 0; a scale someone else set since is theirs to keep.
        if (engine::Time::timeScale() == 0.f) {
            engine::Time::SetTimeScale(savedTimeScale);
        } else {
            engine::Log::Info(
                "NetworkCheckerHub: the time scale changed while the panel was up; left as it is");
        }
        isShowing = false;
        gameObject().SetActive(false);
    };
    if (!main) {
        finish();
        return;
    }
    engine::Tween::KillTarget(main.Get());
    engine::Tween::Scale(main, engine::Vector3(0.f, 0.f, 0.f), kScaleSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetRealtime()
        .OnComplete(finish);
}

void NetworkCheckerHub::OnDestroy() {
    if (registered_) EventHub::RemoveListener(EventId::ShowNetworkError, token_);
    registered_ = false;
}
