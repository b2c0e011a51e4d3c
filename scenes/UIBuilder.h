// Small helpers the scene builders use to lay out UI objects in code.
#pragma once
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace scenes {

// A root canvas with the phone reference resolution.
engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0);
// A child rect at (x, y) from the parent's centre, of size (w, h).
engine::GameObject& MakeRect(const std::string& name, engine::Transform& parent, float x, float y, float w,
                             float h);
// The same under `parent` or, when it is none, at the root (a template made without a parent).
engine::GameObject& MakeRect(const std::string& name, engine::Transform* parent, float x, float y, float w,
                             float h);
engine::Image& MakeImage(const std::string& name, engine::Transform& parent, float x, float y, float w,
                         float h, const std::string& sprite, engine::Color color = engine::Color::white());
engine::Text& MakeText(const std::string& name, engine::Transform& parent, float x, float y, float w, float h,
                       const std::string& text, float size, engine::Color color = engine::Color::white());

}  // namespace scenes
