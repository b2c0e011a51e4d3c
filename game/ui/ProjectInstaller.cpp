/*
 * Registers the project's shared controllers with the dependency container, so that other classes
 * can have them injected. Each binding depends on its scene object being set; an unset one is
 * skipped without a log line, and its type stays unbound here.
 */
#include "game/ui/ProjectInstaller.h"

#include "engine/base/Log.h"
#include "game/board/EffectCombo.h"
#include "game/foundation/IBannerAds.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/services/BannerAds.h"
#include "game/ui/Cover.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/PopUpController.h"
#include "game/ui/ShopController.h"

void ProjectInstaller::InstallBindings(engine::DiContainer& container) {
    if (gobjSoundControler) container.BindComponentOn<SoundController>(gobjSoundControler.Get());
    if (gobjSceneController) container.BindComponentOn<SceneController>(gobjSceneController.Get());
    if (gobjTranslateController)
        container.BindComponentOn<TranslateController>(gobjTranslateController.Get());
    if (gobjPopUpController) {
        container.BindComponentOn<PopUpController>(gobjPopUpController.Get());
        // The same object is also bound under the interface, so a class that only opens popups
        // needn't depend on the whole controller.
        container.BindComponentAs<IPopUpOpener, PopUpController>(gobjPopUpController.Get());
    }
    if (gocjEffectCombo) container.BindComponentOn<EffectCombo>(gocjEffectCombo.Get());
    if (gobjCover) container.BindComponentOn<Cover>(gobjCover.Get());
    if (gobjHowToPlay) container.BindComponentOn<ModeTutoController>(gobjHowToPlay.Get());
    if (gobjShop) container.BindComponentOn<ShopController>(gobjShop.Get());
    // Bound under the interface alone: a request for BannerAds itself isn't served by this
    // binding.
    if (gobjBannerAds) container.BindComponentAs<IBannerAds, BannerAds>(gobjBannerAds.Get());
}
