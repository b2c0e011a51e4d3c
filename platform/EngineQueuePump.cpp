#include "platform/EngineQueuePump.h"

#include "engine/core/Time.h"

namespace platform {

engine::EventToken PumpWithEngine(engine::Engine& engine, MainThreadQueue& queue) {
    queue.SetClock([] { return engine::Time::unscaledTimeAsDouble(); });
    return engine.onFrameStart.Subscribe([&queue] { queue.Pump(); });
}

}  // namespace platform
