#include "engine/base/Log.h"

int main() {
    engine::Log::Info("Tessera: no scene yet, the engine starts on an empty scene");
    return 0;
}
