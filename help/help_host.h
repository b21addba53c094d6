#pragma once
// The help layer's share of the run-wide state: the topic number of the current screen, which
// every screen sets and the pop-up help reads, and the help engine's own state.
#include <cstdint>
#include <string>

#include "feedback/feedback.h"
#include "help/help_topic.h"
#include "ui/help_window.h"
#include "ui/screen.h"

namespace velmor {

// The engine's parameters as start-up sets them.
struct HelpParameters {
    std::string HelpBaseName = "VELMOR";  // the help file is HelpBaseName + ".hlp"; empty: no help
    int HelpTop = 3;                      // the topic window
    int HelpBottom = 23;
    int HelpLeft = 14;
    int HelpRight = 66;
    Colour HelpTextFg = Colour::Black;  // help windows and text
    Colour HelpTextBg = Colour::LightGrey;
    Colour HelpMarkFg = Colour::Red;  // marked text in a topic
    Colour HelpMarkBg = Colour::LightGrey;
    Shadow WindowShadow = Shadow::None;  // whether help windows cast a shadow
};

// What the engine keeps for the whole run.
struct HelpEngineState {
    HelpParameters parameters;
    std::string dataDir;        // the run's data folder, searched after the current directory
    std::string helpFileName;   // HelpBaseName + ".hlp", matched in any letter case
    bool helpEnabled = false;   // the help file was found and carries the signature
    bool helpBusy = false;      // a viewer owns the screen and the keyboard
    bool topicRequest = false;  // F1 waits to be served
    bool indexRequest = false;  // Ctrl-F1 waits to be served
    bool indexMode = false;     // the index runs (a topic picked in it shows a shorter status line)
    HelpWindowLayer windows;

    uint8_t textAttribute() const { return Attribute(parameters.HelpTextFg, parameters.HelpTextBg); }
    uint8_t markAttribute() const { return Attribute(parameters.HelpMarkFg, parameters.HelpMarkBg); }
    // The window's colours swapped: the status line and the index's highlight.
    uint8_t invertedAttribute() const { return Attribute(parameters.HelpTextBg, parameters.HelpTextFg); }
};

class HelpHost : public Feedback {
public:
    using Feedback::Feedback;
    uint16_t HelpContext = static_cast<uint16_t>(HelpTopic::FinalResults);  // topic 0 until a screen sets one
    HelpEngineState helpEngine;

    // F1 now shows this topic.
    void setHelpTopic(HelpTopic topic) { HelpContext = static_cast<uint16_t>(topic); }
};

}  // namespace velmor
