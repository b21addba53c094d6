// velmor-helpc: turns the help texts' source into Velmor's help file, or describes a help file.
//
//   velmor-helpc SOURCE -o VELMOR.hlp [--max-width 51]
//   velmor-helpc --list FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "help_listing.h"
#include "help_source.h"
#include "help_writer.h"
#include "platform/files/files.h"

namespace {

constexpr const char* kUsage =
    "usage: velmor-helpc SOURCE -o OUTPUT [--max-width COLUMNS]   compile help texts into a help file\n"
    "       velmor-helpc --list FILE                             show the topics and index of a help file\n";

// Prints the file's size and DescribeHelpFile's account of its bytes; fails with 1 only when the
// file cannot be read.
int List(const std::string& path) {
    auto bytes = velmor::ReadWholeFile(path).bytes;
    if (!bytes) {
        std::cerr << "velmor-helpc: cannot read " << path << "\n";
        return 1;
    }
    std::cout << path << ": " << bytes->size() << " bytes\n"
              << velmor::DescribeHelpFile({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    return 0;
}

// Reads, parses, builds and writes in that order, returning 1 at the first failure; the output
// path is not touched until the file's bytes exist.
int Compile(const std::string& sourcePath, const std::string& outputPath, int maxWidth) {
    auto source = velmor::ReadWholeFile(sourcePath).bytes;
    if (!source) {
        std::cerr << "velmor-helpc: cannot read " << sourcePath << "\n";
        return 1;
    }
    velmor::HelpSourceResult parsed = velmor::ParseHelpSource(*source, maxWidth);
    // Every parse error is printed before giving up, each under the source's path.
    for (const auto& error : parsed.errors) std::cerr << sourcePath << ": " << error << "\n";
    if (!parsed.errors.empty()) return 1;
    std::vector<uint8_t> file;
    // WriteHelpFile throws HelpBookError when the book exceeds the format's limits; it is reported
    // like a parse error.
    try {
        file = velmor::WriteHelpFile(parsed.book);
    } catch (const velmor::HelpBookError& e) {
        std::cerr << sourcePath << ": " << e.what() << "\n";
        return 1;
    }
    // Written beside the target and renamed over it, so that a failed run leaves no half file.
    std::string temporary = outputPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        // The stream is checked after the flush, so a failed open, write or flush all end up here.
        if (!out.flush()) {
            std::cerr << "velmor-helpc: cannot write " << temporary << "\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    // If the rename fails, the temporary file is removed as well.
    if (std::rename(temporary.c_str(), outputPath.c_str()) != 0) {
        std::cerr << "velmor-helpc: cannot write " << outputPath << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// "--list" with exactly one path is handled first. Otherwise options come in any order, and usage
// errors exit with 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--list") return List(args[1]);
    std::string source, output;
    // Used when --max-width is not given.
    int maxWidth = 127;
    for (size_t i = 0; i < args.size(); ++i) {
        // A trailing "-o" with no value falls through to the usage error.
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i] == "--max-width" && i + 1 < args.size()) {
            try {
                // stoi takes a leading number, so "51x" gives 51; text with no number throws and
                // becomes 0, which the check below rejects.
                maxWidth = std::stoi(args[++i]);
            } catch (const std::exception&) {
                maxWidth = 0;
            }
            if (maxWidth < 1) {
                std::cerr << "velmor-helpc: --max-width takes a number of columns\n" << kUsage;
                return 2;
            }
        } else if (source.empty() && !args[i].starts_with("-")) {
            source = args[i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (source.empty() || output.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    return Compile(source, output, maxWidth);
}
