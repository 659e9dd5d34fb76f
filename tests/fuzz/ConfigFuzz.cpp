// The content's configuration files: each input is read as the build list, the layer names and the
// collision matrix, the game settings, the sample catalogue and a string table.
#include <string>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameConfig.h"
#include "game/samples/launcher/SampleCatalog.h"
#include "game/settings/Strings.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* file : {"config/build.json", "config/layers.json", "config/game.json", "strings/en.json"})
        FuzzFiles::Put(file, data, size);
    if (Engine::SceneManager::LoadBuildList()) (void)Engine::SceneManager::BuildIndexOf("GameScene");
    Engine::Layers::ResetToDefaults();
    if (Engine::Layers::Load()) (void)Engine::Layers::NameToLayer("Player");
    std::string error;
    Engine::Physics2D::ResetCollisionMatrix();
    if (!Engine::Physics2D::ParseCollisionMatrix(text, error) && error.empty()) __builtin_trap();
    (void)GameConfig::WebsiteUrl();
    (void)Samples::SampleCatalog::Parse(text, "config/samples.json");
    PlayerSettings::Strings::Reload();
    (void)PlayerSettings::Strings::Get("menu.play", "en");
    (void)PlayerSettings::Strings::Get("menu.play", "de");
    return 0;
}
