// The printer of the web program (OpenPrinter, platform/printer/printer.h): the browser's print
// dialog, which the user answers; the report goes to it as plain text in a monospace page.
#include "platform/printer/printer.h"
#include "platform/web/browser/page.h"
#include "platform/web/page_text.h"

namespace velmor {
namespace {

class BrowserPrintDialog : public Printer {
public:
    bool ready() override { return true; }
    PrintResult print(std::string_view bytes) override {
        page::Print(PrintedPageText(bytes));
        return {.printed = true};
    }
};

}  // namespace

std::unique_ptr<Printer> OpenPrinter(const std::string& /*destination*/, StopWanted /*stopWanted*/,
                                     std::chrono::milliseconds /*deadline*/) {
    return std::make_unique<BrowserPrintDialog>();
}

}  // namespace velmor
