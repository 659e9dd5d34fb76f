#pragma once
// Opens an address in the system's browser. Only http and https addresses are opened, and the
// address goes to the opener as one argument, never through a shell. Headless runs log it instead.

#include <string>

namespace Engine {

class Browser {
public:
    // False when the address was refused or no opener could be started.
    static bool OpenUrl(const std::string& url);
    static void SetHeadless(bool headless);
};

}  // namespace Engine
