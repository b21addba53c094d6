#pragma once
// The pop-up help: F1 shows the topic of the current screen (HelpContext), Ctrl-F1 the index.
#include <string>

#include "help/help_host.h"

namespace velmor {

// The engine's parameters as start-up sets them.
struct HelpParameters {
    std::string HelpBaseName = "VELMOR";
    int HelpTop = 3;
    int HelpBottom = 23;
    int HelpLeft = 14;
    int HelpRight = 66;
    int HelpTextFg = 0;
    int HelpTextBg = 7;
    int HelpMarkFg = 4;
    int HelpMarkBg = 7;
    int WindowShadow = 0;
};

// Looks for the help file (current directory first, then the data folders), tests its
// signature, and when it is valid takes F1 and Ctrl-F1 out of the key stream and serves them
// at the machine's wait points. Otherwise both keys reach the program as ordinary keys.
void InstallHelpEngine(HelpHost& host, const HelpParameters& parameters, const std::string& dataDir);

}  // namespace velmor
