// Behaviour lives with Component; this header exists so it can be included by its own name.
#pragma once
#include "engine/core/Component.h"
