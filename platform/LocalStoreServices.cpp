/*
 * Simulates the store's update, review and audio ad services from the service settings. Update and
 * review answers are posted to the queue; a launched review goes through the presenter first.
 * Audio units cycle from filling to ready to playing, and each close starts the next fill. Delayed
 * audio tasks check a shared alive flag, since their owner may be destroyed before they run. The
 * services keep settings, queue and presenter by reference, so these must outlive them.
 */
#include "platform/LocalStoreServices.h"

#include "engine/base/Log.h"

namespace platform {

void HeadlessStorePresenter::PresentReviewSheet(std::function<void(int)> onClosed) {
    queue_.Post([onClosed = std::move(onClosed)] { onClosed(0); });
}

LocalAppUpdateService::LocalAppUpdateService(const ServiceSettings& settings, MainThreadQueue& queue)
    : settings_(settings), queue_(queue) {}

void LocalAppUpdateService::RequestUpdateInfo(
    std::function<void(const AppUpdateInfo&, const std::string&)> onInfo) {
    AppUpdateInfo info;
    info.availability =
        settings_.updateAvailable ? UpdateAvailability::Available : UpdateAvailability::NotAvailable;
    info.immediateAllowed = settings_.immediateUpdateAllowed;
    // The error is copied when the caller asks, so a later settings change does not alter this
    // answer. onInfo is called unchecked and must hold a function.
    queue_.Post([info, error = settings_.updateError, onInfo = std::move(onInfo)] { onInfo(info, error); });
}

void LocalAppUpdateService::StartImmediateUpdate(const AppUpdateInfo&, std::function<void(bool)> onEnded) {
    engine::Log::Info("Local store: the immediate update flow ran (nothing to install here)");
    // Reports success after half a second, whatever info was passed in.
    queue_.PostDelayed(0.5, [onEnded = std::move(onEnded)] { onEnded(true); });
}

LocalReviewService::LocalReviewService(const ServiceSettings& settings, MainThreadQueue& queue,
                                       StorePresenter& presenter)
    : settings_(settings), queue_(queue), presenter_(presenter) {}

void LocalReviewService::RequestReviewFlow(
    std::function<void(const ReviewInfo&, const std::string&)> onFlow) {
    ++requests_;
    engine::Log::Info("Local store: review flow " + std::to_string(requests_) + " asked for");
    // The running count doubles as the flow id, so the first flow is 1.
    ReviewInfo info{requests_};
    queue_.Post([info, error = settings_.reviewError, onFlow = std::move(onFlow)] { onFlow(info, error); });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onEnded) {
    // The presenter holds a callback that uses this service, so the service must still exist when
    // the sheet closes.
    presenter_.PresentReviewSheet([this, id = info.flowId, onEnded = std::move(onEnded)](int stars) {
        answers_.push_back(stars);
        engine::Log::Info("Local store: review flow " + std::to_string(id) + " closed with " +
                          std::to_string(stars) + " stars");
        // The stars are already in answers_ when onEnded runs.
        queue_.Post(onEnded);
    });
}

// One logo unit: ready a while after it is made (or after its last ad), plays
// for the set time, then closes.
class LocalAudioAdService::Unit : public AudioAdUnit {
public:
    Unit(LocalAudioAdService& service, int number)
        : service_(service), id_("local-audio-logo-" + std::to_string(number)) {}
    ~Unit() override { *alive_ = false; }

