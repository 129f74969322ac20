#include "assets/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"

namespace flume {

namespace {

constexpr int kRate = SoundBank::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// A sine table: a lookup per sample keeps the whole bank within a few milliseconds.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
const std::array<float, kTableSize>& sineTable() {
    static const std::array<float, kTableSize> table = [] {
        std::array<float, kTableSize> t{};
        for (int i = 0; i < kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

enum class Wave { Sine, Triangle, Square, Saw };

// Phase in [0, 1).
float wave(Wave w, double phase) {
    switch (w) {
        case Wave::Sine: return sineTable()[static_cast<int>(phase * kTableSize) & (kTableSize - 1)];
        case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2 * phase - 1);
    }
    return 0;
}

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The shape of a sound in time: a linear rise over `attack`, an exponential fall with time
// constant `decay` (0: none) and a linear fade to silence over the last `release` seconds. Every
// sound ends at exactly zero, which is what lets the music loops wrap cleanly.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double release = 0.01;
};

struct Tone {
    double freq = 440;
    double glideTo = 0;      // end frequency (exponential glide); 0 holds the pitch
    float amp = 0.3f;
    Wave wave = Wave::Sine;
    Envelope env;
    double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
};

struct Noise {
    float amp = 0.3f;
    Envelope env;
    float lowpass = 1;   // one-pole coefficient in (0, 1]: 1 leaves it white
    bool highpass = false;  // keep what the low-pass removes instead (cracks, ticks)
};

class Track {
public:
    explicit Track(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f) {}

    void add(double start, double length, const Tone& t) {
        auto [i0, n] = span(start, length);
        if (n == 0) return;
        double f = t.freq;
        double ratio = t.glideTo > 0 ? std::pow(t.glideTo / t.freq, 1.0 / double(n)) : 1.0;
        double phase = 0, vib = 0;
        EnvelopeRun e(t.env, n);
        for (std::size_t i = 0; i < n; ++i) {
            double fi = f;
            if (t.vibratoDepth > 0) {
                fi *= 1 + t.vibratoDepth * wave(Wave::Sine, vib);
                vib += t.vibratoHz / kRate;
                if (vib >= 1) vib -= 1;
            }
            samples_[i0 + i] += t.amp * e.next() * wave(t.wave, phase);
            phase += fi * (1.0 / kRate);
            if (phase >= 1) phase -= std::floor(phase);
            f *= ratio;
        }
    }

    void add(double start, double length, const Noise& z) {
        auto [i0, n] = span(start, length);
        EnvelopeRun e(z.env, n);
        float low = 0;
        for (std::size_t i = 0; i < n; ++i) {
            float x = nextNoise();
            low += z.lowpass * (x - low);
            float s = z.highpass ? x - low : low;
            samples_[i0 + i] += z.amp * e.next() * s;
        }
    }

    // Scales the track so its loudest sample reaches `peak`.
    void normalise(float peak) {
        float m = 0;
        for (float s : samples_) m = std::max(m, std::abs(s));
        if (m > 0)
            for (float& s : samples_) s *= peak / m;
    }

    AudioClipPtr finish(std::string name, float peak) {
        normalise(peak);
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->sampleRate = kRate;
        c->channels = 1;
        c->samples = std::move(samples_);
        return c;
    }

private:
    struct EnvelopeRun {
        EnvelopeRun(const Envelope& e, std::size_t n)
            : n_(n),
              attack_(std::max<std::size_t>(1, static_cast<std::size_t>(e.attack * kRate))),
              release_(std::max<std::size_t>(1, static_cast<std::size_t>(e.release * kRate))),
              fall_(e.decay > 0 ? std::exp(-1.0 / (e.decay * kRate)) : 1.0),
              invAttack_(1.0 / double(attack_)),
              invRelease_(1.0 / double(release_)) {}
        float next() {
            double a = i_ < attack_ ? double(i_) * invAttack_ : 1.0;
            std::size_t left = n_ - i_;
            double r = left <= release_ ? double(left - 1) * invRelease_ : 1.0;
            double v = a * r * level_;
            level_ *= fall_;
            ++i_;
            return static_cast<float>(v);
        }
        std::size_t n_, attack_, release_, i_ = 0;
        double fall_, invAttack_, invRelease_, level_ = 1;
    };

    std::pair<std::size_t, std::size_t> span(double start, double length) const {
        auto i0 = static_cast<std::size_t>(std::max(0L, std::lround(start * kRate)));
        auto n = static_cast<std::size_t>(std::max(0L, std::lround(length * kRate)));
        if (i0 >= samples_.size()) return {0, 0};
        return {i0, std::min(n, samples_.size() - i0)};
    }

    float nextNoise() {
        // xorshift32: the same noise on every run and every machine.
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        return static_cast<float>(rng_ >> 8) / float(1 << 23) - 1.0f;
    }

    std::vector<float> samples_;
    std::uint32_t rng_ = 0x9e3779b9u;
};

// ---- effects ----

// A pop (a bubble's quick upward chirp over a tick) and a bright two-note chime.
AudioClipPtr coin() {
    Track t(0.34);
    t.add(0.00, 0.05, Tone{midi(70), midi(94), 0.55f, Wave::Sine, {0.001, 0.02, 0.008}});
    t.add(0.00, 0.02, Noise{0.25f, {0.0005, 0.004, 0.006}, 0.5f, true});
    t.add(0.04, 0.07, Tone{midi(83), 0, 0.35f, Wave::Square, {0.002, 0, 0.01}});
    t.add(0.10, 0.24, Tone{midi(88), 0, 0.35f, Wave::Square, {0.002, 0.08, 0.03}});
    t.add(0.10, 0.24, Tone{midi(100), 0, 0.15f, Wave::Sine, {0.002, 0.05, 0.03}});
    return t.finish("coin", 0.85f);
}

AudioClipPtr click() {
    Track t(0.04);
    t.add(0, 0.04, Noise{0.5f, {0.0005, 0.004, 0.01}, 0.6f, true});
    t.add(0, 0.04, Tone{1800, 900, 0.4f, Wave::Sine, {0.0005, 0.008, 0.01}});
    return t.finish("click", 0.6f);
}

AudioClipPtr scream() {
    Track t(1.0);
    Tone voice{880, 520, 0.4f, Wave::Saw, {0.06, 0, 0.35}, 7, 0.035};
    t.add(0, 1.0, voice);
    voice.wave = Wave::Square;
    voice.freq *= 1.5;
    voice.glideTo *= 1.5;
    voice.amp = 0.15f;
    t.add(0, 1.0, voice);
    t.add(0, 1.0, Noise{0.12f, {0.05, 0, 0.4}, 0.3f});
    return t.finish("scream", 0.7f);
}

AudioClipPtr bones() {
    Track t(0.40);
    for (double at : {0.0, 0.055, 0.11, 0.2}) {
        t.add(at, 0.12, Noise{0.8f, {0.0005, 0.01, 0.02}, 0.25f, true});
        t.add(at, 0.10, Tone{210, 120, 0.35f, Wave::Triangle, {0.001, 0.02, 0.02}});
    }
    return t.finish("bones", 0.8f);
}

AudioClipPtr complete() {
    Track t(1.3);
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        t.add(0.12 * i, 0.2, Tone{midi(notes[i]), 0, 0.3f, Wave::Square, {0.004, 0.1, 0.04}});
        t.add(0.12 * i, 0.2, Tone{midi(notes[i] + 12), 0, 0.15f, Wave::Sine, {0.004, 0.1, 0.04}});
    }
    for (int n : {72, 76, 79, 84})
        t.add(0.36, 0.94, Tone{midi(n), 0, 0.18f, Wave::Triangle, {0.01, 0.5, 0.3}, 5, 0.006});
    return t.finish("complete", 0.75f);
}

AudioClipPtr fail() {
    Track t(1.5);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        t.add(0.3 * i, 0.3, Tone{midi(notes[i]), 0, 0.35f, Wave::Saw, {0.02, 0, 0.06}});
    t.add(0.9, 0.6, Tone{midi(64), midi(62), 0.35f, Wave::Saw, {0.02, 0, 0.3}, 6, 0.02});
    t.add(0, 1.5, Tone{midi(40), 0, 0.2f, Wave::Triangle, {0.02, 0.8, 0.3}});
    return t.finish("fail", 0.7f);
}

AudioClipPtr counting() {
    Track t(0.045);
    t.add(0, 0.045, Tone{2093, 0, 0.4f, Wave::Sine, {0.001, 0.012, 0.01}});
    t.add(0, 0.045, Tone{3136, 0, 0.15f, Wave::Square, {0.001, 0.006, 0.01}});
    return t.finish("counting", 0.5f);
}

AudioClipPtr splash() {
    Track t(0.9);
    t.add(0, 0.9, Noise{0.7f, {0.01, 0.22, 0.2}, 0.35f});
    t.add(0.02, 0.6, Noise{0.4f, {0.005, 0.1, 0.2}, 0.8f, true});
    const double drops[][2] = {{0.12, 1900}, {0.21, 2500}, {0.3, 1600}, {0.42, 2200}, {0.55, 2800}};
    for (auto& d : drops) t.add(d[0], 0.06, Tone{d[1], d[1] * 1.6, 0.15f, Wave::Sine, {0.002, 0.015, 0.02}});
    return t.finish("splash", 0.7f);
}

AudioClipPtr type() {
    Track t(0.03);
    t.add(0, 0.03, Noise{0.6f, {0.0003, 0.003, 0.008}, 0.5f, true});
    t.add(0, 0.03, Tone{2600, 0, 0.2f, Wave::Sine, {0.0003, 0.004, 0.008}});
    return t.finish("type", 0.45f);
}

AudioClipPtr hit() {
    Track t(0.3);
    t.add(0, 0.3, Tone{150, 45, 0.7f, Wave::Sine, {0.001, 0.08, 0.05}});
    t.add(0, 0.12, Noise{0.4f, {0.0005, 0.02, 0.03}, 0.2f});
    return t.finish("hit", 0.8f);
}

// Rushing water, for under a level: a rumble and a hiss of noise laid in half-overlapping swells,
// even all through but for one slow surge where the loop wraps.
AudioClipPtr water() {
    constexpr double kLength = 4.8, kSwell = 1.2;
    Track t(kLength);
    for (double at = 0; at + kSwell <= kLength + 1e-9; at += kSwell / 2) {
        t.add(at, kSwell, Noise{0.5f, {kSwell / 2, 0, kSwell / 2}, 0.04f});
        t.add(at, kSwell, Noise{0.12f, {kSwell / 2, 0, kSwell / 2}, 0.35f});
    }
    return t.finish("water", 0.6f);
}

// ---- music ----

// A loop of two bars of four beats over four chords (two beats each): bass, arpeggio, drums.
struct Song {
    const char* name;
    int bpm;
    std::array<int, 4> chords;  // root notes (MIDI)
    std::array<bool, 4> minor;
    Wave lead;
    float leadAmp;
    bool drive;  // eighth-note bass and a snare, for the race
};

AudioClipPtr music(const Song& s) {
    const double beat = 60.0 / s.bpm;
    const double eighth = beat / 2;
    Track t(beat * 8);
    const int arp[2][4] = {{0, 1, 2, 1}, {2, 1, 0, 3}};
    for (int c = 0; c < 4; ++c) {
        int root = s.chords[c];
        int third = s.minor[c] ? 3 : 4;
        const int tones[4] = {0, third, 7, 12};
        double at = c * 2 * beat;
        // Bass: one note per beat, or per eighth when driving.
        int bassNotes = s.drive ? 4 : 2;
        double bassLen = 2 * beat / bassNotes;
        for (int b = 0; b < bassNotes; ++b)
            t.add(at + b * bassLen, bassLen * 0.9, Tone{midi(root - 12), 0, 0.32f, Wave::Triangle, {0.005, 0.3, 0.03}});
        // Arpeggio in eighths, an octave up.
        for (int e = 0; e < 4; ++e) {
            int n = root + 12 + tones[arp[c % 2][e]];
            t.add(at + e * eighth, eighth * 0.95, Tone{midi(n), 0, s.leadAmp, s.lead, {0.004, eighth * 0.8, 0.02}});
        }
        // Drums: a kick on every beat, hats on the off-beats, a snare on beats two and four.
        for (int b = 0; b < 2; ++b) {
            double bt = at + b * beat;
            t.add(bt, 0.16, Tone{130, 42, 0.55f, Wave::Sine, {0.001, 0.05, 0.03}});
            t.add(bt + eighth, 0.04, Noise{0.12f, {0.0005, 0.01, 0.01}, 0.9f, true});
            if (s.drive && b == 1) t.add(bt, 0.14, Noise{0.3f, {0.001, 0.04, 0.03}, 0.5f});
        }
    }
    return t.finish(s.name, 0.6f);
}

}  // namespace

std::shared_ptr<const SoundBank> SoundBank::create() {
    // C major, F major, G major, A minor: a key of its own for each place of the game.
    static const Song songs[] = {
        {"music_menu", 120, {60, 67, 69, 65}, {false, false, true, false}, Wave::Square, 0.13f, false},
        {"music_levels", 120, {65, 62, 70, 60}, {false, true, false, false}, Wave::Triangle, 0.22f, false},
        {"music_store", 100, {67, 64, 60, 62}, {false, true, false, false}, Wave::Sine, 0.25f, false},
        {"music_level", 140, {57, 65, 60, 67}, {true, false, false, false}, Wave::Saw, 0.11f, true},
    };
    // The loops are most of the work and independent of each other (each has its own noise), so
    // they are made side by side while the effects are made here, where the build has threads;
    // the result is the same.
    sineTable();
    std::vector<std::future<AudioClipPtr>> loops;
    for (const Song& song : songs) loops.push_back(BackgroundWork::start([&song] { return music(song); }));
    auto bank = std::make_shared<SoundBank>();
    bank->clips_ = {coin(), click(), scream(), bones(), complete(), fail(), counting(), splash(), type(), hit(), water()};
    for (auto& f : loops) bank->clips_.push_back(f.get());
    return bank;
}

AudioClipPtr SoundBank::clip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    Log::error("SoundBank: no sound named '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace flume
