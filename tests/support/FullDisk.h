#pragma once
// A disk that fills up part way through a write, for real: `body` runs in a forked child whose files
// may grow to at most `limitBytes` (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails with
// EFBIG instead of killing it). The child's return value comes back as its exit code; -1 when it died.

#include <functional>
#include <sys/types.h>

namespace TestSupport {

int RunWithFileSizeLimit(off_t limitBytes, const std::function<int()>& body);

}  // namespace TestSupport