    std::string UnitId() const override { return id_; }
    void LinkToAnchor(float x, float y, float width, float height) override {
        // x_ and y_ are the logo's centre: an anchor at 100, 200 of 300 x 80 gives 250, 240 and
        // size 80.
        x_ = x + width * 0.5f;
        y_ = y + height * 0.5f;
        size_ = std::min(width, height);
    }
    void LinkToRect(AudioAdLocation location, float x, float y, float width, float height) override {
        // The logo takes a quarter of the shorter side: 50 in a 400 x 200 rectangle.
        Place(location, x, y, width, height, 0, 0, std::min(width, height) * 0.25f);
    }
    void SetPosition(AudioAdLocation location, int offsetX, int offsetY, int size) override {
        // The empty rectangle makes Place use the whole reference screen.
        Place(location, 0, 0, 0, 0, static_cast<float>(offsetX), static_cast<float>(offsetY),
              static_cast<float>(size));
    }
    void ShowAd() override {
        if (playing_) return;
        if (!available_) {
            After(0.0, [this] { onBlocked.Invoke(); });
            return;
        }
        // Set before SetAvailable, whose handlers run at once: a ShowAd called from one of them
        // returns at the first check.
        playing_ = true;
        SetAvailable(false);
        service_.presenter_.ShowLogo(x_, y_, size_);
        const double seconds = service_.settings_.audioAdSeconds;
        const double revenue = service_.settings_.audioAdRevenue;
        After(0.0, [this, revenue] {
            onShow.Invoke();
            onImpression.Invoke(AudioAdImpression{revenue, id_, "AudioLogoAd"});
        });
        After(seconds, [this] { Close(); });
    }
    void CloseAd() override {
        if (playing_) Close();
    }
    void Refill() {
        After(service_.settings_.audioAdFillDelaySeconds, [this] { SetAvailable(true); });
    }

private:
    // The unit is already marked as not playing and the logo hidden when onClose runs. A ShowAd
    // from that handler is blocked, as the next fill has not even started.
    void Close() {
        if (!playing_) return;
        playing_ = false;
        service_.presenter_.HideLogo();
        onClose.Invoke();
        Refill();
    }
    // Handlers hear of changes only, not of a repeated value.
    void SetAvailable(bool value) {
        if (available_ == value) return;
        available_ = value;
        onAvailabilityChanged.Invoke(value);
    }
    // The task keeps its own share of the flag, so it can still read it after the unit is gone and
    // skip a call that would use the dead unit.
    void After(double seconds, std::function<void()> call) {
        service_.queue_.PostDelayed(seconds, [alive = alive_, call = std::move(call)] {
            if (*alive) call();
        });
    }
    // Screen positions are in the 1080 x 1920 reference frame, y down from the top.
    void Place(AudioAdLocation location, float rx, float ry, float rw, float rh, float ox, float oy,
               float size) {
        if (rw <= 0 || rh <= 0) {
            rx = 0, ry = 0, rw = 1080, rh = 1920;
        }
        const int i = static_cast<int>(location);
        // Reads the location as a cell of a 3 x 3 grid, row by row: 5 is column 2, row 1, so fx is
        // 1 and fy 0.5. Reordering the enum would move the logos.
        const float fx = (i % 3) * 0.5f, fy = (i / 3) * 0.5f;
        size_ = size > 0 ? size : 160.f;
        // Shifts the centre inwards by up to half the size, so the logo touches the edge from
        // inside. On the full width with size 160, fx of 0, 0.5 and 1 give 80, 540 and 1000 before
        // the offset.
        x_ = rx + fx * rw + (0.5f - fx) * size_ + ox;
        y_ = ry + fy * rh + (0.5f - fy) * size_ + oy;
    }

    // Units call back into the service, so it must outlive their use.
    LocalAudioAdService& service_;
    std::string id_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool available_ = false;
    bool playing_ = false;
    float x_ = 120, y_ = 120, size_ = 160;
};

LocalAudioAdService::LocalAudioAdService(const ServiceSettings& settings, MainThreadQueue& queue,
                                         StorePresenter& presenter)
    : settings_(settings), queue_(queue), presenter_(presenter) {}

LocalAudioAdService::~LocalAudioAdService() {
    *alive_ = false;
}

void LocalAudioAdService::Initialize(const std::string& apiKey) {
    // A scripted error wins over the check for an empty key.
    const std::string error = !settings_.audioAdInitError.empty()
                                  ? settings_.audioAdInitError
                                  : (apiKey.empty() ? std::string("no application key") : std::string());
    queue_.PostDelayed(settings_.audioAdInitDelaySeconds, [this, alive = alive_, error] {
        if (!*alive) return;
        if (!error.empty()) {
            onInitializationFailed.Invoke(error);
            return;
        }
        initialized_ = true;
        onInitializationFinished.Invoke();
    });
}

// Any other setting counts as no regulation.
AudioAdRegulation LocalAudioAdService::GetRegulationType() const {
    if (settings_.audioAdRegulation == "gdpr") return AudioAdRegulation::Gdpr;
    if (settings_.audioAdRegulation == "ccpa") return AudioAdRegulation::Ccpa;
    return AudioAdRegulation::None;
}

std::shared_ptr<AudioAdUnit> LocalAudioAdService::CreateAdUnit(AudioAdUnitType) {
    // Static, so the numbers run on across services and unit ids do not repeat within the process.
    static int made = 0;
    auto unit = std::make_shared<Unit>(*this, ++made);
    // A new unit is not available until this first fill delay has passed; a ShowAd before then
    // raises onBlocked.
    unit->Refill();
    return unit;
}

}  // namespace platform
