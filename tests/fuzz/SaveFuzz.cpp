// Save files: read from the save folder by name, decoded into the saved object (the tile painter's
// map, the one object the game saves) and applied to a live map.
#include <string>

#include "game/samples/tilepaint/PaintedMap.h"
#include "game/services/SaveSystem.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFiles::Put("Saves/fuzz.txt", data, size);
    using Quillfen::Utils::SaveSystem;
    if (std::optional<Samples::PaintedMapSave> save = SaveSystem::LoadObject<Samples::PaintedMapSave>("fuzz")) {
        Samples::PaintedMap map(1, 1);
        std::string why;
        if (!map.FromSave(*save, why) && why.empty()) __builtin_trap();
    }
    (void)SaveSystem::LoadMostRecentFile();
    return 0;
}
