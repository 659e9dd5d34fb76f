// The ad-unit configuration the start scene fetches (a content file or a server's reply).
#include <string>

#include "game/services/load_ids.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    if (!load_ids::Parse(std::string(reinterpret_cast<const char*>(data), size), why) && why.empty()) __builtin_trap();
    return 0;
}
