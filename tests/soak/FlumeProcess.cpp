#include "soak/FlumeProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace flume::test {

std::vector<std::string> ProcessResult::errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ProcessResult::describe() const {
    std::ostringstream o;
    if (timedOut) o << "timed out; ";
    if (signal)
        o << "killed by signal " << signal;
    else
        o << "exit code " << exitCode;
    o << " after " << seconds << " s\n--- stdout\n" << out << "--- stderr\n" << err;
    return o.str();
}

std::string FlumeProcess::binary() { return FLUME_BINARY; }

namespace {

namespace fs = std::filesystem;

// The binary and the content copied where any user may read them. A clone can lie in a folder only
// its owner may enter (`mktemp -d` makes one): a child that gives up root could then neither start
// the build's binary nor read the source tree's content. Made once per process, removed at exit.
class Staged {
public:
    // The copy of the binary; `content` becomes the copy of `contentDir` (empty: none made).
    static const Staged& get(const std::string& contentDir) {
        static Staged staged(contentDir);
        return staged;
    }
    ~Staged() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    std::string binary, content;

private:
    explicit Staged(const std::string& contentDir) {
        std::string pattern = (fs::temp_directory_path() / "flume-staged-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        readable(root_, true);
        binary = (root_ / "flume").string();
        fs::copy_file(FlumeProcess::binary(), binary);
        readable(binary, true);
        if (contentDir.empty()) return;
        content = (root_ / "content").string();
        fs::copy(contentDir, content, fs::copy_options::recursive);
        readable(content, true);
        for (const auto& e : fs::recursive_directory_iterator(content)) readable(e.path(), e.is_directory());
    }
    static void readable(const fs::path& p, bool enterable) {
        using fs::perms;
        fs::permissions(p, perms::owner_all | perms::group_read | perms::others_read |
                               (enterable ? perms::group_exec | perms::others_exec : perms::none));
    }
    fs::path root_;
};

// The content directory the child will read, when this process can tell it: the one the options
// or the environment name, else the source tree's.
std::string childContentDir(const std::vector<std::string>& env) {
    constexpr std::string_view kName = "FLUME_CONTENT_DIR=";
    for (const std::string& e : env)
        if (e.rfind(kName, 0) == 0) return e.substr(kName.size());
    if (const char* dir = std::getenv("FLUME_CONTENT_DIR"); dir && *dir) return dir;
    if (const char* src = std::getenv("FLUME_SOURCE_DIR"); src && *src) return std::string(src) + "/content";
#ifdef FLUME_SOURCE_TREE
    return FLUME_SOURCE_TREE "/content";
#else
    return {};
#endif
}

}  // namespace

ProcessResult FlumeProcess::run(const std::vector<std::string>& args, const ProcessOptions& options) {
    using Clock = std::chrono::steady_clock;
    ProcessResult result;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        result.err = "pipe failed";
        return result;
    }
    // Everything the child needs is made before the fork: it may only call async-signal-safe
    // functions until it execs.
    const bool drop = options.unprivileged && geteuid() == 0;
    std::string program = binary();
    // Of two entries of one name the child's getenv finds the first: the staged content, then the
    // options, then this process's own environment.
    std::vector<std::string> envStrings;
    if (drop) {
        const Staged& staged = Staged::get(childContentDir(options.env));
        program = staged.binary;
        if (!staged.content.empty()) envStrings.push_back("FLUME_CONTENT_DIR=" + staged.content);
    }
    for (const std::string& e : options.env) envStrings.push_back(e);
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) _exit(127);
        if (drop && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);

    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // A requested kill is the test's own doing; the time-out is a failure of the child.
    const bool killAsked = options.killAfterSeconds >= 0 && options.killAfterSeconds < options.timeoutSeconds;
    const double killAt = killAsked ? options.killAfterSeconds : options.timeoutSeconds;
    bool killed = false;
    while (open > 0) {
        const double now = elapsed();
        if (!killed && now >= killAt) {
            kill(pid, SIGKILL);
            killed = true;
            result.timedOut = !killAsked;
        }
        const int waitMs = killed ? 1000 : std::max(0, static_cast<int>((killAt - now) * 1000) + 1);
        if (poll(fds, 2, waitMs) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                if (i == 0 && result.firstOutSeconds < 0) result.firstOutSeconds = elapsed();
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.seconds = elapsed();
    result.peakRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

}  // namespace flume::test
