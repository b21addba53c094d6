/*
 * Turns a destination string into a Printer, and provides the kinds that need no CUPS: one that
 * refuses everything, a file that is appended to, and a character device whose status byte is
 * tested when readiness is asked. OpenPrinter chooses by the string's form in a fixed order:
 * "none" first, then the "file:" prefix, then a leading slash, with every other string going to
 * the CUPS printer. Each print opens, writes and closes through WriteToPath, so no descriptor is
 * held between reports.
 */
#include "platform/printer.h"

#include "platform/cups_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace velmor {
namespace {

constexpr unsigned kUsbCharMajor = 180;  // the usblp driver's devices

// Loops because write may take fewer bytes than offered; an interrupted write is retried, while an
// error or a zero-byte write ends with false and leaves the rest unsent.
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
bool WriteToPath(const std::string& path, int flags, std::string_view bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0666);
    if (fd < 0) return false;
    bool written = WriteAll(fd, bytes);
    // True needs both every write and the close to succeed.
    bool closed = close(fd) == 0;
    return written && closed;
}

class NoPrinter : public Printer {
public:
    bool ready() override { return false; }
    bool print(std::string_view) override { return false; }
};

class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    bool ready() override { return true; }
    bool print(std::string_view bytes) override { return WriteToPath(path_, O_CREAT | O_APPEND, bytes); }

private:
    std::string path_;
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
        // A device that opens but cannot report its status counts as not ready.
        return status && PortStatusReady(*status, IsUsbDevice());
    }

    bool print(std::string_view bytes) override { return WriteToPath(path_, 0, bytes); }

private:
    bool IsUsbDevice() const {
        struct stat info {};
        if (stat(path_.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) == kUsbCharMajor)
            return true;
        // Falls back to the path's spelling when stat fails or the device's major number is not
        // the usblp one.
        return path_.find("/usb/") != std::string::npos;
    }

    std::string path_;
    DeviceStatusReader readStatus_;
};

}  // namespace

bool PortStatusReady(uint8_t status, bool usbDevice) {
    // Only the top five bits are tested, and they must read 0xD8, since 0xD8 XOR 0x48 is 0x90; a
    // USB device has its top two bits forced on, so for it only the next three bits decide.
    if (usbDevice) status |= 0xC0;
    return ((status & 0xF8) ^ 0x48) == 0x90;
}

std::optional<uint8_t> ReadLpStatus(int fd) {
    int status = 0;
    if (ioctl(fd, LPGETSTATUS, &status) != 0) return std::nullopt;
    return static_cast<uint8_t>(status);
}

std::unique_ptr<Printer> OpenPrinterDevice(const std::string& path, DeviceStatusReader readStatus) {
    return std::make_unique<DevicePrinter>(path, std::move(readStatus));
}

std::unique_ptr<Printer> OpenPrinter(const std::string& destination, StopWanted stopWanted) {
    constexpr std::string_view kFilePrefix = "file:";
    if (destination == "none") return std::make_unique<NoPrinter>();
    if (destination.starts_with(kFilePrefix))
        return std::make_unique<FilePrinter>(destination.substr(kFilePrefix.size()));
    if (destination.starts_with("/")) return OpenPrinterDevice(destination);
    return OpenCupsPrinter(destination, std::move(stopWanted));
}

}  // namespace velmor
