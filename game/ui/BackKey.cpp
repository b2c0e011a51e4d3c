#include "game/ui/BackKey.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/SceneController.h"

namespace {

// 0: a popup's way out, 1: a screen's back arrow, -1: neither.
int Rank(const std::string& name) {
    if (name == "Close" || name == "NoThanks") return 0;
    if (name == "Back") return 1;
    return -1;
}

// A tap on the button's centre would land on it: it is shown, enabled and on top.
bool Reachable(engine::Button& button) {
    if (!button.isActiveAndEnabled() || !button.interactable()) return false;
    const engine::Vector2 at = engine::Camera::main().WorldToScreenPoint(button.transform().position()).xy();
    engine::GameObject* top = engine::EventSystem::RaycastTop(at);
    for (engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &button.gameObject()) return true;
    return false;
}

}  // namespace

void BackKey::OnEnable() {
    if (listening_) return;
    token_ = engine::EventSystem::current().onBack.Subscribe([] { GoBack(); });
    listening_ = true;
}

void BackKey::OnDisable() {
    if (!listening_) return;
    engine::EventSystem::current().onBack.Unsubscribe(token_);
    listening_ = false;
}

bool BackKey::GoBack() {
    // The screen is on its way to another scene: nothing to go back from.
    if (auto* flow = engine::FindObjectOfType<SceneController>(); flow && flow->IsChanging()) return false;
    engine::Button* best = nullptr;
    int bestRank = 2;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        const int rank = Rank(button->gameObject().name());
        if (rank < 0 || rank >= bestRank || !Reachable(*button)) continue;
        best = button;
        bestRank = rank;
    }
    if (!best) return false;
    engine::Log::Info("Back key: " + best->gameObject().name());
    best->Press();
    return true;
}
