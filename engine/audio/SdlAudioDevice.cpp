#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// While SDL looks for a sound card, the system's audio libraries print their
// own complaints (ALSA's "cannot find card" lines on a machine without one)
// straight to the terminal. They are hushed for that moment; what the game
// needs to know comes back as SDL's error and goes to the game's log.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// SDL fixes the callback's user data when the stream opens, before the
// obtained format (and so the device object) is known; the stream record is
// made first and pointed at the device once it exists.
struct SdlAudioDevice::Stream {
    std::atomic<SdlAudioDevice*> device{nullptr};

    static void Callback(void* user, Uint8* bytes, int length) {
        SdlAudioDevice* device = static_cast<Stream*>(user)->device.load();
        if (!device) {
            std::memset(bytes, 0, static_cast<size_t>(length));
            return;
        }
        auto* samples = reinterpret_cast<float*>(bytes);
        device->Render(std::span<float>(samples, static_cast<size_t>(length) / sizeof(float)));
    }
};

SdlAudioDevice::SdlAudioDevice(unsigned deviceId, int rate, int channels, std::unique_ptr<Stream> stream)
    : MixingAudioDevice(rate, channels), deviceId_(deviceId), stream_(std::move(stream)) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto stream = std::make_unique<Stream>();
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // ~12 ms, so a click follows the tap
    want.callback = &Stream::Callback;
    want.userdata = stream.get();
    SDL_AudioSpec have{};
    // Float samples are required (SDL converts if the card wants another
    // format); rate and channel count are taken as the card offers them.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Stream* raw = stream.get();
    std::unique_ptr<SdlAudioDevice> device(
        new SdlAudioDevice(id, have.freq, have.channels, std::move(stream)));
    raw->device.store(device.get());
    SDL_PauseAudioDevice(id, 0);  // streams open paused
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so no render outlives the mixer.
    SDL_CloseAudioDevice(deviceId_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
