#pragma once
// Fixture for preference store tests: a scratch directory and a capture of the log lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "TempDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefWriteRetry.h"

namespace flume::test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// One frame of an engine that runs the store's retry service, with `store` installed, as the
// game's session runs it.
inline void runRetryFrame(PrefStore& store) {
    Engine engine;
    engine.service<PrefWriteRetry>();
    PrefStore* previous = PlayerPrefs::use(&store);
    engine.tick(1.0f / 60);
    PlayerPrefs::use(previous);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty()) << "cannot make a temp directory";
        Log::addSink(log);
    }
    void TearDown() override { Log::removeSink(log); }

    std::vector<std::string> errors() const { return log->errors(); }

    TempDir dir;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

}  // namespace flume::test
