#pragma once
// A run asked to stop from outside (SIGINT, SIGTERM: Ctrl-C, a soak's time limit) ends after the
// frame in progress, as a frame cap would end it: the recording, the report and the exit checks
// follow as usual, and the leak checker of a sanitised build still runs at exit.

namespace Engine::StopRequest {

// Installs the handlers (once; the previous ones come back with Uninstall).
void Install();
void Uninstall();
// A stop was asked for since Install; the signal's number, or 0.
int Signal();

}  // namespace Engine::StopRequest
