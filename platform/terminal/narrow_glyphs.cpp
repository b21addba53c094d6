#include "platform/terminal/narrow_glyphs.h"

#include <string_view>

namespace velmor {
namespace {

// ASCII stand-ins for codes 0 to 31 (and 127 last) and for 128 to 255; the line-drawing ones
// below take precedence.
constexpr std::string_view kLowAscii = " oov****ooomfdd*><|!PS_|^v><L-^v^";
constexpr std::string_view kHighAscii =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>"
    "###|++++++|+++++++++-++++++++-+++++++++++++#####"
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";
static_assert(kLowAscii.size() == 33 && kHighAscii.size() == 128);

struct LineDrawing {
    uint8_t code;
    char acs;  // ncurses' ACS letter
};
// Box drawing, blocks, arrows and symbols that a terminal's line-drawing set may have (the
// upper and lower half blocks as the scan lines at the cell's top and bottom edge);
// ncurses itself falls back to ASCII where the terminal lacks one.
// clang-format off
constexpr LineDrawing kLineDrawing[] = {
    {4, '`'},   {7, '~'},   {16, '+'},  {17, ','},  {24, '-'},  {25, '.'},  {26, '+'},  {27, ','},
    {30, '-'},  {31, '.'},  {156, '}'}, {176, 'h'}, {177, 'a'}, {178, '0'}, {179, 'x'}, {180, 'u'},
    {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'}, {187, 'k'}, {188, 'j'},
    {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'}, {193, 'v'}, {194, 'w'}, {195, 't'}, {196, 'q'},
    {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'}, {203, 'w'}, {204, 't'},
    {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'}, {211, 'm'}, {212, 'm'},
    {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'}, {219, '0'}, {220, 's'},
    {221, '0'}, {222, '0'}, {223, 'o'}, {227, '{'}, {241, 'g'}, {242, 'z'}, {243, 'y'}, {248, 'f'},
    {249, '~'}, {254, '0'},
};
// clang-format on

// Where the terminal lacks the line-drawing character, ncurses shows '#' for a few of them;
// these read better. (The block and shade characters are drawn as coloured blanks instead.)
struct StandIn {
    uint8_t code;
    char ascii;
};
constexpr StandIn kStandIns[] = {{241, '+'}, {254, 'o'}};

}  // namespace

NarrowGlyph Cp437NarrowGlyph(uint8_t code, std::string_view lineDrawingLetters) {
    NarrowGlyph glyph = Cp437NarrowGlyph(code);
    if (!glyph.lineDrawing || lineDrawingLetters.find(glyph.ch) != std::string_view::npos) return glyph;
    for (const auto& standIn : kStandIns)
        if (standIn.code == code) return {standIn.ascii, false};
    return glyph;
}

NarrowGlyph Cp437NarrowGlyph(uint8_t code) {
    for (const auto& entry : kLineDrawing)
        if (entry.code == code) return {entry.acs, true};
    if (code < 32) return {kLowAscii[code], false};
    if (code == 127) return {kLowAscii[32], false};
    if (code > 127) return {kHighAscii[code - 128], false};
    return {static_cast<char>(code), false};
}

}  // namespace velmor
