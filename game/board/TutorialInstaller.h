// The guided first game's bindings: the same ten as the gameplay scene, from fields of the same
// names, so the tutorial plays on the same board, tray, effects, missions and play screen.
#pragma once
#include "game/board/GamePlayInstaller.h"

class TutorialInstaller final : public GamePlayInstaller {};
