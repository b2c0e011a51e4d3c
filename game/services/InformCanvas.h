// The shipped notice template "InformCanvas": a top-most canvas holding the
// full-screen cover (with an icon and a loading text) and the banner cover at
// the bottom, with an Inform and a ShowAnimation on its root.
#pragma once
#include "engine/core/GameObject.h"

namespace Kel::Ad::Utils {

inline constexpr float kBannerCoverHeight = 150.f;  // canvas units, the banner's usual height

engine::GameObject& InformCanvas(engine::Transform* parent);

}  // namespace Kel::Ad::Utils
