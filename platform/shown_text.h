#pragma once
// Text from outside the program (a file's contents, a value typed on the command line, the
// environment, a path) as Velmor's messages show it: every control character, and every byte that
// is not part of a UTF-8 character, written as \xHH, so that nothing in it can command the
// terminal that shows the message (change its title, move its cursor, clear it); and a text
// longer than a reader takes in at a glance cut short, "..." marking the cut.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmor {

// How many characters of a value a message echoes.
constexpr size_t kShownTextCharacters = 60;
// A path the user needs whole to find a file: as long as a path can be.
constexpr size_t kShownPathCharacters = 4096;

std::string ShownText(std::string_view text, size_t maxCharacters = kShownTextCharacters);

}  // namespace velmor
