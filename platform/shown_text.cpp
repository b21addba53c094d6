#include "platform/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace velmor {
namespace {

constexpr std::string_view kCut = "...";

// The length of the UTF-8 character that starts `text`, 0 when it does not start one (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8Length(std::string_view text, char32_t& codePoint) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(0);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || text.size() < length) return 0;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = codePoint >= kShortest[length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    return valid ? length : 0;
}

// C0 controls, DEL and the C1 controls (which some terminals obey as escape sequences).
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

std::string Escaped(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<uint8_t>(c)));
        out += hex;
    }
    return out;
}

}  // namespace

std::string ShownText(std::string_view text, size_t maxCharacters) {
    std::string out;
    size_t shown = 0;
    while (!text.empty()) {
        if (shown == maxCharacters) return out + std::string(kCut);
        char32_t codePoint = 0;
        size_t length = Utf8Length(text, codePoint);
        if (length == 0) {
            out += Escaped(text.substr(0, 1));
            text.remove_prefix(1);
        } else {
            out += IsControl(codePoint) ? Escaped(text.substr(0, length)) : std::string(text.substr(0, length));
            text.remove_prefix(length);
        }
        ++shown;
    }
    return out;
}

}  // namespace velmor
