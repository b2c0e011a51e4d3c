// A headless engine with every outside service replaced by its recording fake,
// installed for the test's lifetime.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/FirebaseAnalyticController.h"
#include "platform/EngineQueuePump.h"
#include "platform/Services.h"
#include "platform/fakes/FakeAdMediation.h"
#include "platform/fakes/FakeAnalytics.h"
#include "platform/fakes/FakeConsentService.h"
#include "platform/fakes/FakeSecondAdNetwork.h"

namespace services_test {

// Tests derive from this class and drive the fakes by hand. The order of the members matters,
// because they are destroyed from last to first: the engine, then the installed services, then the
// fakes and the queue those services point to.
class ServicesFixture : public ::testing::Test {
protected:
    explicit ServicesFixture(int width = 1080, int height = 1920) : harness(width, height) {
        // Both controllers keep static state that outlives a test, so it is cleared before
        // anything is built and again in the destructor.
        Kel::Ad::ApplovinMaxController::ResetForTests();
        FirebaseAnalyticController::ResetForTests();
        // The queue is tied to the engine's frames, so work posted to it needs a step of the
        // harness to run.
        pumpToken = platform::PumpWithEngine(harness.engine(), queue);
        platform::Services s;
        s.queue = &queue;
        s.settings = &settings;
        s.adMediation = &ads;
        s.secondAdNetwork = &network;
        s.consent = &consent;
        s.gameAnalytics = &analytics;
        s.appAnalytics = &app;
        s.attribution = &attribution;
        // The services hold plain pointers to the members of this fixture; they stay installed as
        // long as this object lives.
        scoped = std::make_unique<platform::ScopedServices>(s);
    }
    ~ServicesFixture() override {
        // The pump is taken off the frame event while both the engine and the queue still exist.
        harness.engine().onFrameStart.Unsubscribe(pumpToken);
        Kel::Ad::ApplovinMaxController::ResetForTests();
        FirebaseAnalyticController::ResetForTests();
    }

    // Builds an object holding one component of type T, configured before its Awake runs.
    template <class T>
    T& Make(const std::function<void(T&)>& configure = {}, const char* name = "Services") {
        engine::GameObject& object = harness.engine().BuildObject(
            [&]() -> engine::GameObject& {
                engine::GameObject& o = engine::GameObject::Create(name);
                T& component = o.AddComponent<T>();
                // With the default argument the function is empty, and calling an empty
                // std::function would throw.
                if (configure) configure(component);
                return o;
            },
            nullptr);
        return *object.GetComponent<T>();
    }

    // The ads controller with the usual units, initialised with the consent answer given.
    Kel::Ad::ApplovinMaxController& MakeInitialisedAds(
        const std::function<void(Kel::Ad::ApplovinMaxController&)>& configure = {},
        bool consentGiven = false) {
        auto& controller = Make<Kel::Ad::ApplovinMaxController>([&](Kel::Ad::ApplovinMaxController& c) {
            c.readServiceSettings = false;
            c.asyncWithRemote = false;
            c.interstitialAdUnitId = "inter";
            c.rewardAdUnitId = "reward";
            c.openAdUnitId = "open";
            c.bannerAdUnitId = "banner";
            c.mrecAdUnitId = "mrec";
            // The caller's settings come last, so they can replace any of the values above.
            if (configure) configure(c);
        });
        // The mediation reports ready first, and the consent answers follow. With consent given,
        // the update and then the load are answered; otherwise the update alone is answered, with
        // NotRequired.
        ads.FireInitialized();
        if (consentGiven) {
            consent.AnswerUpdate(std::nullopt, platform::ConsentStatus::Obtained, true);
            consent.AnswerLoad(std::nullopt, platform::ConsentStatus::Obtained);
        } else {
            consent.AnswerUpdate(std::nullopt, platform::ConsentStatus::NotRequired, false);
        }
        return controller;
    }

    platform::MainThreadQueue queue;
    engine::EventToken pumpToken = 0;
    platform::ServiceSettings settings;
    platform::FakeAdMediation ads;
    platform::FakeSecondAdNetwork network;
    platform::FakeConsentService consent;
    platform::FakeGameAnalytics analytics;
    platform::FakeAppAnalytics app;
    platform::FakeAttribution attribution;
    std::unique_ptr<platform::ScopedServices> scoped;
    // Last, so the engine's objects go before the fakes they subscribed to.
    engine::Harness harness;
};

}  // namespace services_test
