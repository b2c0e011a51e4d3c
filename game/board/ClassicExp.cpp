#include "game/board/ClassicExp.h"

void ClassicExp::InitUI() {
    total_ = 0;
    if (imgFill) imgFill->SetFillAmount(0.f);
}

engine::Routine ClassicExp::UpdateExp(int total) {
    total_ = total;
    if (imgFill && expPerLevel > 0)
        imgFill->SetFillAmount(static_cast<float>(total % expPerLevel) / static_cast<float>(expPerLevel));
    co_return;
}
