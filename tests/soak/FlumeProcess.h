#pragma once
// The built flume binary run as a child process, as a phone runs the game: a process of its own
// that the system may kill at any moment. Collects standard output and error, the exit status, the
// wall time and the peak resident size.
#include <string>
#include <vector>

namespace flume::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;     // the signal that ended it, 0 for an exit
    bool timedOut = false;
    std::string out, err;
    double seconds = 0;     // fork to exit
    double firstOutSeconds = -1;  // fork to the first byte on standard output, -1 for none
    long peakRssKb = 0;     // the child's peak resident size
    bool exited(int code) const { return signal == 0 && exitCode == code; }
    // Standard error split into lines (no empty last line).
    std::vector<std::string> errLines() const;
    // What happened, for a failure message: status, then both outputs.
    std::string describe() const;
};

struct ProcessOptions {
    std::vector<std::string> env;  // NAME=value, added to this process's environment
    double timeoutSeconds = 120;   // then SIGKILL and timedOut
    double killAfterSeconds = -1;  // >= 0: SIGKILL at this moment after the start (not a time-out)
    bool unprivileged = false;     // when running as root, run the child as user and group 65534
    std::string workDir;           // empty: this process's
};

class FlumeProcess {
public:
    // The flume binary of this build.
    static std::string binary();
    static ProcessResult run(const std::vector<std::string>& args, const ProcessOptions& options = {});
};

}  // namespace flume::test
