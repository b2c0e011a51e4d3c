// One month box of the gem collection: the month's name, its cover and gem once the month has a
// gem, and the count from two gems on.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CollectionItemUI : public engine::Behaviour {
public:
    void LoadData(int month, const std::string& name, int count, const std::string& coverUnlock,
                  const std::string& coverLock, const std::string& gem);
    int Month() const { return month_; }

    // Set in the scene.
    engine::Ref<engine::Text> txtMonth;
    engine::Ref<engine::Text> txtAmountGem;
    engine::Ref<engine::Image> imgBox;
    std::string sprLock;
    std::string sprUnLock;
    engine::Ref<engine::Image> imgGemCover;
    engine::Ref<engine::Image> imgGem;

private:
    int month_ = 0;
};
