#pragma once
// The console fonts and the supplement that the build makes the window's font from.
#include <sstream>
#include <string>
#include <vector>

#include "code_page_font.h"
#include "glyph_supplement.h"
#include "support/read_file.h"

namespace velmor::test {

inline std::vector<font::ConsoleFont> TheConsoleFonts() {
    std::vector<font::ConsoleFont> fonts;
    std::istringstream paths(VELMOR_CONSOLE_FONTS);
    for (std::string path; std::getline(paths, path, ':');) fonts.push_back(font::ReadConsoleFont(path));
    return fonts;
}

inline std::map<int, font::Glyph> TheSupplement() { return font::ParseSupplement(ReadFileBytes(VELMOR_SUPPLEMENT)); }

// The font as the build makes it.
inline font::CodePageFont TheWindowFont() { return font::BuildCodePageFont(TheConsoleFonts(), TheSupplement()); }

}  // namespace velmor::test
