// libFuzzer programs only: the log stays off the console, where millions of refusals would cost more
// time than the parsing they report on (the driver of the test build does the same in its main).
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}
