// velmor-scr: builds a picture file from its editable source, shows a picture file on the
// terminal, or turns a picture file back into a source.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "picture_source.h"
#include "platform/cp437.h"
#include "platform/files/files.h"
#include "platform/terminal/dos_colours.h"

namespace {

using velmor::picture::Cells;

const char* kUsage =
    "usage: velmor-scr build SOURCE.txt OUTPUT.SCR   make a picture file from its source\n"
    "       velmor-scr show FILE.SCR                 show a picture file on this terminal\n"
    "       velmor-scr source FILE.SCR               print the editable source of a picture file\n";

// The error message carries the strerror text of the error ReadWholeFile reports.
std::string ReadAll(const std::string& path) {
    velmor::FileContents contents = velmor::ReadWholeFile(path);
    if (!contents.bytes) throw std::runtime_error("cannot read " + path + ": " + std::strerror(contents.error));
    return *contents.bytes;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::string text = ReadAll(path);
    return {text.begin(), text.end()};
}

// Each cell sets a 256-colour foreground from the low four bits and a background from the high
// four, then prints its glyph as UTF-8. The reset at each row's end keeps the colour off the rest
// of the terminal line.
void Show(const Cells& cells) {
    std::string out;
    for (int row = 0; row < velmor::kRows; ++row) {
        for (int column = 0; column < velmor::kColumns; ++column) {
            // Cell n of the row-major page, counted from 0, is bytes 2n and 2n + 1.
            uint8_t code = cells[2 * (row * velmor::kColumns + column)];
            uint8_t attribute = cells[2 * (row * velmor::kColumns + column) + 1];
            out += "\x1b[38;5;" + std::to_string(velmor::AnsiOfDosColour(attribute & 15)) + ";48;5;" +
                   std::to_string(velmor::AnsiOfDosColour(attribute >> 4)) + "m" +
                   velmor::Utf8(velmor::Cp437ToUnicode(code));
        }
        out += "\x1b[0m\n";
    }
    std::cout << out;
}

// The first argument chooses the command and the argument count must match exactly; anything else
// prints the usage and returns 2.
int Run(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "build") {
        auto bytes = velmor::ScreenImageFileBytes(velmor::picture::ParseSource(ReadAll(args[1])));
        // The source is parsed before the output is opened, so a source error leaves the output
        // file untouched.
        std::ofstream out(args[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + args[2]);
        return 0;
    }
    if (args.size() == 2 && args[0] == "show") {
        Show(velmor::picture::CellsOfScrFile(ReadBytes(args[1])));
        return 0;
    }
    if (args.size() == 2 && args[0] == "source") {
        std::cout << velmor::picture::WriteSource(velmor::picture::CellsOfScrFile(ReadBytes(args[1])));
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}

}  // namespace

// Any exception thrown by a command is reported under the tool's name and ends with exit code 1.
int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "velmor-scr: " << error.what() << "\n";
        return 1;
    }
}
