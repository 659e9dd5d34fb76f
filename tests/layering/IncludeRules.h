#pragma once
// The include rules that keep the layers apart: engine/ never includes game/ or app/, game/ never
// includes app/ or a window, GL, audio or physics library header. Linking cannot enforce this (the
// libraries' headers are on the system include path), so the checker reads the sources.

#include <string>
#include <vector>

namespace Layering {

struct Violation {
    std::string file;     // from the source root: "game/player/Player.cpp"
    int line = 0;         // 1-based
    std::string include;  // as written: "SDL.h", "game/kit/Health.h"
    std::string rule;     // why it is refused
};

struct TreeCheck {
    int filesRead = 0;
    std::vector<Violation> violations;
};

// Checks the include lines of one file; `relative` is its path from the source root.
std::vector<Violation> CheckFile(const std::string& relative, const std::string& text);
// Checks every C and C++ source and header under root/engine and root/game.
TreeCheck CheckTree(const std::string& root);
// "game/a.cpp:3: includes <SDL.h>: game/ must not include SDL, GL, epoxy, OpenAL or Box2D"
std::string Describe(const Violation& violation);

}  // namespace Layering
