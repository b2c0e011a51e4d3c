// The classic experience bar. For now the bar shows the total at once.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

class ClassicExp : public engine::Behaviour {
public:
    void InitUI();
    engine::Routine UpdateExp(int total);

    // Set while the level-up popup is open (event OnPopUpExpClassicClose).
    bool isPopUpOpen = false;
    engine::Ref<engine::Image> imgFill;
    int expPerLevel = 100;
    int Total() const { return total_; }

private:
    int total_ = 0;
};
