#include "platform/terminal/typed_characters.h"

#include <cwchar>

#include "platform/cp437.h"

namespace velmor {
namespace {

constexpr uint8_t kFirstHighByte = 0x80;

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
    pendingLength_ = Utf8SequenceLength(byte);
    if (pendingLength_ != 0) pending_ = std::string(1, static_cast<char>(byte));
    return std::nullopt;
}

std::optional<char32_t> TypedCharacters::finishSequence() {
    size_t at = 0;
    std::optional<char32_t> ch = NextUtf8Character(pending_, at);
    pending_.clear();
    return ch;
}

}  // namespace velmor
