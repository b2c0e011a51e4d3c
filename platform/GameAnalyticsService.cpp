#include "platform/GameAnalyticsService.h"

#include <exception>

#include "engine/base/Log.h"

namespace platform {

const char* GAProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
    }
    return "";
}

const char* GAResourceFlowName(GAResourceFlow flow) {
    return flow == GAResourceFlow::Source ? "Source" : "Sink";
}

const char* GAAdActionName(GAAdAction action) {
    switch (action) {
        case GAAdAction::Clicked:
            return "Clicked";
        case GAAdAction::Show:
            return "Show";
        case GAAdAction::FailedShow:
            return "FailedShow";
        case GAAdAction::RewardReceived:
            return "RewardReceived";
        case GAAdAction::Request:
            return "Request";
        case GAAdAction::Loaded:
            return "Loaded";
    }
    return "";
}

const char* GAAdTypeName(GAAdType type) {
    switch (type) {
        case GAAdType::Video:
            return "Video";
        case GAAdType::RewardedVideo:
            return "RewardedVideo";
        case GAAdType::Playable:
            return "Playable";
        case GAAdType::Interstitial:
            return "Interstitial";
        case GAAdType::OfferWall:
            return "OfferWall";
        case GAAdType::Banner:
            return "Banner";
        case GAAdType::AppOpen:
            return "AppOpen";
    }
    return "";
}

engine::EventToken GameAnalyticsService::SubscribeRemoteConfigsUpdated(std::function<void()> handler) {
    return remoteConfigsUpdated_.Subscribe([handler = std::move(handler)] {
        if (!handler) return;
        try {
            handler();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Remote configuration update failed: ") + e.what());
        }
    });
}

}  // namespace platform
