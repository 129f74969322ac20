#pragma once
// Sound data: interleaved float samples in [-1, 1] at a sample rate, with a channel count. Clips are
// immutable once made and shared by pointer between sources, like meshes.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace flume {

struct AudioClip {
    std::string name;
    std::vector<float> samples;  // interleaved: frame i, channel c at samples[i * channels + c]
    int sampleRate = 44100;
    int channels = 1;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Length in seconds; 0 for an empty or malformed clip.
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }

    // A clip of `seconds` of silence (scene data that needs a length but no sound yet).
    static std::shared_ptr<const AudioClip> silence(std::string name, double seconds, int sampleRate = 44100,
                                                    int channels = 1);
    // A sine tone at `frequency` Hz and `amplitude`, mono.
    static std::shared_ptr<const AudioClip> tone(std::string name, double seconds, float frequency,
                                                 float amplitude = 0.5f, int sampleRate = 44100);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace flume
