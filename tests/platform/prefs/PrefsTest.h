#pragma once
// Fixture for preference store tests: a scratch directory and a capture of the log lines.
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "platform/core/Log.h"

namespace flume::test {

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
