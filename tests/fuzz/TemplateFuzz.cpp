// Object templates: "templates/<name>.json" read by name, then placed in a world, as a scene's
// spawner does. Bad data must end in a refusal with a message, never a crash.
#include <string>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzRegistry.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRegistry::RegisterOnce();
    FuzzFiles::Put("templates/Fuzz.json", data, size);
    Engine::ObjectTemplate::ClearCache();
    std::string error;
    auto stored = Engine::ObjectTemplate::Load("Fuzz", &error);
    if (!stored) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    Engine::Runtime runtime;
    stored->Instantiate(Engine::Vector3(1, 2, 0));
    return 0;
}
