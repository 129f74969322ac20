/*
 * Makes clips in memory, either silent or holding a sine wave, and hands them out as const so that
 * they can be shared. Rates and channel counts below 1 are raised to 1, and a negative duration
 * gives an empty clip.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace flume {

std::shared_ptr<const AudioClip> AudioClip::silence(std::string name, double seconds, int sampleRate,
                                                    int channels) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = std::max(1, sampleRate);
    c->channels = std::max(1, channels);
    // Rounds to the nearest whole frame: 0.5 seconds at 44100 gives 22050 frames.
    auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * c->sampleRate));
    c->samples.assign(frames * static_cast<std::size_t>(c->channels), 0.0f);
    return c;
}

std::shared_ptr<const AudioClip> AudioClip::tone(std::string name, double seconds, float frequency,
                                                 float amplitude, int sampleRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = std::max(1, sampleRate);
    c->channels = 1;
    auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * c->sampleRate));
    c->samples.resize(frames);
    // Radians per sample: 441 Hz at a rate of 44100 repeats every 100 samples. The phase starts at
    // zero, so the first sample is 0.
    const double w = 2.0 * 3.14159265358979323846 * frequency / c->sampleRate;
    for (std::size_t i = 0; i < frames; ++i)
        c->samples[i] = amplitude * static_cast<float>(std::sin(w * double(i)));
    return c;
}

}  // namespace flume
