#pragma once
// Escape sequences that terminals send for keys whether or not their terminfo entry says so:
// cursor keys in both their normal (ESC [ A) and application (ESC O A) forms, the editing keys
// in their several dialects, function keys with Shift, Ctrl and Alt, the Linux console's F1 to F5,
// and Esc 1 and Esc 2 as F1 and Ctrl-F1 for terminals that cannot send those.
#include <string>
#include <vector>

namespace velmor {

struct KeySequence {
    std::string bytes;
    int keyCode;  // the ncurses key code it stands for
};

std::vector<KeySequence> ExtraKeySequences();

// Teaches the current ncurses screen every sequence it does not know yet (one it binds to
// another key keeps that binding).
void DefineExtraKeySequences();

}  // namespace velmor
