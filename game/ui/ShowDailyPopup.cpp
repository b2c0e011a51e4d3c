/*
 * Runs the popup controller's date check on start; a reference set beforehand wins over the
 * container's.
 */
#include "game/ui/ShowDailyPopup.h"

#include "engine/core/Injection.h"
#include "game/ui/PopUpController.h"

void ShowDailyPopup::Inject(engine::DiContainer& container) {
    if (!popUpController) popUpController = container.TryResolveRef<PopUpController>();
}

void ShowDailyPopup::Start() {
    if (popUpController) popUpController->CheckDateOpen();
}
