// The guided first game's own widgets over the gameplay scene: its driver, script and view, the
// hand, the guide text, the no-more-move notice and the skip button.
#pragma once
#include "engine/core/Transform.h"

namespace scenes {

struct TutorialWidgetsLayout {
    float width;     // the width the band and the skip button share: the board's, with a margin
    float boardTop;  // top edge of the board frame
    float trayY;     // centre of the tray
};

// Builds them under the gameplay canvas `root`, which already holds the board, the tray and the
// rotate and shuffle buttons.
void BuildTutorialWidgets(engine::Transform& root, const TutorialWidgetsLayout& layout);

}  // namespace scenes
