// The home scene's screens (home, modes, collections); an empty shell until those screens exist.
#pragma once
#include "engine/core/Behaviour.h"

class ScreenController : public engine::Behaviour {};
