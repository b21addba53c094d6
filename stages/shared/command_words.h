#pragma once
// The command words of the entry fields. A command is recognised only when the whole field,
// upper-cased, equals its word: "s" stops, " stop" and "Stopwatch" are ordinary entries.
#include <span>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace velmor {

enum class EntryCommand { None, List, New, Stop };

struct CommandWord {
    std::string_view word;  // upper case
    EntryCommand command;
};

// Entries shorter than this, blanks counted, are dropped without a message.
constexpr size_t kShortestEntry = 3;

inline EntryCommand CommandOf(std::string_view text, std::span<const CommandWord> words) {
    std::string upper = UpperCased(text);
    for (const CommandWord& w : words)
        if (upper == w.word) return w.command;
    return EntryCommand::None;
}

}  // namespace velmor
