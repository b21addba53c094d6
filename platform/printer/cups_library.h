#pragma once
// libcups, loaded only when a CUPS printer is asked about: the library and the security and
// network libraries it brings along would more than double the program's memory for users who
// never print.

#include "platform/cups.h"

namespace velmor {

struct CupsLibrary {
    // None when libcups cannot be loaded. Loaded once, on first use, for the rest of the run.
    static const CupsLibrary* Get();

    decltype(&cupsCreateJob) CreateJob = nullptr;
    decltype(&cupsStartDocument) StartDocument = nullptr;
    decltype(&cupsWriteRequestData) WriteRequestData = nullptr;
    decltype(&cupsFinishDocument) FinishDocument = nullptr;
    decltype(&cupsCancelJob2) CancelJob2 = nullptr;
    // Our own connection to the server, so that its waits have a time limit and can be given up
    // (SetServer lets tests point a thread at another server).
    decltype(&cupsServer) Server = nullptr;
    decltype(&cupsSetServer) SetServer = nullptr;
    decltype(&ippPort) Port = nullptr;
    decltype(&cupsEncryption) Encryption = nullptr;
    decltype(&httpConnect2) Connect = nullptr;
    decltype(&httpSetTimeout) SetTimeout = nullptr;
    decltype(&httpClose) Close = nullptr;
    // The connection's socket, which a print's deadline or a stop request shuts.
    decltype(&httpGetFd) GetFd = nullptr;
    // Questions about a printer or a job, asked on that connection only (cupsGetNamedDest would
    // ask again on a connection of its own, without the time limit, when the first one fails).
    decltype(&ippNewRequest) NewRequest = nullptr;
    decltype(&ippAddString) AddString = nullptr;
    decltype(&ippAddStrings) AddStrings = nullptr;
    decltype(&ippAddInteger) AddInteger = nullptr;
    decltype(&cupsDoRequest) DoRequest = nullptr;
    decltype(&ippFindAttribute) FindAttribute = nullptr;
    decltype(&ippGetInteger) GetInteger = nullptr;
    decltype(&ippGetBoolean) GetBoolean = nullptr;
    decltype(&ippGetString) GetString = nullptr;
    decltype(&ippDelete) Delete = nullptr;
    decltype(&cupsUser) User = nullptr;
};

}  // namespace velmor
