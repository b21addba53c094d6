#pragma once
// The colours an xterm keeps beyond what it draws, which libvterm leaves alone: the 256 entries
// of its palette and its cursor colour, as OSC 4, 104, 12 and 112 set, reset and (where it
// answers) tell them. A user's theme set at run time lives here, so that a test can see whether
// a program puts back what it changed, as it was.
#include <map>
#include <string>
#include <string_view>

namespace velmor::pty {

class TerminalColours {
public:
    // Whether queries ("?") are answered, as xterm does; libvterm does not.
    void answerQueries(bool answer) { answers_ = answer; }

    // Takes one control's text (between ESC ] and its terminator); returns what the terminal
    // answers, if anything.
    std::string take(std::string_view control);

    // What an entry shows: the colour set at run time, else the terminal's default, as
    // rgb:RRRR/GGGG/BBBB.
    std::string entry(int number) const;
    void setEntry(int number, std::string colour) { entries_[number] = std::move(colour); }
    // The cursor colour set at run time; empty: the terminal's default.
    const std::string& cursor() const { return cursor_; }
    void setCursor(std::string colour) { cursor_ = std::move(colour); }
    // How often the whole palette was reset to its defaults (OSC 104 without entries).
    int wholeResets() const { return wholeResets_; }

private:
    std::string takePalette(std::string_view pairs);
    void resetEntries(std::string_view numbers);

    bool answers_ = false;
    std::map<int, std::string> entries_;
    std::string cursor_;
    int wholeResets_ = 0;
};

// The default colour of a 256-colour xterm's entry, as it tells it.
std::string DefaultEntryColour(int number);

}  // namespace velmor::pty
