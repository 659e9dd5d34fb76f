#pragma once
// A content root holding a short silent WAV clip for every sound member but the ones left out.

#include <initializer_list>
#include <string>

#include "game/kit/Sound_Manager.h"
#include "tests/support/TempContent.h"

namespace KitHelpersTest {

// Writes "Sounds/<member>.wav" (mono 16-bit, `seconds` long) for every member except `missing`.
void WriteSoundClips(TestSupport::TempContent& content, float seconds, std::initializer_list<Sound_Manager::Sound> missing);

}  // namespace KitHelpersTest
