// Printer destinations that need no print server: none, a file, a parallel-port device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/files/files.h"
#include "platform/printer/cups_printer.h"
#include "platform/printer/printer.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::TempDir;

TEST(PortStatusReady, OnlyNotBusyNoAckPaperSelectedNoErrorIsReady) {
    struct Case {
        uint8_t status;
        bool usb;
        bool ready;
    };
    for (auto c : {Case{0xD8, false, true},  // the one ready combination
                   {0xDF, false, true},      // the low three bits do not count
                   {0x58, false, false},     // busy
                   {0x98, false, false},     // acknowledge pulse
                   {0xF8, false, false},     // out of paper
                   {0xC8, false, false},     // not selected
                   {0xD0, false, false},     // error
                   {0x00, false, false},     // no port at all
                   {0xFF, false, false},     // a floating bus
                   {0x18, false, false},     // a USB status read as a port's
                   {0x18, true, true},       // USB: paper, selected, no error
                   {0x38, true, false},      // USB: out of paper
                   {0x08, true, false},      // USB: not selected
                   {0x10, true, false}})     // USB: error
        EXPECT_EQ(PortStatusReady(c.status, c.usb), c.ready) << int(c.status) << (c.usb ? " usb" : "");
}

TEST(Printer, NoneIsNeverReadyAndPrintsNothing) {
    auto printer = OpenPrinter("none");
    EXPECT_FALSE(printer->ready());
    EXPECT_FALSE(printer->print("x"));
}

TEST(Printer, FileDestinationIsAlwaysReadyAndAppendsTheBytes) {
    TempDir dir;
    auto printer = OpenPrinter("file:out.prn");
    EXPECT_TRUE(printer->ready());
    EXPECT_TRUE(printer->print("\x1b@\r\n"));
    EXPECT_TRUE(printer->print(std::string("a\0\x0c\r\n", 5)));
    EXPECT_EQ(TempDir::read("out.prn"), std::string("\x1b@\r\na\0\x0c\r\n", 9));
}

TEST(Printer, FileDestinationThatCannotBeWrittenFailsTheJobAndSaysWhy) {
    PrintResult noFolder = OpenPrinter("file:/nonexistent-folder/out.prn")->print("x");
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error, ENOENT);
    PrintResult full = OpenPrinter("file:/dev/full")->print("x");
    EXPECT_FALSE(full);
    EXPECT_EQ(full.error, ENOSPC);
}

// A pipe as the destination, whose other end a thread of the test holds: it reads nothing until
// released, then everything, so that a print that waited on the pipe comes back at the latest
// then (and the test tells that it waited).
class PipeDestination {
public:
    enum class Reader { None, Stalled };
    explicit PipeDestination(Reader reader) {
        EXPECT_EQ(mkfifo("pipe", 0600), 0);
        if (reader == Reader::Stalled) reader_ = open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        releaser_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, kLongestWait, [this] { return done_; });
            if (reader_ < 0) reader_ = open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            Drain();
        });
    }
    ~PipeDestination() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        released_.notify_all();
        releaser_.join();
        close(reader_);
    }
    PipeDestination(const PipeDestination&) = delete;
    PipeDestination& operator=(const PipeDestination&) = delete;

    // A report larger than a pipe holds.
    static std::string LargeReport() { return std::string(1 << 20, 'r'); }

private:
    static constexpr auto kLongestWait = std::chrono::seconds(60);
    // Reads until the writer has been gone a little while.
    void Drain() const {
        char chunk[65536];
        for (int idle = 0; idle < 20; ++idle) {
            if (read(reader_, chunk, sizeof chunk) > 0) idle = 0;
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    int reader_ = -1;
    std::mutex mutex_;
    std::condition_variable released_;
    bool done_ = false;
    std::thread releaser_;
};

TEST(Printer, APipeWithoutAReaderIsToldAtOnceAndNeverWaitedFor) {
    TempDir dir;
    PipeDestination pipe(PipeDestination::Reader::None);
    PrintResult result = OpenPrinter("file:pipe")->print("report");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, ENXIO);
    EXPECT_EQ(ProblemOf(result.error), FileProblem::NothingReads);
}

