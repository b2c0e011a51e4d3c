/*
 * Holds one process-wide device, one sound bank and the global volume, mute and pause behind
 * static calls. A play by name goes from the bank to the current device, while the other voice
 * calls forward straight to the device. The settings live here as well as in the device, so a
 * newly installed device starts with the values the old one had. A device or bank that is still
 * missing is created at first use, which lets calls come before Init.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<SoundBank> bank;
    float volume = 1.f;
    bool muted = false;
    bool paused = false;
    // Stays set for the rest of the process, so a second Init that also ends up silent logs
    // nothing more.
    bool silenceLogged = false;
    std::set<std::string, std::less<>> missingWarned;
};

AudioState& State() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static AudioState state;
    return state;
}

void ApplySettings(AudioDevice& device) {
    const AudioState& s = State();
    device.SetMasterVolume(s.volume);
    device.SetMuted(s.muted);
    device.SetPaused(s.paused);
}

void Install(std::unique_ptr<AudioDevice> device) {
    AudioState& s = State();
    if (s.device) s.device->StopAll();
    // After this line the device is never null, which the dereference below relies on.
    s.device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    ApplySettings(*s.device);
    // The bank is synthesised once, at the rate of the device present at that moment, and outlives
    // later devices. A different rate then does no harm to pitch, because the mixer steps by clip
    // rate over output rate.
    if (!s.bank) s.bank = std::make_unique<SoundBank>(SoundBank::CreateDefault(s.device->OutputRate()));
}

void LogSilentOnce(const std::string& why) {
    AudioState& s = State();
    if (s.silenceLogged) return;
    s.silenceLogged = true;
    Log::Info("Audio: running silent (" + why + ")");
}

}  // namespace

// Both comparisons are exact, so CI=1 does not count as a request for silence. CI is looked at
// first and wins when both variables match.
std::string Audio::SilenceReason(const EnvLookup& getenv) {
    const char* ci = getenv("CI");
    if (ci && std::string_view(ci) == "true") return "CI=true";
    const char* driver = getenv("SDL_AUDIODRIVER");
    if (driver && std::string_view(driver) == "dummy") return "SDL_AUDIODRIVER=dummy";
    return "";
}

void Audio::Init() {
    const std::string reason = SilenceReason([](const char* name) { return std::getenv(name); });
    // Decided before SDL is touched, so a silent run never opens the sound card.
    if (!reason.empty()) {
        LogSilentOnce(reason);
        Install(nullptr);
        return;
    }
    std::string error;
    std::unique_ptr<AudioDevice> device = SdlAudioDevice::Open(&error);
    // A failed open is no failure of Init: the null device pointer goes on to Install, which puts
    // the silent device in its place.
    if (!device) LogSilentOnce("no audio device: " + error);
    Install(std::move(device));
}

void Audio::Init(std::unique_ptr<AudioDevice> device) {
    Install(std::move(device));
}

void Audio::Shutdown() {
    AudioState& s = State();
    if (s.device) s.device->StopAll();
    // Only the device goes; the bank, the settings and the names already warned about stay for a
    // later Init.
    s.device.reset();
}

AudioDevice& Audio::Device() {
    AudioState& s = State();
    if (!s.device) {
        s.device = std::make_unique<NullAudioDevice>();
        ApplySettings(*s.device);
    }
    return *s.device;
}

SoundBank& Audio::Bank() {
    AudioState& s = State();
    // Device() may itself create the silent device here, in which case the bank gets that device's
    // default rate of 44100.
    if (!s.bank) s.bank = std::make_unique<SoundBank>(SoundBank::CreateDefault(Device().OutputRate()));
    return *s.bank;
}

VoiceHandle Audio::Play(std::string_view clipName, float volume, float pitch, bool loop) {
    AudioClipPtr clip = Bank().Find(clipName);
    if (!clip) {
        AudioState& s = State();
        // insert reports true in second only when the name was not in the set yet, which limits
        // the warning to one per name.
        if (s.missingWarned.insert(std::string(clipName)).second) {
            Log::Warning("Audio: no clip named " + std::string(clipName));
        }
        return kNoVoice;
    }
    VoiceParams params;
    params.volume = volume;
    params.pitch = pitch;
    params.loop = loop;
    return Device().Play(clip, params);
}

VoiceHandle Audio::Play(const AudioClipPtr& clip, const VoiceParams& params) {
    return clip ? Device().Play(clip, params) : kNoVoice;
}

void Audio::Stop(VoiceHandle handle) {
    Device().Stop(handle);
}
bool Audio::IsPlaying(VoiceHandle handle) {
    return Device().IsPlaying(handle);
}
void Audio::StopAll() {
    Device().StopAll();
}

void Audio::SetVolume(float volume) {
    // NaN is tested first because its comparisons are false and clamp would pass it through. So
    // 1.7 becomes 1, -0.2 becomes 0 and NaN becomes 1.
    State().volume = std::isnan(volume) ? 1.f : std::clamp(volume, 0.f, 1.f);
    Device().SetMasterVolume(State().volume);
}
float Audio::Volume() {
    return State().volume;
}

void Audio::SetMuted(bool muted) {
    State().muted = muted;
    Device().SetMuted(muted);
}
bool Audio::IsMuted() {
    return State().muted;
}

void Audio::SetPaused(bool paused) {
    State().paused = paused;
    Device().SetPaused(paused);
}
bool Audio::IsPaused() {
    return State().paused;
}

}  // namespace engine
