#pragma once
// Prints a container: its header fields, then its payload as readable source (the explicit form the
// compiler reads back), or every frame after tweening as JSON, or the stored text as it is.

#include <ostream>
#include <string>

#include "tools/animation/SpriteLayout.h"

namespace AnimTool {

enum class DumpMode { Source, Frames, Text };

// Returns false (with the reason on `err`) when the bytes are no valid container.
bool DumpContainer(const std::string& bytes, DumpMode mode, const SpriteLayout* layout, std::ostream& out, std::ostream& err);

}  // namespace AnimTool
