#pragma once
// A running engine for one test, stepped with a fixed dt, with the log captured. An error line
// the test did not take with takeErrors() fails the test at tear-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace flume::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;
    void TearDown() override;

    static constexpr float kDt = 1.0f / 60.0f;

    void tick(int frames = 1, float dt = kDt);
    // Frames of `dt` until at least `seconds` of real frame time have passed.
    void runFor(float seconds, float dt = kDt);

    GameObject* make(const std::string& name, Transform* parent = nullptr);

    // Error lines logged so far, removed from the capture so tear-down does not report them.
    std::vector<std::string> takeErrors();
    std::vector<std::string> infoLines() const;
    bool logged(const std::string& line) const { return log->contains(line); }

    std::unique_ptr<Engine> engine;
    std::shared_ptr<CaptureSink> log;
};

}  // namespace flume::test
