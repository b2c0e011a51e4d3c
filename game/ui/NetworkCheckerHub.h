// The no-internet panel. On the network-error event it pauses the game (time
// scale 0) and scales its body in on real time; Close, once the connection is
// back, scales it out and gives the game back the time scale it had.
#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/services/INetworkErrorPanel.h"
#include "platform/NetworkReachability.h"

class TranslateController;

// The panel's words in one language.
struct NetworkPanelTexts {
    std::string title, hint, close;
};
// The words in a language by its index (English for an index out of range).
const NetworkPanelTexts& NetworkPanelTextsFor(int language);

class NetworkCheckerHub : public engine::Behaviour, public INetworkErrorPanel {
public:
    static constexpr float kScaleSeconds = 0.5f;

    // Set in the scene.
    engine::Ref<engine::Transform> main;
    // The reachability Close asks; none reads the installed one.
    platform::NetworkReachability* reachability = nullptr;
    // Set in the scene; they show the player's language each time the panel opens.
    engine::Ref<engine::Text> txtTitle, txtHint, txtClose;

    bool isShowing = false;
    float savedTimeScale = 1.f;

    void Inject(engine::DiContainer& container) override;
    void RegisterEvent() override;
    void ListenNetworkError() { RegisterEvent(); }
    // Bound to the close button: does nothing while still offline.
    void Close();

    bool IsClosing() const { return closing_; }
    // Puts the words of the player's language on the panel.
    void ApplyLanguage();

    void OnDestroy() override;

private:
    void ShowPanel();

    engine::Ref<TranslateController> translateController_;
    engine::EventToken token_ = 0;
    bool registered_ = false;
    bool closing_ = false;
};
