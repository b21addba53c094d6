#pragma once
// The characters in the bytes a terminal sends for typed keys. A terminal's letters come in
// UTF-8, or, where the locale has a single-byte character set of its own (Latin-1), in that;
// a UTF-8 terminal run with LANG=C still sends UTF-8. Bytes that are no character are dropped
// without taking the byte after them along.
#include <cstdint>
#include <optional>
#include <string>

namespace velmor {

class TypedCharacters {
public:
    // The character a typed byte completes; none while a UTF-8 sequence is still incomplete,
    // and for bytes that are no character.
    std::optional<char32_t> take(uint8_t byte);

private:
    std::optional<char32_t> start(uint8_t byte);
    std::optional<char32_t> finishSequence();

    std::string pending_;       // the bytes of a UTF-8 sequence so far
    size_t pendingLength_ = 0;  // how many bytes that sequence has
};

}  // namespace velmor
