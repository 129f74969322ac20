#pragma once
// The console reporter that also keeps each benchmark's median wall time, in seconds, by function
// name, so that a program can print its figure line against its target after the table.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace flume::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() * unitSeconds(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double unitSeconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-9;
            case benchmark::kMicrosecond: return 1e-6;
            case benchmark::kMillisecond: return 1e-3;
            default: return 1.0;
        }
    }
};

}  // namespace flume::bench
