/*
 * Sums voices into an interleaved buffer, reading each mono clip at its own speed with linear
 * interpolation. AudioMixer keeps the voices in start order: Play cleans the settings and appends
 * a voice, and Render mixes a block and then removes the voices that ended in it. Callers hold
 * handles rather than pointers, and a handle stops resolving once its voice is gone.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceParams SanitizeVoiceParams(VoiceParams params) {
    params.volume = std::isnan(params.volume) ? 1.f : std::clamp(params.volume, 0.f, 1.f);
    params.pitch = std::isnan(params.pitch) ? 1.f : std::clamp(params.pitch, 0.f, 4.f);
    params.priority = std::clamp(params.priority, 0, 256);
    return params;
}

void MixVoices(std::span<MixVoice> voices, std::span<float> out, const MixSettings& settings) {
    std::fill(out.begin(), out.end(), 0.f);
    const int channels = std::max(settings.channels, 1);
    // Only whole frames are mixed: 5 samples in stereo give 2 frames, and the last sample keeps
    // the zero from the fill.
    const size_t frames = out.size() / static_cast<size_t>(channels);
    if (frames == 0) return;
    const bool audible = !settings.muted && settings.masterVolume > 0.f;

    for (MixVoice& voice : voices) {
        if (voice.finished || !voice.clip) continue;
        if (settings.paused && !voice.params.ignorePause) continue;  // holds its place
        const std::vector<float>& s = voice.clip->samples;
        const size_t n = s.size();
        if (n == 0 || settings.outputRate <= 0) {
            voice.finished = true;
            continue;
        }
        // Clip samples to advance per output frame. A 22050 Hz clip at pitch 2 on a 44100 Hz
        // output gives 22050 * 2 / 44100 = 1.
        const double step =
            static_cast<double>(voice.params.pitch) * voice.clip->sampleRate / settings.outputRate;
        // A gain of zero skips the sampling below but not the advance, so a voice that is unmuted
        // later is heard from where it would have been by then.
        const float gain =
            (audible && !voice.params.mute) ? voice.params.volume * settings.masterVolume : 0.f;
        const double length = static_cast<double>(n);
        double pos = voice.position;
        for (size_t f = 0; f < frames; ++f) {
            if (pos >= length) {
                if (!voice.params.loop || step <= 0.0) {
                    voice.finished = true;
                    break;
                }
                // fmod rather than one subtraction, since a large step can pass a short clip's end
                // more than once: 7.5 in a clip of 3 samples wraps to 1.5. Keeping the fraction
                // holds the loop in time.
                pos = std::fmod(pos, length);
            }
            if (gain != 0.f) {
                const size_t i = static_cast<size_t>(pos);
                const float frac = static_cast<float>(pos - static_cast<double>(i));
                // The last sample blends into the first when looping, which joins the seam, and
                // towards silence otherwise.
                const float next = i + 1 < n ? s[i + 1] : (voice.params.loop ? s[0] : 0.f);
                // With samples 0.2 and 0.6 and a fraction of 0.25 the value is 0.3 before gain.
                const float value = (s[i] + (next - s[i]) * frac) * gain;
                float* frame = &out[f * channels];
                for (int c = 0; c < channels; ++c) frame[c] += value;
            }
            pos += step;
        }
        // Catches a clip that ends exactly with the block, such as 512 samples at step 1 in 512
        // frames. Without it the voice would hold its slot until the next render.
        if (!voice.finished && pos >= length && !voice.params.loop) voice.finished = true;
        voice.position = pos;
    }
    // Clamped once after the sum, so the order of voices does not matter: 0.8 + 0.5 - 0.4 comes
    // out as 0.9, not 0.6.
    for (float& v : out) v = std::clamp(v, -1.f, 1.f);
}

// At least one slot is kept, so a full mixer always has a voice for Play to consider replacing.
// Reserving the limit up front spares Play from growing the vector.
AudioMixer::AudioMixer(int outputRate, int channels, int maxVoices) : maxVoices_(std::max(maxVoices, 1)) {
    settings_.outputRate = outputRate;
    settings_.channels = std::max(channels, 1);
    voices_.reserve(static_cast<size_t>(maxVoices_));
}

VoiceHandle AudioMixer::Play(AudioClipPtr clip, const VoiceParams& params) {
    if (!clip || clip->samples.empty()) return kNoVoice;
    const VoiceParams clean = SanitizeVoiceParams(params);
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        // Voices are kept in start order, so the first of the least important is the oldest.
        auto victim = std::max_element(
            voices_.begin(), voices_.end(),
            [](const MixVoice& a, const MixVoice& b) { return a.params.priority < b.params.priority; });
        // Larger numbers matter less, and a tie favours the newcomer. With slots at 128, 200 and
        // 200, a new voice at 200 replaces the first 200, while one at 201 is refused.
        if (victim->params.priority < clean.priority) return kNoVoice;
        voices_.erase(victim);
    }
    MixVoice voice;
    voice.clip = std::move(clip);
    voice.params = clean;
    voice.handle = nextHandle_++;
    // Skips 0 when the counter wraps, as that value means no voice.
    if (nextHandle_ == kNoVoice) ++nextHandle_;
    voices_.push_back(std::move(voice));
    return voices_.back().handle;
}

// The returned pointer is good only until voices_ next changes.
MixVoice* AudioMixer::Find(VoiceHandle handle) {
    if (handle == kNoVoice) return nullptr;
    for (MixVoice& v : voices_) {
        if (v.handle == handle) return v.finished ? nullptr : &v;
    }
    return nullptr;
}

const MixVoice* AudioMixer::Find(VoiceHandle handle) const {
    return const_cast<AudioMixer*>(this)->Find(handle);
}

bool AudioMixer::Stop(VoiceHandle handle) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [handle](const MixVoice& v) { return v.handle == handle; });
    if (handle == kNoVoice || it == voices_.end()) return false;
    const bool wasPlaying = !it->finished;
    // erase keeps the remaining voices in start order, which Play needs to find the oldest.
    voices_.erase(it);
    return wasPlaying;
}

void AudioMixer::StopAll() {
    voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceHandle handle) const {
    return Find(handle) != nullptr;
}

bool AudioMixer::SetParams(VoiceHandle handle, const VoiceParams& params) {
    MixVoice* v = Find(handle);
    if (!v) return false;
    // Replaces the whole set, priority and loop included; the position in the clip is untouched.
    v->params = SanitizeVoiceParams(params);
    return true;
}

const VoiceParams* AudioMixer::Params(VoiceHandle handle) const {
    const MixVoice* v = Find(handle);
    return v ? &v->params : nullptr;
}

void AudioMixer::SetMasterVolume(float volume) {
    settings_.masterVolume = std::isnan(volume) ? 1.f : std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::Render(std::span<float> out) {
    MixVoices(voices_, out, settings_);
    std::erase_if(voices_, [](const MixVoice& v) { return v.finished; });
}

}  // namespace engine
