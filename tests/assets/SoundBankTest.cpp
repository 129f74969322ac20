/*
 * Checks the clips that SoundBank::create builds: their names, format, length and loudness, the
 * exact length of the music loops, and that two separately created banks hold equal samples.
 * Looking up an unknown name must give null and one error line, which the fixture's takeErrors
 * returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/SoundBank.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class SoundBankTest : public test::EngineFixture {};

TEST_F(SoundBankTest, HoldsEveryClipTheScenesUseAsShortAudibleMonoSound) {
    auto bank = SoundBank::create();
    const char* names[] = {"coin", "click",    "scream", "bones", "complete",     "fail",         "counting",
                           "splash", "type",   "hit",    "water",       "music_menu", "music_levels", "music_store", "music_level"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        // Stops on a missing clip, since the checks below dereference it.
        AudioClipPtr c = bank->clip(n);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name, n);
        EXPECT_EQ(c->channels, 1);
        EXPECT_EQ(c->sampleRate, SoundBank::kSampleRate);
        EXPECT_GT(c->length(), 0.02);
        // The slowest loop tested below, at 100 beats per minute, lasts 4.8 seconds and so fits.
        EXPECT_LT(c->length(), 6.0);
        float peak = 0;
        for (float s : c->samples) {
            // Needed before the peak: std::max(peak, NaN) returns peak, so a NaN sample would go
            // unnoticed.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        // Every sound fades in from and out to silence: no click at its start or end, and the
        // music loops join their end to their start.
        EXPECT_LT(std::abs(c->samples.front()), 0.01f);
        EXPECT_LT(std::abs(c->samples.back()), 0.01f);
    }
    // Fails when the bank gains a clip that the list above lacks, so a new clip must be added
    // there too.
    EXPECT_EQ(bank->clips().size(), std::size(names));
}

TEST_F(SoundBankTest, MusicLoopsAreWholeBarsAndEveryBankIsTheSame) {
    auto a = SoundBank::create(), b = SoundBank::create();
    // Two bars of four beats at the loop's tempo, to the sample.
    struct Loop {
        const char* name;
        int bpm;
    } loops[] = {{"music_menu", 120}, {"music_levels", 120}, {"music_store", 100}, {"music_level", 140}};
    for (auto& l : loops) {
        SCOPED_TRACE(l.name);
        // At 100 beats per minute, eight beats last 8 * 60 / 100 = 4.8 seconds; times the sample
        // rate and rounded, that is the frame count.
        EXPECT_EQ(a->clip(l.name)->frames(), static_cast<std::size_t>(std::lround(8 * 60.0 / l.bpm * SoundBank::kSampleRate)));
    }
    // Samples are compared exactly, so building a clip must not depend on a varying seed or on
    // earlier calls.
    for (std::size_t i = 0; i < a->clips().size(); ++i) EXPECT_EQ(a->clips()[i]->samples, b->clips()[i]->samples);
}

TEST_F(SoundBankTest, UnknownNameIsNullWithAnErrorLine) {
    EXPECT_FALSE(SoundBank::create()->clip("trumpet"));
    auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("trumpet"), std::string::npos);
}

}  // namespace
}  // namespace flume
