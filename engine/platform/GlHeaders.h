#pragma once
// The GL declarations the engine draws with: libepoxy on the desktop (GL 3.3 core or GLES 3.0 at run
// time), the GLES 3.0 headers directly in the browser (WebGL 2).

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
