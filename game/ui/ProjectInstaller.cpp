#include "game/ui/ProjectInstaller.h"

#include "game/board/EffectCombo.h"
#include "game/foundation/SoundController.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/PopUpController.h"

void ProjectInstaller::InstallBindings(engine::DiContainer& container) {
    if (gobjSoundControler) container.BindComponentOn<SoundController>(gobjSoundControler.Get());
    if (gobjPopUpController) {
        container.BindComponentOn<PopUpController>(gobjPopUpController.Get());
        container.BindComponentAs<IPopUpOpener, PopUpController>(gobjPopUpController.Get());
    }
    if (gocjEffectCombo) container.BindComponentOn<EffectCombo>(gocjEffectCombo.Get());
    if (gobjHowToPlay) container.BindComponentOn<ModeTutoController>(gobjHowToPlay.Get());
}
