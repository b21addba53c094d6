// velmor-font: builds the window's code page 437 font from the system's console font and our
// supplement of the glyphs it lacks, or lists the bytes the console font lacks.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "code_page_font.h"
#include "glyph_supplement.h"

namespace {

using namespace velmor::font;

const char* kUsage =
    "usage: velmor-font build CONSOLEFONT.psf.gz SUPPLEMENT.txt OUTPUT.FNT   make the window's font\n"
    "       velmor-font missing CONSOLEFONT.psf.gz                           bytes the font lacks\n";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

void PrintCodes(const std::vector<int>& codes) {
    for (int code : codes) std::cout << code << "\n";
}

int Build(const std::string& fontPath, const std::string& supplementPath, const std::string& outPath) {
    CodePageFont font = BuildCodePageFont(ReadConsoleFont(fontPath), ParseSupplement(ReadAll(supplementPath)));
    if (!font.missing().empty()) {
        std::cerr << "velmor-font: neither the font nor the supplement draws these bytes:\n";
        PrintCodes(font.missing());
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary);
    std::string bytes = font.bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw FontError("cannot write " + outPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && std::string(argv[1]) == "build") return Build(argv[2], argv[3], argv[4]);
        if (argc == 3 && std::string(argv[1]) == "missing") {
            PrintCodes(BuildCodePageFont(ReadConsoleFont(argv[2]), {}).missing());
            return 0;
        }
    } catch (const FontError& error) {
        std::cerr << "velmor-font: " << error.what() << "\n";
        return 1;
    }
    std::cerr << kUsage;
    return 2;
}
