// The text the web page keeps beside the canvas (the screen's rows, for screen readers) and
// hands to the browser's print dialog (the printed report).
#include "platform/web/page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

TEST(PageText, TheScreensRowsInUnicodeWithoutTheirTrailingBlanks) {
    TextPage page;
    for (size_t i = 0; i < page.bytes.size(); i += 2) page.bytes[i] = ' ';
    const std::string framed = "\xC9\xCD\xBB Caf\x82 \x10";  // ╔═╗ Café ►
    for (size_t i = 0; i < framed.size(); ++i) page.ch(1, 3 + static_cast<int>(i)) = static_cast<uint8_t>(framed[i]);
    page.ch(25, 80) = 219;  // █ in the last cell
    page.ch(2, 1) = 0;      // the PC shows 0 and 255 as blanks
    page.ch(2, 2) = 255;

    std::string text = ScreenText(page);
    std::string expected = "  ╔═╗ Café ►\n";
    for (int row = 2; row <= 24; ++row) expected += "\n";
    expected += std::string(79, ' ') + "█";
    EXPECT_EQ(text, expected);
}

TEST(PageText, ThePrintedReportWithoutThePrintersControlBytes) {
    const std::string report = "\x1b@\r\n   REPORT\r\n\r\n   Caf\x82 \xAB\r\n\x0c\r\n";
    EXPECT_EQ(PrintedPageText(report), "\n   REPORT\n\n   Café ½\n\n");
}

}  // namespace
}  // namespace velmor
