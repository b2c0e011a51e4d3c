// A harness with one screen-sized canvas, for tests that build widgets under it and tap them.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"

struct CanvasFixture : ::testing::Test {
    engine::Harness h{1080, 1920};
    engine::RectTransform* root = nullptr;
    engine::EventSystem& es = engine::EventSystem::current();
    void SetUp() override {
        engine::UISystem::Install(h.engine());
        auto& c = engine::CreateUIObject("Canvas");
        c.AddComponent<engine::Canvas>();
        root = engine::RectOf(c);
        engine::UISystem::UpdateLayout();
    }
    // A screen point given from the centre of the 1080x1920 screen.
    static engine::Vector2 S(float x, float y) { return {540.f + x, 960.f + y}; }
};
