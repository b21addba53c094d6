#include "platform/shown_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/cp437.h"

namespace velmor {
namespace {

constexpr std::string_view kCut = "...";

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
        size_t length = 0;
        std::optional<char32_t> codePoint = NextUtf8Character(text, length);
        std::string_view bytes = text.substr(0, length);  // one byte when it is no character
        out += !codePoint || IsControl(*codePoint) ? Escaped(bytes) : std::string(bytes);
        text.remove_prefix(length);
        ++shown;
    }
    return out;
}

}  // namespace velmor
