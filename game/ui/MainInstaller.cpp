/*
 * Binds the ScreenController found on the scene's object, so that injected classes can resolve it.
 */
#include "game/ui/MainInstaller.h"

#include "game/ui/ScreenController.h"

void MainInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindComponentOn<ScreenController>(screenController.Get());
}
