#pragma once
// libcups, loaded only when a CUPS printer is asked about: the library and the security and
// network libraries it brings along would more than double the program's memory for users who
// never print.
#include <cups/cups.h>

namespace velmor {

struct CupsLibrary {
    // None when libcups cannot be loaded. Loaded once, on first use, for the rest of the run.
    static const CupsLibrary* Get();

    decltype(&cupsGetNamedDest) GetNamedDest = nullptr;
    decltype(&cupsFreeDests) FreeDests = nullptr;
    decltype(&cupsGetOption) GetOption = nullptr;
    decltype(&cupsCreateJob) CreateJob = nullptr;
    decltype(&cupsStartDocument) StartDocument = nullptr;
    decltype(&cupsWriteRequestData) WriteRequestData = nullptr;
    decltype(&cupsFinishDocument) FinishDocument = nullptr;
    decltype(&cupsCancelJob2) CancelJob2 = nullptr;
};

}  // namespace velmor
