/*
 * Converts between code page 437 bytes and Unicode through one 256-entry table, and between code
 * points and UTF-8. Cp437ToUnicode indexes the table, UnicodeToCp437 searches it, and Cp437ToUtf8
 * chains the table with Utf8 over a string. NextUtf8Character decodes one character per call,
 * sized by Utf8SequenceLength, and on malformed input steps a single byte so that a reading loop
 * goes on.
 */
#include "platform/cp437.h"

#include <array>

namespace velmor {
namespace {

// Sixteen code points a row.
// clang-format off
constexpr std::array<char32_t, 256> kGlyphs{
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return kGlyphs[code]; }

std::optional<uint8_t> UnicodeToCp437(char32_t point) {
    // U+0020 is answered at once as byte 32; the loop skips bytes 0 and 255, which also show as
    // blanks, so no point maps back to them.
    if (point == U' ') return static_cast<uint8_t>(' ');
    for (int code = 1; code < 255; ++code)
        if (kGlyphs[code] == point) return static_cast<uint8_t>(code);
    return std::nullopt;
}

std::string Utf8(char32_t point) {
    std::string out;
    auto cp = static_cast<uint32_t>(point);
    // Each branch writes the shortest form for its range: U+00E9 is below 0x800 and becomes 0xC3
    // (0xC0 | 0xE9 >> 6), then 0xA9 (0x80 | 0xE9 & 0x3F).
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    // Every byte is mapped, 0 and control bytes included, so the output has exactly one character
    // per input byte.
    for (char byte : text) out += Utf8(Cp437ToUnicode(static_cast<uint8_t>(byte)));
    return out;
}

size_t Utf8SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    // E0 and F0 can still begin overlong forms; those are caught after decoding, against
    // kShortest.
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;  // a continuation byte, a lead of an overlong form, or beyond U+10FFFF
}

std::optional<char32_t> NextUtf8Character(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    size_t length = Utf8SequenceLength(byte(0));
    if (length == 0 || text.size() - at < length) {
        ++at;
        return std::nullopt;
    }
    // The lead byte keeps only its payload bits: 0x7F >> length is 0x1F, 0x0F or 0x07 for lengths
    // 2 to 4. For C3 A9, 0xC3 & 0x1F is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t point = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            // Moving one byte only lets the next call start at the byte that broke the sequence,
            // which may itself be a valid lead.
            ++at;
            return std::nullopt;
        }
        point = (point << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};  // by length: below is overlong
    // E0 80 80 decodes to 0, below 0x800, and is refused as overlong; the range and surrogate
    // tests catch what the lead byte alone cannot.
    bool valid =
        point >= kShortest[length] && point <= kLastCodePoint && (point < kFirstSurrogate || point > kLastSurrogate);
    if (!valid) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return point;
}

std::string UpperCased(std::string_view text) {
    std::string upper;
    for (char c : text) upper += static_cast<char>(UpperAscii(static_cast<uint8_t>(c)));
    return upper;
}

std::string Glyphs(std::initializer_list<uint8_t> codes) {
    std::string text;
    // Codes are copied as raw bytes, so the result is code page 437 text, not UTF-8.
    for (uint8_t code : codes) text += static_cast<char>(code);
    return text;
}

}  // namespace velmor
