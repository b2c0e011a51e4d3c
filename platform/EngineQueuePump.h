// Connects a main-thread queue to the engine's frame: the queue is pumped at
// the start of every frame and keeps time with the engine's real-time clock,
// so delayed service events follow the same clock as the game (and the
// hand-driven clock of the headless engine in tests).
#pragma once
#include "engine/base/Event.h"
#include "engine/core/Engine.h"
#include "platform/MainThreadQueue.h"

namespace platform {

// Returns the subscription on engine.onFrameStart; unsubscribe it before the queue goes away.
engine::EventToken PumpWithEngine(engine::Engine& engine, MainThreadQueue& queue = MainThreadQueue::Main());

}  // namespace platform
