#pragma once
// A CUPS destination as a printer. Every question to the server has a short time limit (a
// server that accepts the connection and never answers means "not ready"), a whole conversation
// with it a deadline (a server that trickles its answers is left then), and a stop request
// gives up the wait at once. The report goes as one job: its exact bytes to a raw queue; to a
// queue with a driver (PostScript, driverless IPP Everywhere printers), which would print printer
// control bytes as nonsense or nothing at all, as plain text for CUPS to lay out. A brief look at
// the queued job tells whether CUPS stopped or aborted it at once.
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer/printer.h"

namespace velmor {

// "" is the server's default destination.
std::unique_ptr<Printer> OpenCupsPrinter(std::string name, StopWanted stopWanted, std::chrono::milliseconds deadline);

}  // namespace velmor
