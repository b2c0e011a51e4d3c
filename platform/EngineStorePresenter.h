// Draws the local store's review sheet (five stars and "Not now") and the
// audio logo on the engine's screen, above the game, with the logo's short
// jingle, which plays through the game's sound pause.
#pragma once
#include <functional>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "platform/LocalStoreServices.h"

namespace platform {

class EngineStorePresenter : public StorePresenter {
public:
    void PresentReviewSheet(std::function<void(int stars)> onClosed) override;
    void ShowLogo(float x, float y, float size) override;
    void HideLogo() override;

    engine::GameObject* ReviewSheet() const { return sheet_.Get(); }
    engine::GameObject* Logo() const { return logo_.Get(); }
    // The jingle's voice while the logo shows (it may have ended), else kNoVoice.
    engine::VoiceHandle LogoVoice() const { return logoVoice_; }
    // Closes the sheet as its buttons do: 1 to 5 stars, 0 for "Not now".
    void CloseReviewSheet(int stars);

private:
    engine::Ref<engine::GameObject> sheet_;
    engine::Ref<engine::GameObject> logo_;
    std::function<void(int)> onClosed_;
    engine::VoiceHandle logoVoice_ = engine::kNoVoice;
};

}  // namespace platform
