// Moves interface elements between their places with and without the bottom ad banner, and the
// bottom edge of a scroll view with them, when the ads are switched on or removed.
#pragma once
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class ChangeUINonBanner : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // With ads shown: every element to its place above the banner.
    void ChangeUIUseAds();
    // Without ads: every element to its place at the bottom.
    void ChangeUIRemoveAds();
    // An editing aid: records the current places as the with-banner ones.
    void GetRctUI();

    // Set in the scene.
    std::vector<engine::Ref<engine::RectTransform>> lstRctUI;
    std::vector<engine::Vector2> lstPosUIUseAds;
    std::vector<engine::Vector2> lstPosUI;
    engine::Ref<engine::RectTransform> rctScrollView;
    float bottomPosNoAds = 0.f;
    float bottomPosUseAds = 0.f;

private:
    void Place(const std::vector<engine::Vector2>& positions, float bottom);
    engine::EventToken removeToken_ = 0;
    engine::EventToken useToken_ = 0;
    bool listening_ = false;
};
