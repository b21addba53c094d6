#pragma once
// Where the printed report goes. A destination answers "ready?" and takes the report's bytes:
//   "none"        never ready;
//   "file:PATH"   appends to PATH, always ready; a pipe there is written without ever blocking;
//   "/dev/..."    a parallel-port printer device (any path starting with '/'), whose status byte
//                 is tested as the PC tests its printer port's status register;
//   any other     a CUPS destination by name, the report sent as one job
//                 (platform/printer/cups_printer.h);
//   ""            the CUPS default destination.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// What became of a report sent to a printer.
struct PrintResult {
    bool printed = false;
    // Why not, where the destination can tell (the errno of a file: destination's failure); 0 for
    // a printer that stopped during the report.
    int error = 0;
    explicit operator bool() const { return printed; }
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual bool ready() = 0;
    // Sends the bytes exactly as they are.
    virtual PrintResult print(std::string_view bytes) = 0;
};

// Asked while a printer waits for an answer: true when the program has been told to stop, and
// the wait is given up. It may be asked from another thread.
using StopWanted = std::function<bool()>;

// However slowly a server or a pipe takes the bytes or gives its answers, a question or a print
// is given up after this long in all (ETIMEDOUT for a pipe).
constexpr std::chrono::milliseconds kPrintDeadline{15000};

std::unique_ptr<Printer> OpenPrinter(const std::string& destination, StopWanted stopWanted = {},
                                     std::chrono::milliseconds deadline = kPrintDeadline);

// Why a destination can never take a report (an empty file: path, a folder, a path whose folder
// does not exist), for a one-line refusal at start; none when it can. Whether it is ready is
// asked only when the user prints.
std::optional<std::string> DestinationProblem(const std::string& destination);

// The report as plain text: without the printer's control bytes (escape sequences, form feeds),
// lines ending in LF alone.
std::string PlainText(std::string_view printerBytes);

// The PC's printer port test on a status byte: not busy, no acknowledge pulse, paper present,
// selected, no error. USB printer devices report only the paper, select and error bits, so the
// two top bits are set for them first.
bool PortStatusReady(uint8_t status, bool usbDevice);

// The status byte of an open printer device (LPGETSTATUS), none when the device cannot tell it.
using DeviceStatusReader = std::function<std::optional<uint8_t>(int fd)>;
std::optional<uint8_t> ReadLpStatus(int fd);

// A printer device with the way its status is read named, so that tests can stand in for the port.
std::unique_ptr<Printer> OpenPrinterDevice(const std::string& path, DeviceStatusReader readStatus = ReadLpStatus);

}  // namespace velmor
