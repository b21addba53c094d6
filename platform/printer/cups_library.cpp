/*
 * Fills one CupsLibrary table with the libcups functions the CUPS printer calls, each found by its
 * exported symbol name in libcups.so.2, so that the library is opened only when a CUPS printer is
 * first asked about.
 */
#include "platform/printer/cups_library.h"

#include <optional>

#include "platform/dynamic_library.h"

namespace velmor {
namespace {

constexpr const char* kLibraryName = "libcups.so.2";

using L = CupsLibrary;
// Each entry pairs a symbol name with the member it fills, and all of them are resolved together
// when Get first runs.
constexpr std::tuple kFunctions{
    Named("cupsCreateJob", &L::CreateJob),
    Named("cupsStartDocument", &L::StartDocument),
    Named("cupsWriteRequestData", &L::WriteRequestData),
    Named("cupsFinishDocument", &L::FinishDocument),
    Named("cupsCancelJob2", &L::CancelJob2),
    Named("cupsServer", &L::Server),
    Named("cupsSetServer", &L::SetServer),
    Named("ippPort", &L::Port),
    Named("cupsEncryption", &L::Encryption),
    Named("httpConnect2", &L::Connect),
    Named("httpSetTimeout", &L::SetTimeout),
    Named("httpClose", &L::Close),
    Named("httpGetFd", &L::GetFd),
    Named("ippNewRequest", &L::NewRequest),
    Named("ippAddString", &L::AddString),
    Named("ippAddStrings", &L::AddStrings),
    Named("ippAddInteger", &L::AddInteger),
    Named("cupsDoRequest", &L::DoRequest),
    Named("ippFindAttribute", &L::FindAttribute),
    Named("ippGetInteger", &L::GetInteger),
    Named("ippGetBoolean", &L::GetBoolean),
    Named("ippGetString", &L::GetString),
    Named("ippDelete", &L::Delete),
    Named("cupsUser", &L::User),
};

}  // namespace

const CupsLibrary* CupsLibrary::Get() {
    // The library is process-wide by nature (dlopen keeps one copy), so one immutable table
    // serves every App of the process.
    static const std::optional<CupsLibrary> loaded = LoadFunctions(kLibraryName, Loading::Load, kFunctions);
    // A failed load leaves the optional empty, and because a function-local static is initialised
    // only once, every later call returns null without trying to load again.
    return loaded ? &*loaded : nullptr;
}

}  // namespace velmor
