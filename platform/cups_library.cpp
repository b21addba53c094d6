/*
 * Loads libcups at run time on first request and keeps a table of its function pointers for the
 * rest of the process. Load opens the library by its soname and resolves each needed function by
 * name into the table, giving up as soon as one is missing. Get keeps the result, present or
 * absent, in a function-local static, so the load is tried once and every caller shares one table.
 */
#include "platform/cups_library.h"

#include <optional>

#include "platform/dynamic_library.h"

namespace velmor {
namespace {

constexpr const char* kLibraryName = "libcups.so.2";

std::optional<CupsLibrary> Load() {
    void* library = OpenLibrary(kLibraryName);
    // Without the library there is no table, and Get then answers null for the whole run.
    if (library == nullptr) return std::nullopt;
    CupsLibrary cups;
    // && stops at the first name not found, leaving the later members unset; the partial table is
    // then dropped.
    bool complete =
        Resolve(library, "cupsCreateJob", cups.CreateJob) &&
        Resolve(library, "cupsStartDocument", cups.StartDocument) &&
        Resolve(library, "cupsWriteRequestData", cups.WriteRequestData) &&
        Resolve(library, "cupsFinishDocument", cups.FinishDocument) &&
        Resolve(library, "cupsCancelJob2", cups.CancelJob2) && Resolve(library, "cupsServer", cups.Server) &&
        Resolve(library, "cupsSetServer", cups.SetServer) && Resolve(library, "ippPort", cups.Port) &&
        Resolve(library, "cupsEncryption", cups.Encryption) && Resolve(library, "httpConnect2", cups.Connect) &&
        Resolve(library, "httpSetTimeout", cups.SetTimeout) && Resolve(library, "httpClose", cups.Close) &&
        Resolve(library, "httpGetFd", cups.GetFd) && Resolve(library, "ippNewRequest", cups.NewRequest) &&
        Resolve(library, "ippAddString", cups.AddString) && Resolve(library, "ippAddStrings", cups.AddStrings) &&
        Resolve(library, "ippAddInteger", cups.AddInteger) && Resolve(library, "cupsDoRequest", cups.DoRequest) &&
        Resolve(library, "ippFindAttribute", cups.FindAttribute) &&
        Resolve(library, "ippGetInteger", cups.GetInteger) && Resolve(library, "ippGetBoolean", cups.GetBoolean) &&
        Resolve(library, "ippGetString", cups.GetString) && Resolve(library, "ippDelete", cups.Delete) &&
        Resolve(library, "cupsUser", cups.User);
    if (!complete) return std::nullopt;  // not the libcups we know; it stays loaded, unused
    return cups;
}

}  // namespace

const CupsLibrary* CupsLibrary::Get() {
    // The library is process-wide by nature (dlopen keeps one copy), so one immutable table
    // serves every App of the process.
    static const std::optional<CupsLibrary> loaded = Load();
    // The pointer stays valid for the whole run because it points into the static itself.
    return loaded ? &*loaded : nullptr;
}

}  // namespace velmor
