// PlainText (platform/printer/printer.h): the printed report for whatever lays text out itself,
// a CUPS queue with a driver or the browser's print dialog.
#include "platform/printer/printer.h"

namespace velmor {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kFormFeed = '\x0c';

}  // namespace

std::string PlainText(std::string_view printerBytes) {
    std::string text;
    for (size_t i = 0; i < printerBytes.size(); ++i) {
        char byte = printerBytes[i];
        if (byte == kEscape) {
            ++i;  // with the byte that names the command
            continue;
        }
        if (byte == kFormFeed) continue;
        if (byte == '\r' && i + 1 < printerBytes.size() && printerBytes[i + 1] == '\n') continue;
        text += byte;
    }
    return text;
}

}  // namespace velmor
