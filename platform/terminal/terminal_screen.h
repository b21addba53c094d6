#pragma once
// The terminal taken over through ncurses: alternate screen, keys unbuffered and unechoed,
// colours set up for DOS attributes in the palette asked for, the cursor a blinking underline
// like the PC's, in the colour of the cell under it; on xterm, Alt+key sends Esc and the key.
// Given back as it was, its screen cleared, when the object ends or the process is stopped
// (Ctrl-Z): the palette entries and the cursor colour Velmor sets are put back as the terminal
// said they were, all else of the terminal's is left alone.
#include <termios.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/cell_shape.h"
#include "platform/terminal/dos_colours.h"
#include "platform/terminal/terminal_palette.h"
#include "platform/vga_palette.h"

namespace velmor {

class TerminalSignals;

// Sends bytes to the terminal at once, past ncurses: for what ncurses does not keep track of
// (the cursor's style), at a moment when ncurses has nothing waiting to be sent.
void WriteToTerminal(std::string_view bytes);

// The terminal's cursor-colour control (terminfo Cs) filled in with the colour.
std::string CursorColourControl(const std::string& capability, Rgb colour);

// The terminal cannot be used (not a terminal, or one that terminfo does not know).
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalScreen {
public:
    // Takes the terminal on standard input and output. The signals object must outlive it;
    // it is told how to give the terminal back if the program dies of a fatal signal.
    TerminalScreen(TerminalSignals& signals, PaletteMode palette);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Gives the terminal back now; later calls do nothing.
    void release();
    bool released() const { return released_; }

    // Gives the terminal back as at the end while the process is stopped (Ctrl-Z)...
    void suspend();
    // ...and takes it again once it continues, or after a stop it did not see coming (SIGSTOP):
    // modes, palette and cursor set again. The screen is to be drawn afresh.
    void resume();

    ColourMode colourMode() const { return glyphs_.colours; }
    // Whether the locale can show Unicode glyphs.
    bool unicode() const { return glyphs_.unicode; }
    // What the terminal can show, for drawing the cells.
    const TerminalGlyphs& glyphs() const { return glyphs_; }
    TerminalPalette palette() const { return palette_; }
    // What sets the cursor to the PC's blinking underline; empty where the terminal cannot.
    const std::string& cursorStyle() const { return cursorStyleStart_; }
    // The terminal's control (terminfo Cs) that sets its cursor's colour, to be given the colour;
    // empty where it cannot or the user keeps the terminal's own colours.
    const std::string& cursorColour() const { return cursorColour_; }

    // Reads the terminal's size again after SIGWINCH.
    void updateSize();

private:
    void setUpColours(PaletteMode palette);
    void setPaletteEntries(const std::array<int, 16>& numbers);
    void setCursorStyle(std::string_view term);
    void setCursorColour();
    void takeTerminalModes();
    std::string modesEnd() const;

    TerminalSignals& signals_;
    void* screen_ = nullptr;  // ncurses' SCREEN
    TerminalGlyphs glyphs_{.unicode = false, .colours = ColourMode::Monochrome, .lineDrawingLetters = {}};
    TerminalPalette palette_ = TerminalPalette::Own;
    bool directColour_ = false;  // the terminal shows 24-bit colour
    bool rgbNumbers_ = false;    // its description sends colour numbers as 24-bit colours
    // What Velmor sets past ncurses, and what puts each back.
    std::string paletteControl_;       // the terminal's initc
    std::vector<int> paletteEntries_;  // the entries set
    std::string paletteSet_;
    std::string paletteEnd_;
    std::string cursorStyleStart_;
    std::string cursorStyleEnd_;
    std::string cursorColour_;
    std::string cursorColourReset_;  // the terminal's Cr: its default cursor colour
    std::string cursorColourEnd_;
    bool metaSendsEscape_ = false;  // xterm's Alt keys are set to send Esc
    std::string clearScreen_;       // clears the screen in the terminal's own colours
    std::string emergencyEnd_;      // what ncurses puts back at the end: cursor, keypad, alternate screen
    std::string resumeStart_;       // what it sets when it takes the terminal: alternate screen, keypad
    termios shellModes_{};          // the terminal's modes as the user had them
    bool suspended_ = false;
    bool released_ = false;
};

}  // namespace velmor
