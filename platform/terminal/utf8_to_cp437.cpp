/*
 * Converts UTF-8 to code page 437 one decoded character at a time, appending whatever text Cp437Of
 * gives for it.
 */
#include "platform/terminal/utf8_to_cp437.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/transliteration.h"

namespace velmor {
namespace {

constexpr char kUnknown = '?';

}  // namespace

std::string Utf8ToCp437(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        std::optional<char32_t> ch = NextUtf8Character(text, at);
        // An undecodable sequence and a character with no code page 437 form both become one '?'.
        std::optional<std::string> shown = ch ? Cp437Of(*ch) : std::nullopt;
        out += shown ? *shown : std::string(1, kUnknown);
    }
    return out;
}

}  // namespace velmor
