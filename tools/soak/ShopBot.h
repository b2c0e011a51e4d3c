// The shopper of the session soak: opens the shop from the home screen's cart button, buys
// boosters with coins and coin packs and bundles through the store (whose outcomes services.json
// scripts), and buys or declines the daily offer when it shows. It keeps a ledger of its own:
// every outcome is foreseen from the store's script (the store answers its purchases in the
// script's order), so a purchase the store declined or the player cancelled must leave the coins
// alone, and a paid one must add exactly its catalogue contents (coins bought during a game take the
// no-ads ratio, as every gain there does). Each purchase is checked on its own against the saved
// store (coins and boosters before and after), its coins go to the session's coin ledger, and the
// run's totals go to the summary.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/ShopCatalogue.h"
#include "game/ui/Cover.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpDailyOffer.h"
#include "game/ui/PopupNoads.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/model/ShopRules.h"
#include "tools/soak/CoinLedger.h"
#include "tools/soak/HomeTaps.h"
#include "tools/soak/SoakBot.h"

namespace soak {

// What the shopper did over a run, and the coins it moved.
struct ShopLedger {
    long coinsBought = 0;  // coins of the purchases the store paid
    long coinsSpent = 0;   // prices of the boosters bought with coins
    int visits = 0;
    int boosters = 0;
    int paid = 0;
    int cancelled = 0;
    int failed = 0;
    int offersBought = 0;
    int offersDeclined = 0;
    int impatientTaps = 0;  // taps on a buy button while a purchase ran
    int mismatches = 0;     // a purchase that moved coins or boosters other than foreseen
    std::string firstMismatch;
};

// The store's outcomes in the order services.json lists them; a purchase takes the next one.
// Without an on-screen sheet (as here) the sheet's outcome buys at once.
class ScriptedOutcomes {
public:
    explicit ScriptedOutcomes(std::vector<std::string> outcomes) : outcomes_(std::move(outcomes)) {
        if (outcomes_.empty()) outcomes_ = {"sheet"};
    }
    std::string Next() { return outcomes_[next_++ % outcomes_.size()]; }
    static bool Pays(const std::string& outcome) { return outcome == "success" || outcome == "sheet"; }

private:
    std::vector<std::string> outcomes_;
    size_t next_ = 0;
};

class ShopBot {
public:
    ShopBot(engine::Harness& h, float dt, float limit, engine::SeededRandom& rng, ScriptedOutcomes outcomes,
            CoinLedger* coins = nullptr)
        : h_(h), dt_(dt), limit_(limit), rng_(rng), outcomes_(std::move(outcomes)), coins_(coins) {}

    const ShopLedger& Ledger() const { return ledger_; }

    // At home: the cart button, one to three purchases, the close button. False when the shop
    // did not open or close, or a purchase never ended (`why` says which).
    bool VisitShop(std::string& why) {
        ShopController* controller = engine::FindObjectOfType<ShopController>(true);
        engine::Button* cart = HomeCartButton();
        if (!controller || !cart) return Fail(why, "no shop or cart button at home");
        cart->Press();
        if (!h_.RunUntil(
                [controller] { return controller->CurrentShop() && controller->CurrentShop()->IsShown(); },
                limit_, dt_))
            return Fail(why, "the shop did not open from the cart button");
        ShopScreen& shop = *controller->CurrentShop();
        ledger_.visits += 1;
        h_.RunFor(0.8f, dt_);
        const int purchases = rng_.RangeInt(1, 4);
        for (int i = 0; i < purchases; ++i) {
            const int kind = rng_.RangeInt(0, 3);
            const bool ended = kind == 0 ? BuyBooster(shop) : BuyPackage(shop, *controller, kind == 1);
            if (!ended) return Fail(why, "a purchase in the shop never ended");
        }
        if (!shop.btnClose) return Fail(why, "the shop has no close button");
        shop.btnClose->Press();
        if (!h_.RunUntil([&shop] { return !shop.IsShown(); }, limit_, dt_))
            return Fail(why, "the shop did not close");
        h_.RunFor(ShopScreen::kHideSeconds + 0.2f, dt_);
        return true;
    }

