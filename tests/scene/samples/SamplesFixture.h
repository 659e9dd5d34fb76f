#pragma once
// A headless game session for the sample scenes, with the log lines of the test collected and the
// stored settings kept in a fresh folder of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameSession.h"

namespace SamplesTest {

class SamplesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether a line containing `part` was logged since SetUp (or the last ClearLog).
    bool Logged(const std::string& part) const;
    void ClearLog() { lines.clear(); }

    TestSupport::GameSession session;
    std::vector<std::string> lines;

private:
    int sink = 0;
    std::string dataFolder;
};

}  // namespace SamplesTest
