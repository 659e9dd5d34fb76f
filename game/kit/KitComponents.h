#pragma once
// Registers the kit's components for scene data.

namespace Quillfen::Utils {

void RegisterKitComponents();

}  // namespace Quillfen::Utils
