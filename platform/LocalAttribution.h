// The attribution service as it runs on this machine: events and ad revenue
// records go to the shared analytics.jsonl.
#pragma once
#include <memory>

#include "platform/AttributionService.h"
#include "platform/JsonLinesFile.h"

namespace platform {

class LocalAttribution : public AttributionService {
public:
    explicit LocalAttribution(std::shared_ptr<JsonLinesFile> file) : file_(std::move(file)) {}
    void TrackEvent(const std::string& name, const engine::OrderedJson& parameters) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

private:
    std::shared_ptr<JsonLinesFile> file_;
};

}  // namespace platform
