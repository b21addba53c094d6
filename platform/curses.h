// The one way into ncurses: every source that speaks to the terminal through it includes this
// header, not ncurses' own, and nothing above platform/ includes it (tests/unit/layers_test.sh).
// No #pragma once: a file included after another may still ask for the terminfo part.
#include <ncursesw/curses.h>

// The terminfo database's own calls (setupterm, cur_term) come with a macro for each of its
// capabilities, named in plain words (`lines`, `columns`, `tab` ...), which would take those
// words from every file that includes curses: only a file that defines VELMOR_TERMINFO first
// gets them.
#ifdef VELMOR_TERMINFO
#include <ncursesw/term.h>
#endif
