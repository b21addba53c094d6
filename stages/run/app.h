#pragma once
// The App: the machine, the session and every run-wide value, in one object. Stages take it
// by reference; there are no globals, so tests can run many Apps side by side.
#include <array>
#include <string>

#include "help/help_host.h"
#include "stages/run/random_index.h"
#include "stages/run/session.h"
#include "ui/screen.h"

namespace velmor {

// Settings of the run that come from the command line and the environment.
struct RunSettings {
    std::string dataDir;  // --data-dir or VELMOR_DATA_DIR; empty: none
    std::string printer;  // --printer or VELMOR_PRINTER; empty: the CUPS default destination
    // Where unsaved work goes when the current folder cannot take it, and where a later run in
    // this folder finds it; empty: nowhere.
    std::string recoveryFolder;
};

class App : public HelpHost {
public:
    using HelpHost::HelpHost;

    Session session;
    RunSettings settings;

    std::string UserFirstName;
    std::string UserLastName;
    std::string UserFullName;
    TextLines MessageLines;
    std::array<std::string, 11> MenuItems;
    std::array<int, 11> MenuHotPositions{};
    SaveBuffer WindowSaveArea{SaveBuffer::kStageWords};
    int menuChoice = 0;  // the main-menu item last chosen, as MenuItem numbers it; 0: Esc
    int nextItem = 1;    // the item the main menu marks when it opens: MenuItem::LoadSession first
    // The generator behind the idea generation's random pairs, kept for the whole run.
    FractionSource randomFractions = TimeMixedFractions{};

    // Fills MessageLines 1 to 5 (and empties the rest of 1 to 20).
    void setMessage(const std::array<std::string, 5>& lines) {
        for (auto& line : MessageLines) line.clear();
        for (size_t i = 0; i < lines.size(); ++i) MessageLines[i + 1] = lines[i];
    }
};

}  // namespace velmor
