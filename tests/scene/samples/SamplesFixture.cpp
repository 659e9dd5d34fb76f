/*
 * Gives each sample test a data folder named after the process and the test, so that runs side by
 * side do not share settings. The folder is emptied and made current before the settings are
 * reloaded, which makes them start fresh. Log lines are collected until teardown.
 */
#include "tests/scene/samples/SamplesFixture.h"

#include <filesystem>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Settings.h"

namespace SamplesTest {

void SamplesFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = "rollfire_samples_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    for (char& c : leaf)
        if (c == '/') c = '_';  // parameterised test names
    dataFolder = (std::filesystem::temp_directory_path() / leaf).string();
    std::filesystem::remove_all(dataFolder);
    ASSERT_TRUE(Engine::AppData::MakeFolders(dataFolder));
    Engine::AppData::SetFolder(dataFolder);
    Engine::Settings::Reload();
    sink = Engine::Log::AddSink([this](const Engine::LogLine& line) { lines.push_back(line.text); });
}

void SamplesFixture::TearDown() {
    // The sink writes into this fixture's `lines`, so it must be gone before the fixture is.
    Engine::Log::RemoveSink(sink);
    std::filesystem::remove_all(dataFolder);
}

bool SamplesFixture::Logged(const std::string& part) const {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace SamplesTest
