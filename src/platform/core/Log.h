#pragma once
// The platform log: info and error lines, fanned out to sinks (standard error, a file, a capture).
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

// Keeps every line in memory; tests and the scenario runner read it.
class CaptureSink : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> errors() const;
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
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
