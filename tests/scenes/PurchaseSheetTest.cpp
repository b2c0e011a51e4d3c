// The local store's sheet on the headless screen: it shows the product and its
// price, takes every touch, and its buttons answer the purchase.
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "platform/EnginePurchaseSheet.h"
#include "tests/scenes/SceneScreenshot.h"
#include "tests/scenes/ServiceStack.h"

// Presents the same sheet object twice, cancelling first and buying second, so it also shows that
// a sheet once answered can be used again.
TEST(PurchaseSheet, ShowsTheProductAndItsButtonsAnswer) {
    engine::Harness h(1080, 1920);
    engine::UISystem::Install(h.engine());
    platform::EnginePurchaseSheet sheet;
    const platform::StoreProduct product{
        "coin_pack_1500", platform::ProductType::Consumable, "1,500 coins", "$0.99", 0.99, "USD", ""};
    for (const char* button : {"CancelButton", "BuyButton"}) {
        // Collects the answers in a list, so a button that answered twice would fail as surely as
        // one that gave the wrong answer.
        std::vector<bool> answers;
        sheet.Present(product, [&](bool buy) { answers.push_back(buy); });
        h.Step();
        ASSERT_NE(sheet.Sheet(), nullptr);
        // The picture and the backdrop are the same in both rounds, so one check is enough.
        if (std::string(button) == "CancelButton") {
            EXPECT_EQ(testutil::CompareWithReference("purchase_sheet", 1080, 1920), "");
            // The dimmed backdrop takes touches meant for the game.
            engine::GameObject* backdrop = sheet.Sheet()->Find("Backdrop");
            ASSERT_NE(backdrop, nullptr);
            EXPECT_EQ(engine::EventSystem::RaycastTop(servicestack::ServiceStack::ScreenCentre(*backdrop)),
                      backdrop);
        }
        engine::GameObject* target = sheet.Sheet()->Find(std::string("Backdrop/Sheet/") + button);
        ASSERT_NE(target, nullptr);
        const engine::Vector2 at = servicestack::ServiceStack::ScreenCentre(*target);
        // Makes sure the button itself lies topmost at its centre. Otherwise a failed tap could be
        // blamed on the answer.
        ASSERT_EQ(engine::EventSystem::RaycastTop(at), target);
        engine::EventSystem::current().PointerDown(at);
        h.Step();
        engine::EventSystem::current().PointerUp(at);
        h.Step();
        EXPECT_EQ(answers, std::vector<bool>{std::string(button) == "BuyButton"});
        h.Step();
        // Null again once answered, so the next round starts without a sheet.
        EXPECT_EQ(sheet.Sheet(), nullptr);
    }
}
