/*
 * Turns SIGINT and SIGTERM into a number that the frame loop polls with Signal. The handler only
 * stores to a sig_atomic_t, as little else is allowed inside one. Install keeps the earlier
 * handlers for Uninstall to put back.
 */
#include "app/drivers/StopRequest.h"

#include <csignal>

namespace Engine::StopRequest {
namespace {

volatile std::sig_atomic_t asked = 0;
bool installed = false;
struct sigaction previousInt {};
struct sigaction previousTerm {};

void Ask(int signal) { asked = signal; }

}  // namespace

void Install() {
    if (installed) return;
    installed = true;
    // Cleared here and not in Uninstall, so Signal can still be read after the handlers are gone.
    asked = 0;
    struct sigaction action {};
    action.sa_handler = Ask;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

void Uninstall() {
    if (!installed) return;
    installed = false;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int Signal() { return asked; }

}  // namespace Engine::StopRequest
