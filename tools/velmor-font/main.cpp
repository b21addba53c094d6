// velmor-font: builds the window's code page 437 font from the system's console fonts and our
// supplement of the glyphs they lack, or lists the bytes the console fonts lack.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "code_page_font.h"
#include "glyph_supplement.h"
#include "platform/files/files.h"

namespace {

using namespace velmor::font;

const char* kUsage =
    "usage: velmor-font build FONT.psf.gz... SUPPLEMENT.txt OUTPUT.FNT   make the window's font\n"
    "       velmor-font missing FONT.psf.gz...                           bytes the fonts lack\n"
    "Each byte takes its glyph from the first font that has one drawn for its character.\n";

std::string ReadAll(const std::string& path) {
    velmor::FileContents contents = velmor::ReadWholeFile(path);
    // When ReadWholeFile yields no bytes, its error value goes through strerror into the message.
    if (!contents.bytes) throw FontError("cannot read " + path + ": " + std::strerror(contents.error));
    return *contents.bytes;
}

std::vector<ConsoleFont> ReadFonts(const std::vector<std::string>& paths) {
    std::vector<ConsoleFont> fonts;
    // Fonts keep their command-line order, which is the order BuildCodePageFont tries them in.
    for (const std::string& path : paths) fonts.push_back(ReadConsoleFont(path));
    return fonts;
}

void PrintCodes(const std::vector<int>& codes) {
    for (int code : codes) std::cout << code << "\n";
}

int Build(const std::vector<std::string>& fontPaths, const std::string& supplementPath, const std::string& outPath) {
    CodePageFont font = BuildCodePageFont(ReadFonts(fontPaths), ParseSupplement(ReadAll(supplementPath)));
    // This returns before the output is opened, so no font file is written while a byte has no
    // glyph; the bytes go to standard output and the message to standard error.
    if (!font.missing().empty()) {
        std::cerr << "velmor-font: neither the fonts nor the supplement draw these bytes:\n";
        PrintCodes(font.missing());
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary);
    std::string bytes = font.bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // flush returns the stream, which tests false if opening it or any write failed.
    if (!out.flush()) throw FontError("cannot write " + outPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Exit codes: 0 when done, 1 for a FontError or bytes left without a glyph, and 2 for wrong
    // arguments.
    try {
        if (args.size() >= 4 && args[0] == "build")
            return Build({args.begin() + 1, args.end() - 2}, args[args.size() - 2], args.back());
        if (args.size() >= 2 && args[0] == "missing") {
            // With an empty supplement, missing() lists every byte that no font draws.
            PrintCodes(BuildCodePageFont(ReadFonts({args.begin() + 1, args.end()}), {}).missing());
            return 0;
        }
    } catch (const FontError& error) {
        std::cerr << "velmor-font: " << error.what() << "\n";
        return 1;
    }
    std::cerr << kUsage;
    return 2;
}
