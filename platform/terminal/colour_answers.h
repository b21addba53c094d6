#pragma once
// The colours an xterm-compatible terminal is asked for before Velmor sets them for the run: the
// entries of its palette (OSC 4) and its cursor colour (OSC 12), with "?" for their values. The
// end then puts back just those, as they were, and not the terminal's defaults over a theme the
// user set at run time. A request for the terminal's attributes (DA1), which every such terminal
// answers, follows the questions: its answer comes after theirs, so that a terminal that does
// not answer them is known at once.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

struct ColourQuestions {
    std::vector<int> entries;  // palette entries
    bool cursor = false;       // the cursor colour
    bool empty() const { return entries.empty() && !cursor; }
};

// The bytes that ask.
std::string ColourQuery(const ColourQuestions& questions);

struct ColourAnswers {
    std::map<int, std::string> entries;  // entry -> its colour as the terminal told it
    std::optional<std::string> cursor;
    bool complete = false;  // the terminal's attributes have come: no more answers will
};

// What the terminal has answered in these bytes (all it has sent since the questions). A colour
// is taken only in a form the terminal can be told again (rgb:..., #..., a colour's name).
ColourAnswers ReadColourAnswers(std::string_view bytes);

// What puts the entries back: those answered as they were, the others reset to the terminal's
// defaults by number (OSC 104 with their numbers); never the whole palette.
std::string PaletteRestore(const std::vector<int>& entries, const ColourAnswers& answers);
// What puts the cursor colour back: as it was, else `reset` (terminfo Cr: the default colour).
std::string CursorColourRestore(const ColourAnswers& answers, const std::string& reset);

// Whether a terminal's control that sets a palette entry (terminfo initc) or the cursor colour
// (terminfo Cs) is xterm's, which can be asked and told as above.
bool SetsPaletteLikeXterm(std::string_view initc);
bool SetsCursorColourLikeXterm(std::string_view cs);

}  // namespace velmor
