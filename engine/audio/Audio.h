// The game's one audio output and its sound bank. Until Init runs (and in
// tests that install nothing) a silent device stands in, so playing is always safe.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"

namespace engine {

class Audio {
public:
    using EnvLookup = std::function<const char*(const char*)>;

    // Opens the SDL output and synthesises the default bank. With no output
    // device, or when the environment asks for silence, the game runs on a
    // silent device and says so once in the log.
    static void Init();
    // Uses the given device (nullptr: a silent one) and, when none has been
    // built yet, the default bank.
    static void Init(std::unique_ptr<AudioDevice> device);
    // Stops every voice and closes the device; the silent stand-in returns.
    static void Shutdown();

    // Why the environment asks for silence ("CI=true", "SDL_AUDIODRIVER=dummy"), or "".
    static std::string SilenceReason(const EnvLookup& getenv);

    static AudioDevice& Device();
    static SoundBank& Bank();

    // Plays a clip of the bank; kNoVoice (and a warning, once per name) when
    // the bank has no such clip.
    static VoiceHandle Play(std::string_view clipName, float volume = 1.f, float pitch = 1.f,
                            bool loop = false);
    static VoiceHandle Play(const AudioClipPtr& clip, const VoiceParams& params);
    static void Stop(VoiceHandle handle);
    static bool IsPlaying(VoiceHandle handle);
    static void StopAll();

    // Global settings; they survive a change of device.
    static void SetVolume(float volume);
    static float Volume();
    static void SetMuted(bool muted);
    static bool IsMuted();
    static void SetPaused(bool paused);
    static bool IsPaused();
};

}  // namespace engine
