// How a level's geometry scales with its length: the same winding track of 800 m and of 6,500 m
// (the longest a level may be), built by the track builder. Building must cost the same a metre
// however long the level is; a pass that looked at the whole track once per piece of it would make
// the long one cost eight times as much a metre.
#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <cstdio>

#include "content/Content.h"
#include "content/TrackBuilder.h"

namespace {

// Straights and turns in turn, left and right, with fall zones and a coin run and obstacles every
// 100 m: the mix of the shipped levels, drawn out to `metres`.
flume::LevelDef windingLevel(float metres) {
    flume::LevelDef l;
    l.name = "winding";
    l.startHeight = 200;
    for (int i = 0; l.centreLength() < metres - 100; ++i) {
        l.segments.push_back({60, 0, 0, 3, 0, 0, false});
        l.segments.push_back({0, i % 2 ? 60.0f : -60.0f, 38.2f, 2, 15, 0, i % 3 == 0});
    }
    for (float at = 20; at < metres - 100 && l.coins.size() < 190; at += 100) l.coins.push_back({at, 10, 3, -1, 1});
    for (float at = 50; at < metres - 100 && l.obstacles.size() < 190; at += 100) {
        flume::ObstacleDef ball;
        ball.at = at;
        ball.offset = 1.0f;
        ball.kind = "ball";
        l.obstacles.push_back(ball);
    }
    return l;
}

constexpr float kShort = flume::LevelLimits::kLength / 8, kLong = flume::LevelLimits::kLength;

void build(benchmark::State& state, float metres) {
    const flume::LevelDef level = windingLevel(metres);
    for (auto _ : state) benchmark::DoNotOptimize(flume::TrackBuilder::build(level));
}
void shortTrack(benchmark::State& state) { build(state, kShort); }
void longTrack(benchmark::State& state) { build(state, kLong); }

BENCHMARK(shortTrack)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(longTrack)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    flume::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.seconds.count("shortTrack") || !reporter.seconds.count("longTrack")) return 0;  // filtered
    const double shortMs = reporter.seconds["shortTrack"] * 1e3, longMs = reporter.seconds["longTrack"] * 1e3;
    const double shortLen = windingLevel(kShort).centreLength(), longLen = windingLevel(kLong).centreLength();
    const double ratio = (longMs / longLen) / (shortMs / shortLen);
    std::printf("track build: %.1f ms for %.0f m (%.2f us a metre; %.2f x the cost a metre of %.0f m), target <= 1.5 x: %s\n",
                longMs, longLen, longMs / longLen * 1e3, ratio, shortLen, ratio <= 1.5 ? "holds" : "falls short");
    return 0;
}
