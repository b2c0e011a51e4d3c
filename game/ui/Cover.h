// The touch-blocking cover shown under the popups; an empty shell until the popups use it.
#pragma once
#include "engine/core/Behaviour.h"

class Cover : public engine::Behaviour {};
