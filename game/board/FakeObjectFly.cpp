#include "game/board/FakeObjectFly.h"

#include "engine/tween/Tween.h"

void FakeObjectFly::PlaySingleObject(int index, engine::Vector3 target, std::function<void()> onArrive) {
    if (index < 0 || index >= static_cast<int>(lstObject.size()) || !lstObject[static_cast<size_t>(index)]) {
        if (onArrive) onArrive();
        return;
    }
    engine::Transform& t = lstObject[static_cast<size_t>(index)]->transform();
    engine::Tween::KillTarget(&t);
    engine::Tween::Move(&t, target, kFlyTime).SetEase(engine::Ease::InCubic).OnComplete(std::move(onArrive));
}
