/*
 * Turns the text page and the printed bytes into UTF-8 lines for the page. Each screen row is cut
 * at its trailing blanks, and printed text is split at LF, each piece converted from code page 437
 * on its own.
 */
#include "platform/web/page_text.h"

#include "platform/cp437.h"
#include "platform/printer/printer.h"

namespace velmor {
namespace {

// Code page 437 shows 0, 32 and 255 as blanks.
bool Blank(char byte) {
    auto code = static_cast<uint8_t>(byte);
    return code == ' ' || code == 0 || code == 255;
}

}  // namespace

std::string ScreenText(const TextPage& page) {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        std::string cells = page.text(row, 1, kColumns);
        while (!cells.empty() && Blank(cells.back())) cells.pop_back();
        // Rows are joined by LF with none after the last, so 25 rows give 24 newlines.
        if (row > 1) out += '\n';
        out += Cp437ToUtf8(cells);
    }
    return out;
}

std::string PrintedPageText(std::string_view printerBytes) {
    std::string text = PlainText(printerBytes);
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out += Cp437ToUtf8(std::string_view(text).substr(start, end - start));
        // A final LF in the text adds no empty line, because start then passes the end and the
        // loop stops.
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace velmor
