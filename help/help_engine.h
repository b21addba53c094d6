#pragma once
// The pop-up help: F1 shows the topic of the current screen (HelpContext), Ctrl-F1 the index.
#include <memory>
#include <string>

#include "help/help_file.h"
#include "help/help_host.h"

namespace velmor {

// Looks for the help file (current directory first, then the data folders), tests its
// signature, and when it is valid takes F1 and Ctrl-F1 out of the key stream and serves them
// at the machine's wait points. Otherwise both keys reach the program as ordinary keys.
void InstallHelpEngine(HelpHost& host, const HelpParameters& parameters, const std::string& dataDir);
// Takes the engine out of the key stream and the wait points; F1 is an ordinary key again.
void UninstallHelpEngine(HelpHost& host);

// The viewers, as the engine runs them: an outer call owns the help until it returns, a call
// from inside the other viewer (a topic picked in the index, the index asked for in a topic)
// runs nested. Both show nothing while the help is disabled.
void ShowTopic(HelpHost& host);
void ShowIndex(HelpHost& host);

// The help file, looked for afresh each time; empty when it cannot be found or opened.
std::unique_ptr<HelpSource> OpenHelpFile(const HelpEngineState& engine);

}  // namespace velmor
