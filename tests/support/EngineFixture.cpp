/*
 * Captures the log, steps the engine by hand and turns leftover error lines into test failures.
 * The sink is attached before the engine is made and removed after it is destroyed, so lines
 * logged during both are captured. TearDown runs ahead of the destructor, so it judges only what
 * was logged up to then.
 */
#include "support/EngineFixture.h"

#include <cmath>

namespace flume::test {

EngineFixture::EngineFixture() : log(std::make_shared<CaptureSink>()) {
    Log::clearSinks();
    Log::addSink(log);
    engine = std::make_unique<Engine>();
}

EngineFixture::~EngineFixture() {
    engine.reset();
    Log::removeSink(log);
}

void EngineFixture::TearDown() {
    auto errors = log->errors();
    for (const auto& e : errors) ADD_FAILURE() << "unexpected error line: " << e;
    if (log->errorCount() > errors.size())
        ADD_FAILURE() << log->errorCount() - errors.size() << " more unexpected error lines, too old to be kept";
}

void EngineFixture::tick(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine->tick(dt);
}

void EngineFixture::runFor(float seconds, float dt) {
    // The 1e-4 absorbs float rounding, so 0.85 s at 1/60 is 51 frames and not 52.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    tick(frames, dt);
}

GameObject* EngineFixture::make(const std::string& name, Transform* parent) { return GameObject::create(name, parent); }

std::vector<std::string> EngineFixture::takeErrors() {
    auto errors = log->errors();
    std::vector<LogLine> kept;
    for (const auto& l : log->lines())
        if (l.level != LogLevel::Error) kept.push_back(l);
    // clear() drops every line, so the others are written back in their old order for infoLines()
    // and logged().
    log->clear();
    for (auto& l : kept) log->write(l.level, l.text);
    return errors;
}

std::vector<std::string> EngineFixture::infoLines() const {
    std::vector<std::string> out;
    for (const auto& l : log->lines())
        if (l.level == LogLevel::Info) out.push_back(l.text);
    return out;
}

}  // namespace flume::test
