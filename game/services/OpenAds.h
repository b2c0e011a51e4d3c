// The loading scene's one component: checks the store for a newer version of
// the game before anything else runs, forces an immediate update when the
// store offers one, and otherwise hands over to the home scene.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "platform/AppUpdateService.h"

class SceneController;
class TranslateController;

class OpenAds : public engine::Behaviour {
public:
    static constexpr float kDotSeconds = 0.3f;
    // The loading screen shows at least this long (real time) from its start, so its title,
    // blocks and label are seen before the home scene fades in.
    static constexpr float kMinShowSeconds = 1.0f;

    // Set in the scene.
    engine::Ref<engine::Text> txtLoading;
    int dotCount = 0;
    float shownAt_ = 0.f;  // real time at start
    // Whether the scene runs the dots of the loading label.
    bool animateLabel = true;

    // The store's update service; none reads the installed one. Only Android has one to ask.
    platform::AppUpdateService* updateService = nullptr;
    bool isAndroid = platform::RunningOnAndroid();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    // Whether the loading screen has been shown long enough to leave.
    bool ShownLongEnough() const;

    // Changes to the home scene, no callback.
    void LoadScene();

    engine::Routine StartUp();
    engine::Routine CheckForUpdate();
    engine::Routine LoadingText();

    // The label's text for `dots` dots: the localised "Loading" without its own
    // trailing dots, then ".", ".." or "...".
    static std::string LabelText(const std::string& loading, int dots);

private:
    engine::Ref<SceneController> sceneController_;
    engine::Ref<TranslateController> translateController_;
};
