#include "engine/platform/GlDriverPin.h"

#include <cstring>  // also defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace Engine {

#if defined(__GLIBC__)
namespace {

// Mesa's drivers live in a "dri" folder ("swrast_dri.so", "radeonsi_dri.so", ...), and newer
// releases put the shared driver core in "libgallium-<version>.so".
bool IsGlDriver(const char* path) {
    return std::strstr(path, "/dri/") != nullptr || std::strstr(path, "_dri.so") != nullptr ||
           std::strstr(path, "libgallium") != nullptr;
}

int MarkDriver(dl_phdr_info* info, size_t, void* count) {
    const char* path = info->dlpi_name;
    if (path == nullptr || path[0] == '\0' || !IsGlDriver(path)) return 0;
    // RTLD_NOLOAD: only promote the flags of what is already loaded. The handle is never closed on
    // purpose: its reference is what keeps the module.
    if (dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr) ++*static_cast<int*>(count);
    return 0;
}

}  // namespace

int KeepGlDriverLoaded() {
    int count = 0;
    dl_iterate_phdr(MarkDriver, &count);
    return count;
}
#else
int KeepGlDriverLoaded() { return 0; }
#endif

}  // namespace Engine
