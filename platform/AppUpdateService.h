// The store's in-app update service: whether a newer version of the game is
// out, whether it may be installed at once, and the flow that installs it.
// Answers arrive on the main thread, in a later frame.
#pragma once
#include <functional>
#include <string>

namespace platform {

// True when the game runs on Android, the one platform whose store offers in-app updates.
constexpr bool RunningOnAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

enum class UpdateAvailability { Unknown, NotAvailable, Available, DeveloperTriggeredInProgress };

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    bool immediateAllowed = false;  // the store allows the immediate (blocking) update type
};

class AppUpdateService {
public:
    virtual ~AppUpdateService() = default;
    // onInfo(info, error): error is empty when the request succeeded.
    virtual void RequestUpdateInfo(
        std::function<void(const AppUpdateInfo&, const std::string& error)> onInfo) = 0;
    // Runs the immediate update flow; onEnded(completed) when the player finished or cancelled it.
    virtual void StartImmediateUpdate(const AppUpdateInfo& info,
                                      std::function<void(bool completed)> onEnded) = 0;
};

}  // namespace platform
