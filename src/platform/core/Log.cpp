/*
 * Sends log text to the installed sinks, and provides one sink that keeps lines in memory and one
 * that writes to a FILE*. The info and error calls go through Log::write, which escapes control
 * characters before a sink sees the text. The sink list and the fallback flag live in one shared
 * state with no lock around it.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/OneLine.h"

namespace flume {

namespace {
struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool fallbackToStderr = true;
};
LogState& state() {
    // Built on first use, so a static initialiser elsewhere can log.
    static LogState s;
    return s;
}
}  // namespace

void CaptureSink::write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++errorCount_;
    lines_.push_back({level, std::string(text)});
    if (lines_.size() > capacity_) forgetBefore(endLine() - capacity_);
}

void CaptureSink::forgetBefore(std::size_t n) {
    // An n past the end just empties the deque; first_ stops at the old endLine(), so numbering
    // has no gap.
    while (first_ < n && !lines_.empty()) {
        lines_.pop_front();
        ++first_;
    }
}

void CaptureSink::clear() {
    // Line numbers carry on after a clear; the error count restarts.
    forgetBefore(endLine());
    errorCount_ = 0;
}

std::vector<std::string> CaptureSink::errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

bool CaptureSink::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

StreamSink::~StreamSink() {
    if (owns_ && stream_) std::fclose(stream_);
}

void StreamSink::write(LogLevel level, std::string_view text) {
    if (!stream_) return;
    if (level == LogLevel::Error) std::fputs("error: ", stream_);
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view raw) {
    // A line is one line whatever a caller put in it: a value with a line break or a terminal
    // escape that reached a message unescaped comes out escaped, never as a second line.
    const bool controls = std::any_of(raw.begin(), raw.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    // The longest escape is four bytes (\x1b) for one input byte, so this limit cannot cut the
    // line.
    const std::string escaped = controls ? oneLine(raw, raw.size() * 4) : std::string();
    const std::string_view text = controls ? std::string_view(escaped) : raw;
    auto& s = state();
    if (s.sinks.empty()) {
        // The temporary sink does not own stderr, so its destructor leaves it open.
        if (s.fallbackToStderr) StreamSink(stderr).write(level, text);
        return;
    }
    // A sink may add or remove sinks while writing: write to a snapshot.
    auto sinks = s.sinks;
    for (auto& sink : sinks) sink->write(level, text);
}

void Log::addSink(std::shared_ptr<LogSink> sink) { state().sinks.push_back(std::move(sink)); }

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& v = state().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::clearSinks() { state().sinks.clear(); }
void Log::setFallbackToStderr(bool on) { state().fallbackToStderr = on; }

}  // namespace flume
