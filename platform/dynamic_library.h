#pragma once
// Shared libraries loaded at run time, only when their feature is wanted (sound, the window,
// CUPS), so that a run without them neither pays their memory nor needs them installed. Each
// library is a table of function pointers, filled by LoadFunctions from a list of its functions'
// names.
#include <dlfcn.h>

#include <optional>
#include <tuple>

namespace velmor {

// SDL2's soname: the sound and the window each load it, and share the one copy.
constexpr const char* kSdl2Soname = "libSDL2-2.0.so.0";

// One function of a table: its name in the library and the member that points at it.
template <class Table, class Function>
struct NamedFunction {
    const char* name;
    Function Table::*member;
};
template <class Table, class Function>
constexpr NamedFunction<Table, Function> Named(const char* name, Function Table::*member) {
    return {name, member};
}

// Whether the library is loaded when the process does not have it yet, or only found where
// another library has loaded it already (the very copy whose state counts).
enum class Loading { Load, AlreadyLoadedOnly };

// Points the table's member at the library's function of that name; false when it has none.
template <class Table, class Function>
bool Resolve(void* library, const NamedFunction<Table, Function>& function, Table& table) {
    table.*function.member = reinterpret_cast<Function>(dlsym(library, function.name));
    return table.*function.member != nullptr;
}

// The table with every function of the list found in the library; none when the library is not
// there, or lacks one of them (not the version we know: it stays loaded, unused). A library once
// loaded stays loaded until the program ends.
template <class Table, class... Functions>
std::optional<Table> LoadFunctions(const char* soname, Loading loading,
                                   const std::tuple<NamedFunction<Table, Functions>...>& functions) {
    int flags = RTLD_NOW | RTLD_LOCAL | (loading == Loading::AlreadyLoadedOnly ? RTLD_NOLOAD : 0);
    void* library = dlopen(soname, flags);
    if (library == nullptr) return std::nullopt;
    Table table{};
    auto resolveAll = [&](const auto&... function) { return (Resolve(library, function, table) && ...); };
    if (!std::apply(resolveAll, functions)) return std::nullopt;
    return table;
}

}  // namespace velmor
