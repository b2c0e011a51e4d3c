#include "game/ui/BackToHome.h"

#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameState.h"

void BackToHome::Inject(engine::DiContainer& container) {
    sceneController_ = engine::Ref<SceneController>(container.Resolve<SceneController>());
}

void BackToHome::Start() {
    if (bound_ || !btnBack) return;
    bound_ = true;
    engine::Ref<BackToHome> self(this);
    btnBack->onClick.Subscribe([self] {
        if (self) self->OnBack();
    });
}

void BackToHome::OnBack() {
    if (!sceneController_) {
        engine::Log::Error("BackToHome: no SceneController; the game screen stays");
        return;
    }
    // The home scene opens on the home screen (a classic or daily game on its own screen).
    GameState::isBackToHome = true;
    sceneController_->ChangeScene(SceneName::Main);
}
