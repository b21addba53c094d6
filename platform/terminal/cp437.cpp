#include "platform/terminal/cp437.h"

#include <array>

namespace velmor {
namespace {

// Codes 0 to 31 as the PC draws them; 0 is a blank.
constexpr std::u32string_view kLowGlyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
// Codes 128 to 255.
constexpr std::u32string_view kHighGlyphs =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kLowGlyphs.size() == 32 && kHighGlyphs.size() == 128);

// ASCII stand-ins for codes 0 to 31 and 128 to 255 on a terminal without Unicode; the
// line-drawing ones below take precedence.
constexpr std::string_view kLowAscii = " oov****#o#mfdd*><|!PS_|^v><L-^v^";
constexpr std::string_view kHighAscii =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>"
    "###|++++++|+++++++++-++++++++-+++++++++++++#####"
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";
static_assert(kLowAscii.size() == 33 && kHighAscii.size() == 128);

struct LineDrawing {
    uint8_t code;
    char acs;  // ncurses' ACS letter
};
// Box drawing, blocks, arrows and symbols that the terminal's line-drawing set has.
constexpr LineDrawing kLineDrawing[] = {
    {4, '`'},   {7, '~'},   {16, '+'},  {17, ','},  {24, '-'},  {25, '.'},  {26, '+'},  {27, ','},
    {30, '-'},  {31, '.'},  {156, '}'}, {176, 'a'}, {177, 'a'}, {178, 'a'}, {179, 'x'}, {180, 'u'},
    {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'}, {187, 'k'}, {188, 'j'},
    {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'}, {193, 'v'}, {194, 'w'}, {195, 't'}, {196, 'q'},
    {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'}, {203, 'w'}, {204, 't'},
    {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'}, {211, 'm'}, {212, 'm'},
    {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'}, {219, '0'}, {220, '0'},
    {221, '0'}, {222, '0'}, {223, '0'}, {227, '{'}, {241, 'g'}, {242, 'z'}, {243, 'y'}, {248, 'f'},
    {249, '~'}, {254, '0'},
};

constexpr char kUnknown = '?';

// Appends the next UTF-8 character of text at pos; advances pos. Returns false for a byte
// sequence that is not UTF-8 (pos then moves past one byte).
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& out) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return false;
    }
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    out = value;
    return true;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
    if (code < 32) return kLowGlyphs[code];
    if (code == 127) return U'⌂';
    if (code > 127) return kHighGlyphs[code - 128];
    return code;
}

NarrowGlyph Cp437NarrowGlyph(uint8_t code) {
    for (const auto& entry : kLineDrawing)
        if (entry.code == code) return {entry.acs, true};
    if (code < 32) return {kLowAscii[code], false};
    if (code == 127) return {kLowAscii[32], false};
    if (code > 127) return {kHighAscii[code - 128], false};
    return {static_cast<char>(code), false};
}

std::optional<uint8_t> UnicodeToCp437(char32_t ch) {
    if (ch < 128) return static_cast<uint8_t>(ch);
    for (int code = 128; code < 256; ++code)
        if (kHighGlyphs[code - 128] == ch) return static_cast<uint8_t>(code);
    for (int code = 1; code < 32; ++code)
        if (kLowGlyphs[code] == ch) return static_cast<uint8_t>(code);
    if (ch == U'⌂') return 127;
    return std::nullopt;
}

std::string Utf8ToCp437(std::string_view text) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        char32_t ch = 0;
        std::optional<uint8_t> code = DecodeUtf8(text, pos, ch) ? UnicodeToCp437(ch) : std::nullopt;
        out += code ? static_cast<char>(*code) : kUnknown;
    }
    return out;
}

}  // namespace velmor
