#pragma once
// The help's table of contents that Ctrl-F1 opens: a list of labels to pick a topic from.
// While it runs, HelpContext is set aside and put back at the end, so browsing never changes
// what F1 shows later.
#include "help/help_host.h"

namespace velmor {

// Runs the index until Esc; each picked topic is shown and the list comes back with the same
// entry selected. Shows nothing when the file cannot be opened or has no index.
void ViewIndex(HelpHost& host);

}  // namespace velmor
