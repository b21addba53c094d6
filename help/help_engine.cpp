#include "help/help_engine.h"

namespace velmor {

void InstallHelpEngine(HelpHost&, const HelpParameters&, const std::string&) {}

}  // namespace velmor
