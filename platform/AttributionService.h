// The attribution service: milestone events and ad revenue records.
#pragma once
#include <string>

#include "engine/base/Json.h"

namespace platform {

struct AdRevenueRecord {
    std::string adPlatform;  // "AppLovinMax" or "Admob"
    std::string currency;    // "USD"
    double revenue = 0;
    engine::OrderedJson parameters = engine::OrderedJson::object();
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    // parameters: a JSON object of texts, or null for none.
    virtual void TrackEvent(const std::string& name, const engine::OrderedJson& parameters) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace platform
