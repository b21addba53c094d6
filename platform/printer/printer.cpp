#include "platform/printer/printer.h"

#include "platform/printer/cups_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace velmor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kUsbCharMajor = 180;  // the usblp driver's devices
constexpr std::string_view kFilePrefix = "file:";
// How long a write to a pipe that is full waits at a time before asking again whether to stop.
constexpr int kPipeWaitMillis = 100;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t done = write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

// Opens, writes and closes; false on any failure.
bool WriteToPath(const std::string& path, std::string_view bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool written = WriteAll(fd, bytes);
    bool closed = close(fd) == 0;
    return written && closed;
}

class NoPrinter : public Printer {
public:
    bool ready() override { return false; }
    PrintResult print(std::string_view) override { return {}; }
};

// Adds the report to a file without ever blocking: a pipe that nobody reads is refused at once
// (ENXIO), and a reader that stops taking bytes is waited for until the deadline (ETIMEDOUT) or a
// stop request.
class FilePrinter : public Printer {
public:
    FilePrinter(std::string path, StopWanted stopWanted, std::chrono::milliseconds deadline)
        : path_(std::move(path)), stopWanted_(std::move(stopWanted)), deadline_(deadline) {}
    bool ready() override { return true; }
    PrintResult print(std::string_view bytes) override {
        // Opened without waiting for a pipe's reader; only a pipe is then written without blocking
        // (a device may not tell when it has room, and a plain file always has).
        int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) return {false, errno};
        struct stat info {};
        if (fstat(fd, &info) == 0 && !S_ISFIFO(info.st_mode)) fcntl(fd, F_SETFL, O_APPEND);
        int error = writeAll(fd, bytes, Clock::now() + deadline_);
        if (close(fd) != 0 && error == 0) error = errno;
        return {error == 0, error};
    }

private:
    // 0, or the errno of the failure.
    int writeAll(int fd, std::string_view bytes, Clock::time_point deadline) const {
        while (!bytes.empty()) {
            ssize_t done = write(fd, bytes.data(), bytes.size());
            if (done > 0) {
                bytes.remove_prefix(static_cast<size_t>(done));
                continue;
            }
            if (done < 0 && errno != EAGAIN && errno != EINTR) return errno;
            if (stopWanted_ && stopWanted_()) return ECANCELED;
            if (Clock::now() >= deadline) return ETIMEDOUT;
            pollfd room{fd, POLLOUT, 0};
            poll(&room, 1, kPipeWaitMillis);
        }
        return 0;
    }

    std::string path_;
    StopWanted stopWanted_;
    std::chrono::milliseconds deadline_;
};

class DevicePrinter : public Printer {
public:
    DevicePrinter(std::string path, DeviceStatusReader readStatus)
        : path_(std::move(path)), readStatus_(std::move(readStatus)) {}

    bool ready() override {
        // Non-blocking, so that opening never waits for the printer.
        int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        std::optional<uint8_t> status = readStatus_(fd);
        close(fd);
        return status && PortStatusReady(*status, IsUsbDevice());
    }

    PrintResult print(std::string_view bytes) override { return {WriteToPath(path_, bytes), 0}; }

private:
    bool IsUsbDevice() const {
        struct stat info {};
        if (stat(path_.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) == kUsbCharMajor)
            return true;
        return path_.find("/usb/") != std::string::npos;
    }

    std::string path_;
    DeviceStatusReader readStatus_;
};

}  // namespace

bool PortStatusReady(uint8_t status, bool usbDevice) {
    // The register's busy bit is set while the printer is not busy; the acknowledge and error
    // bits are set while there is no acknowledge pulse and no error.
    constexpr uint8_t kTested = LP_PBUSY | LP_PACK | LP_POUTPA | LP_PSELECD | LP_PERRORP;
    constexpr uint8_t kReady = LP_PBUSY | LP_PACK | LP_PSELECD | LP_PERRORP;
    if (usbDevice) status |= LP_PBUSY | LP_PACK;  // lines a USB printer does not report
    return (status & kTested) == kReady;
}

std::optional<uint8_t> ReadLpStatus(int fd) {
    int status = 0;
    if (ioctl(fd, LPGETSTATUS, &status) != 0) return std::nullopt;
    return static_cast<uint8_t>(status);
}

std::unique_ptr<Printer> OpenPrinterDevice(const std::string& path, DeviceStatusReader readStatus) {
    return std::make_unique<DevicePrinter>(path, std::move(readStatus));
}

std::unique_ptr<Printer> OpenPrinter(const std::string& destination, StopWanted stopWanted,
                                     std::chrono::milliseconds deadline) {
    if (destination == "none") return std::make_unique<NoPrinter>();
    if (destination.starts_with(kFilePrefix))
        return std::make_unique<FilePrinter>(destination.substr(kFilePrefix.size()), std::move(stopWanted), deadline);
    if (destination.starts_with("/")) return OpenPrinterDevice(destination);
    return OpenCupsPrinter(destination, std::move(stopWanted), deadline);
}

std::optional<std::string> DestinationProblem(const std::string& destination) {
    if (!destination.starts_with(kFilePrefix)) return std::nullopt;
    std::string path = destination.substr(kFilePrefix.size());
    if (path.empty()) return "the path of a file must follow file:";
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
        return std::nullopt;
    }
    if (errno != ENOENT && errno != ENOTDIR) return std::nullopt;  // told when printing, if it stays so
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "its folder does not exist";
    return std::nullopt;
}

}  // namespace velmor
