#pragma once
// The whole game, headless, for benchmarks that time real frames: start-up and one frame.

#include <string>

#include "engine/scene/Runtime.h"

namespace Bench {

constexpr float FRAME = 1.0f / 60.0f;

// Points the resources at the content root, installs the headless engine systems, registers every
// component and loads the layers and the build list; false when one of them fails.
bool StartHeadlessGame(Engine::Runtime& runtime);

// One frame of FRAME seconds, the input frame begun first as the game's loop does.
void Frame(Engine::Runtime& runtime);

// The primary pointer button down on the named UI object for one frame, up the next; false when
// the object is not on screen.
bool Click(Engine::Runtime& runtime, const std::string& objectName);

}  // namespace Bench
