#pragma once
// The platform log: info and error lines, fanned out to sinks (standard error, a file, a capture).
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flume {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

// Keeps the lines in memory that a reader can still ask for; tests and the scenario runner read
// them. A reader that will never look before some line says so (forgetBefore), and at most
// `capacity` lines are kept in any case, the oldest going first, so a long run that logs every
// frame (an ad network that never fills) holds a bounded history. Lines are numbered from the
// first ever written, dropped or not.
class CaptureSink : public LogSink {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    explicit CaptureSink(std::size_t capacity = kDefaultCapacity) : capacity_(capacity > 0 ? capacity : 1) {}
    void write(LogLevel level, std::string_view text) override;

    const std::deque<LogLine>& lines() const { return lines_; }  // the kept lines, oldest first
    std::size_t firstLine() const { return first_; }                // the number of lines().front()
    std::size_t endLine() const { return first_ + lines_.size(); }  // the number the next line gets
    std::size_t capacity() const { return capacity_; }
    // The line numbered `n`, or nullptr when it was dropped or is not written yet.
    const LogLine* line(std::size_t n) const { return n >= first_ && n < endLine() ? &lines_[n - first_] : nullptr; }
    // No reader will ask for a line before `n` again.
    void forgetBefore(std::size_t n);

    std::vector<std::string> errors() const;  // of the kept lines
    std::size_t errorCount() const { return errorCount_; }  // every error line since the last clear
    bool contains(std::string_view text) const;
    void clear();

private:
    std::deque<LogLine> lines_;
    std::size_t first_ = 0;
    std::size_t capacity_;
    std::size_t errorCount_ = 0;
};

// Standard error, or any FILE*; error lines carry an "error: " prefix there, never in the capture.
class StreamSink : public LogSink {
public:
    explicit StreamSink(std::FILE* stream, bool ownsStream = false) : stream_(stream), owns_(ownsStream) {}
    ~StreamSink() override;
    void write(LogLevel level, std::string_view text) override;

private:
    std::FILE* stream_;
    bool owns_;
};

class Log {
public:
    static void info(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Sinks are shared; removing one that is not installed does nothing. With no sink installed,
    // lines go to standard error so that nothing is silently lost.
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void clearSinks();
    static void setFallbackToStderr(bool on);
};

}  // namespace flume
