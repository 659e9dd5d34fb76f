#pragma once
// Keeps the GL driver that a context loaded mapped until the program exits.
//
// Mesa loads its driver (".../dri/<name>_dri.so") with the first context and unloads it with the
// display; the driver's allocations then lose their last reference, and the leak checker of the
// sanitizer builds reports them as leaks of an unknown module that no suppression can name. Kept
// mapped, they stay reachable (and any real leak inside the driver is reported under its name).
// Keeping it also spares the next window of the same run the reload.

namespace Engine {

// Marks every loaded GL driver module as never to be unloaded; a no-op where modules cannot be
// listed. Returns the number of modules marked.
int KeepGlDriverLoaded();

}  // namespace Engine
