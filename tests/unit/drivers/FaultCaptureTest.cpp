// The fault capture's ring: what it writes is a recording `--replay` reads, holding every event
// while they fit and, once the ring is full, the most recent ones, each whole.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "app/drivers/FaultCapture.h"
#include "app/drivers/InputRecording.h"

namespace {

namespace FaultCapture = Engine::FaultCapture;

class FaultCaptureRing : public ::testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() / ("rollfire-capture-" + std::to_string(::getpid()) + ".json")).string();
        ASSERT_TRUE(FaultCapture::Arm(path, 18446744073709551615ULL, 1.0f / 60.0f));
    }
    void TearDown() override {
        FaultCapture::Disarm();
        std::filesystem::remove(path);
    }
    // The capture written now, read back as a replay is.
    Engine::Replay ReadBack() {
        EXPECT_TRUE(FaultCapture::Write());
        Engine::Replay replay;
        std::string error;
        EXPECT_TRUE(Engine::LoadReplay(path, {0.0001, 1.0, 100000000}, replay, error)) << error;
        return replay;
    }
    nlohmann::json Events() { return nlohmann::json::parse(std::ifstream(path))["events"]; }

    std::string path;
};

TEST_F(FaultCaptureRing, WritesEveryEventWhileTheyFit) {
    FaultCapture::Add(R"({"click":"playBtn","frame":1})");
    FaultCapture::Add(R"({"frame":2,"joystick":[0.5,-0.25]})");
    FaultCapture::SetFrames(3);
    Engine::Replay replay = ReadBack();
    EXPECT_EQ(replay.seed, 18446744073709551615ULL);
    EXPECT_EQ(replay.frameTime, 1.0f / 60.0f);
    EXPECT_EQ(replay.frames, 3);
    EXPECT_EQ(Events(), nlohmann::json::parse(R"([{"click":"playBtn","frame":1},{"frame":2,"joystick":[0.5,-0.25]}])"));
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(path))["fromStart"], true);
}

TEST_F(FaultCaptureRing, AnEmptyRunWritesAReplayOfOneFrame) {
    Engine::Replay replay = ReadBack();
    EXPECT_EQ(replay.frames, 1);
    EXPECT_TRUE(Events().empty());
}

TEST_F(FaultCaptureRing, AFullRingDropsTheOldestEventsWhole) {
    // Events of uneven length, so that the ring wraps in the middle of one: far more than it holds.
    const long count = static_cast<long>(FaultCapture::CAPACITY / 30);
    char event[96];
    for (long frame = 0; frame < count; ++frame) {
        std::snprintf(event, sizeof event, R"({"down":%s,"frame":%ld,"key":"W","pad":"%.*s"})", frame % 2 == 0 ? "true" : "false",
                      frame, static_cast<int>(frame % 7), "xxxxxxx");
        FaultCapture::Add(event);
    }
    FaultCapture::SetFrames(count);
    EXPECT_TRUE(FaultCapture::Write());
    nlohmann::json data = nlohmann::json::parse(std::ifstream(path), nullptr, false);
    ASSERT_FALSE(data.is_discarded()) << "the capture is not JSON";
    EXPECT_EQ(data["fromStart"], false);
    const nlohmann::json& events = data["events"];
    ASSERT_GT(events.size(), 1000u);
    EXPECT_LT(events.size(), static_cast<std::size_t>(count));
    // The newest events, one after another, up to the last one added.
    long first = events[0]["frame"].get<long>();
    for (std::size_t i = 0; i < events.size(); ++i) {
        ASSERT_EQ(events[i]["frame"].get<long>(), first + static_cast<long>(i));
        ASSERT_EQ(events[i]["pad"].get<std::string>().size(), static_cast<std::size_t>((first + static_cast<long>(i)) % 7));
    }
    EXPECT_EQ(events.back()["frame"], count - 1);
    // The ring is used nearly to the full: what it dropped is no more than it had to.
    EXPECT_GT(std::filesystem::file_size(path), FaultCapture::CAPACITY - 100);
}

TEST(FaultCapture, RefusesAPathItCannotHoldAndKeepsNothingUnarmed) {
    EXPECT_FALSE(FaultCapture::Arm(std::string(5000, 'a'), 1, 0.02f));
    EXPECT_FALSE(FaultCapture::Arm("", 1, 0.02f));
    EXPECT_FALSE(FaultCapture::Armed());
    FaultCapture::Add(R"({"frame":1,"key":"W","down":true})");
    EXPECT_FALSE(FaultCapture::Write());
}

}  // namespace