    // In a game: the daily offer (and the no-ads popup it brings) when open; bought or declined.
    bool AnswerDailyOffer(std::string& why) {
        PopUpController* popUps = ScenePopUps();
        PopUpDailyOffer* offer = popUps ? popUps->popUpDailyOffer.Get() : nullptr;
        ShopController* controller = engine::FindObjectOfType<ShopController>(true);
        if (offer && offer->IsOpen() && controller) {
            h_.RunFor(PopUpDailyOffer::kSlideSeconds + PopUpDailyOffer::kNoThanksDelaySeconds + 0.2f, dt_);
            if (rng_.RangeInt(0, 2) == 0 && offer->btnBuy && offer->Offered()) {
                const shop_rules::PurchaseGrant grant = shop_rules::GrantOf(*offer->Offered());
                if (!Purchase(*offer->btnBuy, *controller, grant, "the daily offer", false)) {
                    return Fail(why, "the daily offer's purchase never ended");
                }
                ledger_.offersBought += 1;
                h_.RunFor(1.f, dt_);
            } else {
                ledger_.offersDeclined += 1;
            }
            if (offer->IsOpen() && offer->btnClose) offer->btnClose->Press();
            if (!h_.RunUntil([offer] { return !offer->IsOpen(); }, limit_, dt_))
                return Fail(why, "the daily offer did not close");
            h_.RunFor(PopUpDailyOffer::kSlideSeconds + 0.2f, dt_);
        }
        PopupNoads* noAds = popUps ? popUps->popupNoads.Get() : nullptr;
        if (noAds && noAds->IsOpen() && noAds->btnClose) {
            h_.RunFor(1.f, dt_);
            noAds->btnClose->Press();
            if (!h_.RunUntil([noAds] { return !noAds->IsOpen(); }, limit_, dt_))
                return Fail(why, "the no-ads popup did not close");
            h_.RunFor(PopupNoads::kSlideSeconds + 0.2f, dt_);
        }
        return true;
    }

private:
    struct Stock {
        long coin = 0;
        long rotate = 0;
        long shuffle = 0;
    };
    // As saved, not as the game holds it in memory.
    static Stock Now() {
        return {CoinLedger::Stored(), CoinLedger::StoredInt("ROTATE_STOCK"),
                CoinLedger::StoredInt("SUFFLE_STOCK")};
    }
    void Ledger(const std::string& what, long coins) {
        if (!coins_) return;
        coins_->Expect(what, coins);
        coins_->Check(what);
    }

    bool Fail(std::string& why, const std::string& what) {
        why = what;
        return false;
    }
    void Mismatch(const std::string& what, const Stock& want, const Stock& got) {
        ledger_.mismatches += 1;
        if (!ledger_.firstMismatch.empty()) return;
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s: coins %ld rotate %ld shuffle %ld, foreseen %ld %ld %ld",
                      what.c_str(), got.coin, got.rotate, got.shuffle, want.coin, want.rotate, want.shuffle);
        ledger_.firstMismatch = buf;
    }

    // A booster the coins cover, when there is one. Every booster's button must be enabled
    // exactly while the coins cover its price. Always ends (true).
    bool BuyBooster(ShopScreen& shop) {
        const Stock before = Now();
        std::vector<ItemShop*> affordable;
        for (const auto& ref : shop.lstItemShop) {
            ItemShop* item = ref.Get();
            if (!item || !item->btnItemShop) continue;
            const bool covers = before.coin >= item->Data().price;
            if (item->btnItemShop->interactable() != covers)
                Mismatch("booster button enabled against its price " + std::to_string(item->Data().price),
                         before, before);
            if (covers) affordable.push_back(item);
        }
        if (affordable.empty()) return true;
        ItemShop& item =
            *affordable[static_cast<size_t>(rng_.RangeInt(0, static_cast<int>(affordable.size())))];
        const DataItemShop data = item.Data();
        item.btnItemShop->Press();
        h_.RunFor(0.3f, dt_);
        Stock want = before;
        want.coin -= data.price;
        (data.itemType == ShopItemType::Shuffer ? want.shuffle : want.rotate) += data.amount;
        const Stock after = Now();
        if (after.coin != want.coin || after.rotate != want.rotate || after.shuffle != want.shuffle)
            Mismatch("booster bought with coins", want, after);
        ledger_.boosters += 1;
        ledger_.coinsSpent += data.price;
        Ledger("booster bought in the shop", -data.price);
        return true;
    }

