/*
 * Turns events and ad revenue records into JSON lines, marked with the service name and the wall
 * clock time, and appends them to a shared file; without a file both calls do nothing.
 */
#include "platform/LocalAttribution.h"

namespace platform {

void LocalAttribution::TrackEvent(const std::string& name, const engine::OrderedJson& parameters) {
    engine::OrderedJson line = engine::OrderedJson::object();
    line["service"] = "attribution";
    line["time"] = WallClockSeconds();
    line["event"] = name;
    if (!parameters.is_null()) line["parameters"] = parameters;
    if (file_) file_->Append(line);
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
    engine::OrderedJson line = engine::OrderedJson::object();
    line["service"] = "attribution";
    line["time"] = WallClockSeconds();
    line["event"] = "ad_revenue";
    line["adPlatform"] = record.adPlatform;
    line["currency"] = record.currency;
    line["revenue"] = record.revenue;
    // Written without the null test of TrackEvent, so an ad revenue line carries this key every
    // time.
    line["parameters"] = record.parameters;
    if (file_) file_->Append(line);
}

}  // namespace platform
