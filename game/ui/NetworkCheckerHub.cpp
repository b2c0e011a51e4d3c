/*
 * Pauses the game behind a no-internet panel and resumes it once the player closes the panel with
 * a connection. RegisterEvent subscribes ShowPanel to the error event, and Close undoes what
 * ShowPanel did. isShowing holds from the event until the closing tween has ended, and closing_
 * marks that last stretch, so repeated events and taps fall through. Both tweens run on real time
 * because the panel has set the time scale to 0.
 */
#include "game/ui/NetworkCheckerHub.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/LocalizeIds.h"
#include "platform/DeviceServices.h"

const NetworkPanelTexts& NetworkPanelTextsFor(int language) {
    // In the order of the game's languages.
    static const NetworkPanelTexts texts[kLanguageCount] = {
        {"No internet", "Check your connection, then tap Close to go on playing.", "Close"},
        {"Нет интернета", "Проверьте подключение и нажмите «Закрыть», чтобы продолжить.", "Закрыть"},
        {"インターネット未接続", "接続を確認してから「閉じる」をタップしてください。", "閉じる"},
        {"Kein Internet", "Prüfe deine Verbindung und tippe dann auf „Schließen“, um weiterzuspielen.",
         "Schließen"},
        {"Pas d'internet", "Vérifiez votre connexion, puis touchez Fermer pour continuer.", "Fermer"},
        {"Nessuna connessione", "Controlla la connessione, poi tocca Chiudi per continuare.", "Chiudi"},
        {"沒有網路連線", "請檢查網路連線，然後點選「關閉」繼續遊戲。", "關閉"},
        {"인터넷 연결 없음", "연결을 확인한 후 닫기를 눌러 계속하세요.", "닫기"},
    };
    // Out-of-range indices such as -1 or kLanguageCount fall back to row 0. The table is static,
    // so the returned reference stays valid after the call.
    return texts[language >= 0 && language < kLanguageCount ? language : 0];
}

void NetworkCheckerHub::Inject(engine::DiContainer& container) {
    translateController_ = container.TryResolveRef<TranslateController>();
}

void NetworkCheckerHub::ApplyLanguage() {
    const NetworkPanelTexts& texts =
        NetworkPanelTextsFor(translateController_ ? translateController_->Language() : 0);
    if (txtTitle) txtTitle->SetText(texts.title);
    if (txtHint) txtHint->SetText(texts.hint);
    if (txtClose) txtClose->SetText(texts.close);
}

void NetworkCheckerHub::RegisterEvent() {
    // A second subscription would overwrite token_, and OnDestroy could then remove only the later
    // listener.
    if (registered_) return;
    registered_ = true;
    token_ = EventHub::AddListener(EventId::ShowNetworkError, [this](const std::any&) { ShowPanel(); });
}

void NetworkCheckerHub::ShowPanel() {
    // A repeated event must stop here: reading the scale again would save 0, and Close would then
    // leave the game frozen.
    if (isShowing) return;
    savedTimeScale = engine::Time::timeScale();
    isShowing = true;
    closing_ = false;
    ApplyLanguage();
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
    // Checked before closing_ is set, so a tap while offline changes nothing and the button can be
    // tried again.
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
    // Without a body to scale there is no tween to wait for, so the game resumes right away.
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
    // The listener holds a bare this, so it must not outlive the object.
    if (registered_) EventHub::RemoveListener(EventId::ShowNetworkError, token_);
    registered_ = false;
}
