#include "platform/cups_library.h"

#include <optional>

#include "platform/dynamic_library.h"

namespace velmor {
namespace {

constexpr const char* kLibraryName = "libcups.so.2";

std::optional<CupsLibrary> Load() {
    void* library = OpenLibrary(kLibraryName);
    if (library == nullptr) return std::nullopt;
    CupsLibrary cups;
    bool complete = Resolve(library, "cupsGetNamedDest", cups.GetNamedDest) &&
                    Resolve(library, "cupsFreeDests", cups.FreeDests) &&
                    Resolve(library, "cupsGetOption", cups.GetOption) &&
                    Resolve(library, "cupsCreateJob", cups.CreateJob) &&
                    Resolve(library, "cupsStartDocument", cups.StartDocument) &&
                    Resolve(library, "cupsWriteRequestData", cups.WriteRequestData) &&
                    Resolve(library, "cupsFinishDocument", cups.FinishDocument) &&
                    Resolve(library, "cupsCancelJob2", cups.CancelJob2);
    if (!complete) return std::nullopt;  // not the libcups we know; it stays loaded, unused
    return cups;
}

}  // namespace

const CupsLibrary* CupsLibrary::Get() {
    // The library is process-wide by nature (dlopen keeps one copy), so one immutable table
    // serves every App of the process.
    static const std::optional<CupsLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace velmor
