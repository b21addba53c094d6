#include "platform/terminal/typed_characters.h"

#include <cwchar>

namespace velmor {
namespace {

constexpr uint8_t kFirstHighByte = 0x80;

// How many bytes a UTF-8 sequence that begins with `lead` has; 0 when no sequence begins so.
size_t Utf8Length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The character a single high byte is in the locale's own single-byte character set, if it
// has one that knows the byte.
std::optional<char32_t> InSingleByteLocale(uint8_t byte) {
    char text = static_cast<char>(byte);
    wchar_t ch = 0;
    std::mbstate_t state{};
    if (std::mbrtowc(&ch, &text, 1, &state) != 1 || static_cast<uint32_t>(ch) < kFirstHighByte) return std::nullopt;
    return static_cast<char32_t>(ch);
}

}  // namespace

std::optional<char32_t> TypedCharacters::take(uint8_t byte) {
    if (pending_.empty()) return start(byte);
    if (!IsContinuation(byte)) {
        pending_.clear();  // a cut-off sequence: dropped, and the byte read afresh
        return start(byte);
    }
    pending_ += static_cast<char>(byte);
    if (pending_.size() < pendingLength_) return std::nullopt;
    return finishSequence();
}

std::optional<char32_t> TypedCharacters::start(uint8_t byte) {
    if (byte < kFirstHighByte) return static_cast<char32_t>(byte);
    if (auto ch = InSingleByteLocale(byte)) return ch;
    pendingLength_ = Utf8Length(byte);
    if (pendingLength_ != 0) pending_ = std::string(1, static_cast<char>(byte));
    return std::nullopt;
}

std::optional<char32_t> TypedCharacters::finishSequence() {
    auto lead = static_cast<uint8_t>(pending_[0]);
    char32_t value = lead & (0x7F >> pendingLength_);
    for (size_t i = 1; i < pending_.size(); ++i) value = (value << 6) | (static_cast<uint8_t>(pending_[i]) & 0x3F);
    pending_.clear();
    return value;
}

}  // namespace velmor
