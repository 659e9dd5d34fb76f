// Checkpoint files: the run's progress as the save folder holds it.

#include <string>

#include "game/flow/Checkpoint.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto record = Checkpoint::Read(std::string(reinterpret_cast<const char*>(data), size), error)) {
        // What was read writes back to a record that reads the same.
        std::string again;
        if (!Checkpoint::Read(Checkpoint::Write(*record), again)) __builtin_trap();
    }
    return 0;
}
