// Figures of the whole program, run as a player's phone runs it: a fresh process each time.
//   cold start  - process start to the first frame of "MainMenu", headless (median of runs)
//   memory peak - the peak resident size of the bot playing all fifteen levels
// The program is the flume binary of this build; the store is a real file in a scratch directory.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "soak/FlumeProcess.h"

namespace {

namespace fs = std::filesystem;
using flume::test::FlumeProcess;
using flume::test::ProcessResult;

const char* verdict(bool holds) { return holds ? "holds" : "falls short"; }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "flume-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path dir = pattern;
    const std::string store = (dir / "prefs.sqlite").string();
    const std::string script = (dir / "to-menu.txt").string();
    // The runner prints nothing before its summary, so the first byte on standard output comes
    // just after the first frame of the menu; the process's tear-down is not counted.
    std::ofstream(script) << "until-scene MainMenu 30\nframes 1\nexpect-scene MainMenu\n";

    int status = 0;
    std::vector<double> starts;
    for (int i = 0; i < 21; ++i) {
        ProcessResult r = FlumeProcess::run({"--headless", "--prefs", store, "--script", script});
        if (!r.exited(0) || r.firstOutSeconds < 0) {
            std::fprintf(stderr, "cold start run failed: %s\n", r.describe().c_str());
            status = 1;
            break;
        }
        if (i > 0) starts.push_back(r.firstOutSeconds * 1e3);  // the first run makes the store
    }
    if (!starts.empty()) {
        const double ms = median(starts);
        std::printf("cold start: %.1f ms, target <= 150 ms: %s\n", ms, verdict(ms <= 150));
    } else {
        std::printf("cold start: not measured, target <= 150 ms: falls short\n");
    }

    flume::test::ProcessOptions longRun;
    longRun.timeoutSeconds = 900;
    ProcessResult r = FlumeProcess::run({"--headless", "--autoplay", "--prefs", (dir / "autoplay.sqlite").string()}, longRun);
    if (r.exited(0)) {
        const double mb = r.peakRssKb / 1024.0;
        std::printf("memory peak: %.1f MB over a fifteen-level autoplay (%.1f s), target <= 200 MB: %s\n", mb, r.seconds,
                    verdict(mb <= 200));
    } else {
        std::fprintf(stderr, "autoplay failed: %s\n", r.describe().c_str());
        std::printf("memory peak: not measured, target <= 200 MB: falls short\n");
        status = 1;
    }

    std::error_code ec;
    fs::remove_all(dir, ec);
    return status;
}
