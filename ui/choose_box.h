#pragma once
#include <string>

#include "ui/console.h"
#include "ui/screen.h"

namespace velmor {

// The yes/no question box. The defaults are the colours and flags every caller uses.
struct ChooseBoxOptions {
    int top = 11;
    int left = 39;
    std::string line1;
    std::string line2;
    std::string button1 = "YES";
    std::string button2 = "No";
    int hot1 = 1;
    int hot2 = 1;
    Colour boxFg = Colour::White;
    Colour boxBg = Colour::Red;
    Colour textFg = Colour::White;
    Colour selectedFg = Colour::Yellow;
    Colour selectedBg = Colour::Red;
    Colour hotFg = Colour::Yellow;
    Shadow shadow = Shadow::Cast;
    BadKey beepOnBadKey = BadKey::Beep;
};

// What the box decided: its first button, its second, or Esc.
enum class Choice { Esc, Button1, Button2 };

// Opens over the screen on a save buffer of its own and restores every cell it covered.
// Enter takes the selected button (the first, until Tab or Shift-Tab moves it); a hot letter in
// either case chooses at once. Keys typed ahead are taken.
Choice ChooseBox(Console& con, const ChooseBoxOptions& options);

// The notice box with one button. Keys typed ahead are discarded.
struct OkBoxOptions {
    int top = 7;
    int left = 20;
    Colour frameFg = Colour::White;
    Colour bg = Colour::Red;
    Colour textFg = Colour::White;
    Colour hotFg = Colour::Yellow;
    int hotPosition = 1;
    std::string line1;
    std::string line2;
    std::string buttonText = "OK";
    Shadow shadow = Shadow::Cast;
    BadKey beepOnBadKey = BadKey::Beep;
};

// Closes on Enter, Esc or the caption's hot letter; the screen under it comes back.
void OkBox(Console& con, const OkBoxOptions& options);

}  // namespace velmor
