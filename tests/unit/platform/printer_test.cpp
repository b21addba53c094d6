// Printer destinations that need no print server: none, a file, a parallel-port device.
#include <gtest/gtest.h>

#include "platform/cups_printer.h"
#include "platform/printer.h"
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

TEST(Printer, FileDestinationThatCannotBeWrittenFailsTheJob) {
    EXPECT_FALSE(OpenPrinter("file:/nonexistent-folder/out.prn")->print("x"));
    EXPECT_FALSE(OpenPrinter("file:/dev/full")->print("x"));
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
