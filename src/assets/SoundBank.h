#pragma once
// Every sound the scenes play, synthesised in code when the bank is made: short effects and four
// music loops, mono at 22050 Hz. The same bank is made every time (no randomness beyond a fixed
// seed), and making it takes a few milliseconds, so it needs no files and no cache.
//
// Names: "coin", "click", "scream", "bones", "complete", "fail", "counting", "splash", "type",
// "hit", "water" (a loop), "music_menu", "music_levels", "music_store", "music_level". The music loops are whole
// bars whose notes end inside the loop, so they repeat without a click.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace flume {

class SoundBank {
public:
    static constexpr int kSampleRate = 22050;

    static std::shared_ptr<const SoundBank> create();

    // The clip of that name; null, with an error line, for a name the bank does not hold.
    AudioClipPtr clip(std::string_view name) const;
    const std::vector<AudioClipPtr>& clips() const { return clips_; }

private:
    std::vector<AudioClipPtr> clips_;
};

}  // namespace flume