    // A coin pack (or a bundle) through the store.
    bool BuyPackage(ShopScreen& shop, ShopController& controller, bool coinPack) {
        const auto& list = coinPack ? shop.lstItemCoin : shop.lstItemBundle;
        std::vector<ItemConsumable*> shown;
        for (const auto& ref : list)
            if (ref && ref->btnBuy && ref->gameObject().activeInHierarchy() && !ref->StrId().empty())
                shown.push_back(ref.Get());
        if (shown.empty()) return true;
        ItemConsumable& item = *shown[static_cast<size_t>(rng_.RangeInt(0, static_cast<int>(shown.size())))];
        const auto grant = shop_rules::GrantFor(controller.catalogue, item.StrId());
        if (!grant) {
            Mismatch("a shop row sells " + item.StrId() + ", which the catalogue lacks", Now(), Now());
            return true;
        }
        return Purchase(*item.btnBuy, controller, *grant, item.StrId(), true);
    }

    // Presses `buy`, foresees the store's answer and waits for the purchase to end; some
    // impatient players tap the button again while the store is busy. In the shop nothing else
    // holds the cover, so it must be down again (`coverGoes`). False when it never ends.
    bool Purchase(engine::Button& buy, ShopController& controller, const shop_rules::PurchaseGrant& grant,
                  const std::string& what, bool coverGoes) {
        const Stock before = Now();
        const std::string outcome = outcomes_.Next();
        // In a game the play screen adds the coins, with the no-ads ratio.
        const long coins =
            coverGoes ? grant.coin : GameConst::ApplyNoAdsRatio(grant.coin, GameState::isNoAdsOwned);
        buy.Press();
        if (rng_.RangeInt(0, 3) == 0) {
            // A second tap through the touch system: the cover takes it (or the running purchase
            // refuses it), and the store never hears of it.
            h_.Step(dt_);
            if (controller.IsPurchaseRunning()) {
                const engine::Vector2 at = ToScreen(buy.transform().position());
                engine::EventSystem::current().PointerDown(at);
                h_.Step(dt_);
                engine::EventSystem::current().PointerUp(at);
                ledger_.impatientTaps += 1;
            }
        }
        if (!h_.RunUntil([&controller] { return !controller.IsPurchaseRunning(); }, limit_, dt_))
            return false;
        h_.RunFor(0.3f, dt_);
        Stock want = before;
        const bool pays = ScriptedOutcomes::Pays(outcome);
        if (pays) {
            want.coin += coins;
            want.rotate += grant.rotate;
            want.shuffle += grant.shuffle;
            ledger_.paid += 1;
            ledger_.coinsBought += coins;
        } else if (outcome == "cancel") {
            ledger_.cancelled += 1;
        } else {
            ledger_.failed += 1;
        }
        const Stock after = Now();
        if (after.coin != want.coin || after.rotate != want.rotate || after.shuffle != want.shuffle)
            Mismatch(what + " (" + outcome + ")", want, after);
        if (Cover* cover = engine::FindObjectOfType<Cover>(true); coverGoes && cover && cover->IsShown())
            Mismatch(what + " left the cover up", want, after);
        Ledger("purchase of " + what + " (" + outcome + ")", pays ? coins : 0);
        return true;
    }

    engine::Harness& h_;
    float dt_;
    float limit_;
    engine::SeededRandom& rng_;
    ScriptedOutcomes outcomes_;
    CoinLedger* coins_;
    ShopLedger ledger_;
};

}  // namespace soak
