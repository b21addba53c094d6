#pragma once
// The help layer's share of the run-wide state: the topic number of the current screen, which
// every screen sets and the pop-up help reads, and the help engine's own state.
#include <cstdint>
#include <string>

#include "feedback/feedback.h"
#include "help/help_topic.h"
#include "ui/help_window.h"

namespace velmor {

// The engine's parameters as start-up sets them.
struct HelpParameters {
    std::string HelpBaseName = "VELMOR";  // the help file is HelpBaseName + ".hlp"; empty: no help
    int HelpTop = 3;                      // the topic window
    int HelpBottom = 23;
    int HelpLeft = 14;
    int HelpRight = 66;
    int HelpTextFg = 0;  // help windows and text
    int HelpTextBg = 7;
    int HelpMarkFg = 4;  // marked text in a topic
    int HelpMarkBg = 7;
    int WindowShadow = 0;  // 1: help windows cast a shadow
};

// What the engine keeps for the whole run.
struct HelpEngineState {
    HelpParameters parameters;
    std::string dataDir;       // the run's data folder, searched after the current directory
    std::string helpFileName;  // HelpBaseName + ".hlp", matched in any letter case
    bool helpEnabled = false;  // the help file was found and carries the signature
    bool helpBusy = false;     // a viewer owns the screen and the keyboard
    bool topicRequest = false;  // F1 waits to be served
    bool indexRequest = false;  // Ctrl-F1 waits to be served
    bool indexMode = false;     // the index runs (a topic picked in it shows a shorter status line)
    HelpWindowLayer windows;

    uint8_t textAttribute() const { return Attribute(parameters.HelpTextFg, parameters.HelpTextBg); }
    uint8_t markAttribute() const { return Attribute(parameters.HelpMarkFg, parameters.HelpMarkBg); }
    // The window's colours swapped: the status line and the index's highlight.
    uint8_t invertedAttribute() const { return Attribute(parameters.HelpTextBg, parameters.HelpTextFg); }

private:
    static uint8_t Attribute(int fg, int bg) { return static_cast<uint8_t>((bg & 15) * 16 + (fg & 15)); }
};

class HelpHost : public Feedback {
public:
    using Feedback::Feedback;
    uint16_t HelpContext = 0;
    HelpEngineState helpEngine;

    // F1 now shows this topic.
    void setHelpTopic(HelpTopic topic) { HelpContext = static_cast<uint16_t>(topic); }
};

}  // namespace velmor
