// Slides the mode screen's three pages sideways: the mode list, the journey's collection page and
// one collection's map. A page is on screen at local X 0 and waits off screen at +-1500.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ModePageController : public engine::Behaviour {
public:
    static constexpr float kOffScreen = 1500.f;
    using Done = std::function<void()>;

    void ShowModePage(float duration, Done done = {});
    void HideModePage(float duration, Done done = {});
    void ShowCollectionPage(float duration, Done done = {});
    void HideCollectionPage(float x, float duration, Done done = {});
    void ShowCollectionContentPage(float duration, Done done = {});
    void HideCollectionContentPage(float duration, Done done = {});

    // Set in the scene.
    engine::Ref<engine::Transform> tfmPageMode;
    engine::Ref<engine::Transform> tfmPageCollection;
    engine::Ref<engine::Transform> tfmPageCollectionContent;

private:
    static void Show(const engine::Ref<engine::Transform>& page, float duration, Done done);
    static void Hide(const engine::Ref<engine::Transform>& page, float x, float duration, Done done);
};