TEST(Printer, APipeWhoseReaderTakesNothingIsLeftAtTheDeadlineOrAtAStopRequest) {
    TempDir dir;
    {
        PipeDestination pipe(PipeDestination::Reader::Stalled);
        PrintResult result =
            OpenPrinter("file:pipe", {}, std::chrono::milliseconds(300))->print(PipeDestination::LargeReport());
        EXPECT_EQ(result.error, ETIMEDOUT);
        EXPECT_EQ(ProblemOf(result.error), FileProblem::NothingReads);
    }
    std::filesystem::remove("pipe");
    PipeDestination pipe(PipeDestination::Reader::Stalled);
    int asked = 0;
    PrintResult stopped = OpenPrinter("file:pipe", [&] { return ++asked > 0; })->print(PipeDestination::LargeReport());
    EXPECT_FALSE(stopped);
    EXPECT_GT(asked, 0);
}

TEST(Printer, WhatCanNeverBeADestinationIsToldAtStart) {
    TempDir dir;
    std::filesystem::create_directory("folder");
    TempDir::write("plain", "");
    struct Case {
        std::string destination;
        std::optional<std::string> problem;
    };
    for (const Case& c :
         {Case{"file:", "the path of a file must follow file:"}, Case{"file:folder", "it is a folder, not a file"},
          Case{"file:" + dir.path().string(), "it is a folder, not a file"},
          Case{"file:/", "it is a folder, not a file"},
          Case{"file:/no-such-folder/out.prn", "its folder does not exist"},
          Case{"file:plain/out.prn", "its folder does not exist"}, Case{"file:out.prn", std::nullopt},
          Case{"file:plain", std::nullopt}, Case{"file:/dev/full", std::nullopt},  // told when a print fails
          Case{"none", std::nullopt}, Case{"/dev/lp0", std::nullopt}, Case{"office", std::nullopt},
          Case{"", std::nullopt}})
        EXPECT_EQ(DestinationProblem(c.destination), c.problem) << c.destination;
}

TEST(Printer, DeviceStatusDecidesReadinessAndTheBytesGoOutAsTheyAre) {
    TempDir dir;
    TempDir::write("lp0", "");
    for (auto [status, ready] : {std::pair<uint8_t, bool>{0xD8, true}, {0x58, false}, {0xF8, false}}) {
        auto printer = OpenPrinterDevice((dir.path() / "lp0").string(), [status](int) { return status; });
        EXPECT_EQ(printer->ready(), ready) << int(status);
    }
    auto printer = OpenPrinterDevice((dir.path() / "lp0").string(), [](int) { return uint8_t{0xD8}; });
    EXPECT_TRUE(printer->print("\x1b@\r\nreport\x0c\r\n"));
    EXPECT_EQ(TempDir::read("lp0"), "\x1b@\r\nreport\x0c\r\n");
}

TEST(Printer, DeviceThatCannotTellItsStatusOrIsMissingIsNotReady) {
    TempDir dir;
    TempDir::write("plain-file", "");
    // A plain file answers no printer status.
    EXPECT_FALSE(OpenPrinter((dir.path() / "plain-file").string())->ready());
    EXPECT_FALSE(OpenPrinter("/dev/no-such-printer")->ready());
    EXPECT_FALSE(OpenPrinterDevice("/dev/no-such-printer", [](int) { return uint8_t{0xD8}; })->ready());
    EXPECT_FALSE(OpenPrinter("/dev/no-such-printer")->print("x"));
}

TEST(Printer, UsbDevicePathGetsTheTopBitsSet) {
    TempDir dir;
    std::filesystem::create_directories("dev/usb");
    TempDir::write("dev/usb/lp0", "");
    auto printer = OpenPrinterDevice((dir.path() / "dev/usb/lp0").string(), [](int) { return uint8_t{0x18}; });
    EXPECT_TRUE(printer->ready());
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

TEST(PlainText, DropsThePrintersControlBytesAndEndsLinesInLineFeeds) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    for (const Case& c : {Case{std::string("\x1b@\r\n  REPORT\r\n\x0c\r\n"), "\n  REPORT\n\n"},  // reset, form feed
                          Case{"a\rb\r\n", "a\rb\n"},                                            // a lone CR stays
                          Case{"caf\xc3\xa9\r\n", "caf\xc3\xa9\n"},  // other bytes as they are
                          Case{"end\x1b", "end"},                    // a cut-off escape
                          Case{"", ""}})
        EXPECT_EQ(PlainText(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace velmor
