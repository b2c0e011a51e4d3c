/*
 * Writes one info line to the engine log per call and keeps no state.
 */
#include "game/foundation/Vibration.h"

#include "engine/base/Log.h"

void Vibration::Vibrate() {
    engine::Log::Info("Vibrate");
}
