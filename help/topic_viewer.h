#pragma once
// The topic viewer that F1 starts: the topic numbered HelpContext in a framed window over the
// screen, scrolled with the arrow and page keys, until Esc or Enter puts the screen back.
#include "help/help_host.h"

namespace velmor {

enum class TopicExit { Closed, IndexWanted };

// Shows nothing when the help file cannot be opened or holds no such topic. IndexWanted when
// the user pressed Ctrl-F1 in a topic not picked from the index.
TopicExit ViewTopic(HelpHost& host);

}  // namespace velmor
