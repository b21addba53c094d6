#pragma once
// Shared libraries loaded at run time, only when their feature is wanted (sound, the window, CUPS), so that
// a run without them neither pays their memory nor needs them installed.
#include <dlfcn.h>

namespace velmor {

// SDL2's soname: the sound and the window each load it, and share the one copy.
constexpr const char* kSdl2Soname = "libSDL2-2.0.so.0";

// The library of that soname, or null when it cannot be loaded. It stays loaded for the run.
inline void* OpenLibrary(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Points `out` at the library's function `name`; false when the library has none.
template <class Function>
bool Resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace velmor
