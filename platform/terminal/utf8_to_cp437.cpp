#include "platform/terminal/utf8_to_cp437.h"

#include <optional>

#include "platform/transliteration.h"

namespace velmor {
namespace {

constexpr char kUnknown = '?';

// The next UTF-8 character of text at pos, advancing pos; none for bytes that are not UTF-8
// (pos then moves past one byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return std::nullopt;
    }
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    return value;
}

}  // namespace

std::string Utf8ToCp437(std::string_view text) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        std::optional<char32_t> ch = DecodeUtf8(text, pos);
        std::optional<std::string> shown = ch ? Cp437Of(*ch) : std::nullopt;
        out += shown ? *shown : std::string(1, kUnknown);
    }
    return out;
}

}  // namespace velmor
