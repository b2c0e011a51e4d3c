// Sound through SDL2: one output stream whose callback renders the mixer.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/MixingAudioDevice.h"

namespace engine {

class SdlAudioDevice : public MixingAudioDevice {
public:
    // Opens the default output; nullptr (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string Name() const override { return "sdl"; }

    struct Stream;

private:
    SdlAudioDevice(unsigned deviceId, int rate, int channels, std::unique_ptr<Stream> stream);

    unsigned deviceId_ = 0;
    std::unique_ptr<Stream> stream_;
};

}  // namespace engine
