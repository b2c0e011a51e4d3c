// A marker scene objects may carry to say "this is a piece"; it has no state and no behaviour.
#pragma once
#include "engine/core/Behaviour.h"

class Shape : public engine::Behaviour {};
