#pragma once
// The help texts' source notation, which the help compiler turns into a help file:
//
//   # a comment line
//   @topic 1 Main menu          a topic: its number (or numbers, "0,13") and its title
//   Text lines as shown, with {Esc} marking key names.
//   @index                      the index, one entry a line: the topic number and its label
//   1 Main menu
//
// Each topic shows its title, underlined, then a blank line and its text; every line is shown
// one column in from the frame. The source is UTF-8: every character code page 437 can show
// (arrows, box lines, accented letters) may be typed. \{ \} \\ stand for the characters
// themselves and \xNN for any code page 437 byte.
#include <string>
#include <string_view>
#include <vector>

#include "help_writer.h"

namespace velmor {

struct HelpSourceResult {
    HelpBook book;
    std::vector<std::string> errors;  // "line N: what is wrong", empty when the source is sound
};

// maxWidth: the most visible characters a shown line may have (the topic window's 51).
HelpSourceResult ParseHelpSource(std::string_view source, int maxWidth);

}  // namespace velmor
