#include "engine/core/Harness.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Resources.h"

namespace engine {

Harness::Harness(int screenWidth, int screenHeight) : store_(std::make_unique<MemoryKeyValueStore>()) {
    Screen::SetSize(screenWidth, screenHeight);
    PlayerPrefs::SetStore(store_.get());
    engine_ = std::make_unique<Engine>();
}

Harness::~Harness() {
    engine_.reset();
    // Loads still in flight belong to this run, not to the next test's.
    Resources::CancelAll();
    PlayerPrefs::SetStore(nullptr);
}

void Harness::Step(float dt) {
    engine_->Step(dt);
}

void Harness::RunFor(float seconds, float dt) {
    if (!(dt > 0.f)) return;
    // Rounded so that 0.5 s at 1/60 s is exactly 30 frames despite float steps.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-3));
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

bool Harness::RunUntil(const std::function<bool()>& predicate, float limitSeconds, float dt) {
    if (predicate()) return true;
    if (!(dt > 0.f)) return false;
    int frames = static_cast<int>(std::ceil(limitSeconds / dt - 1e-3));
    for (int i = 0; i < frames; ++i) {
        engine_->Step(dt);
        if (predicate()) return true;
    }
    return false;
}

bool Harness::LoadScene(const std::string& name) {
    if (!engine_->RequestSceneLoad(name)) return false;
    engine_->Step(kFrame);
    return true;
}

}  // namespace engine
