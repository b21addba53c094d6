#pragma once
// Shared libraries loaded at run time, only when their feature is wanted (sound, CUPS), so that
// a run without them neither pays their memory nor needs them installed.
#include <dlfcn.h>

namespace velmor {

// The library of that soname, or null when it cannot be loaded. It stays loaded for the run.
inline void* OpenLibrary(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Points `out` at the library's function `name`; false when the library has none.
template <class Function>
bool Resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace velmor
